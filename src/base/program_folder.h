#pragma once

#include <QString>

namespace merkana {

/// The folder that is current at start and that all stations of an office share.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);

    QString path() const { return path_; }
    QString dataFolder() const { return inside("data"); }
    QString reportFolder() const { return inside("rep"); }
    QString helpFolder() const { return inside("Dokumentace"); }
    QString errorLog() const { return inside("mee_log.txt"); }
    QString keyFile() const { return inside("merkana.key"); }
    QString settingsFile() const { return inside("merkana.ini"); }
    QString inside(const QString& name) const;

    /// A value of merkana.ini, as "postgresql/host"; empty when it is not set.
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value) const;

private:
    QString path_;
};

} // namespace merkana
