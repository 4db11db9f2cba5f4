#include "base/program_folder.h"

#include "base/error.h"
#include "base/files.h"

#include <QDir>
#include <QSettings>

namespace merkana {

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::toNativeSeparators(QDir(path).absolutePath())) {}

QString ProgramFolder::inside(const QString& name) const {
    return joinPath(path_, name);
}

QString ProgramFolder::setting(const QString& key) const {
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    // An unreadable file must not pass for an empty one: the station would start on a database of its own.
    if (settings.status() != QSettings::NoError)
        throw Error(ErrorCode::cannotRead, settingsFile());
    return settings.value(key).toStringList().join(", ").trimmed();
}

void ProgramFolder::setSetting(const QString& key, const QString& value) const {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(ErrorCode::cannotCreate, settingsFile());
}

} // namespace merkana
