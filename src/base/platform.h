#pragma once

#include <QString>

#include <vector>

// All that depends on the operating system. Another system needs another platform_*.cpp and nothing else.

namespace merkana {

/// Numbered locks of the operating system on one file. They end with this object or its process, and two objects
/// exclude each other also within one process.
class FileLocks {
public:
    /// Creates the file when it is missing.
    explicit FileLocks(const QString& path);
    ~FileLocks();
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;

    bool tryLock(qint64 number);
    void unlock(qint64 number);

    /// The numbers from `first` to `last` that others hold.
    std::vector<qint64> heldByOthers(qint64 first, qint64 last) const;

private:
    qintptr handle_;
};

/// Gives a file or folder its final name, unless that name is taken. Of several stations that try at once, one wins.
bool renameIfAbsent(const QString& from, const QString& to);

/// Renames a file over another in one step.
void renameOver(const QString& from, const QString& to);

QString machineName();
QString systemUserName();

} // namespace merkana
