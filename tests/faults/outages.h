#pragma once

#include <QTemporaryDir>

#include <sys/resource.h>

// What can go wrong around a station. None of it needs privileges, and none of it is felt by other tests.

namespace merkana {

/// While it lives, this process can write no file beyond so many bytes.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes);
    ~FullDisk();

private:
    rlimit former_{};
};

/// While it lives, nothing in the folder can be created, written or deleted, not even by root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();

private:
    void setWritable(bool writable) const;
    QString path_;
};

/// A PostgreSQL server of the test's own, on which the offices are made for as long as it lives.
class OwnServer {
public:
    OwnServer();
    ~OwnServer();

    /// As abruptly as a power cut.
    void stop() const { cluster("stop"); }
    void start() const { cluster("start"); }

private:
    QByteArray cluster(const QString& action, const QStringList& settings = {}) const;

    QTemporaryDir folder_;
    QByteArray sharedPort_;
};

} // namespace merkana
