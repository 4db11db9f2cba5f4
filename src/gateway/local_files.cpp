/*
 * Wraps the throwing file functions of base, so that their Error ends here as a Failure whose text
 * names the path, and tells where the user's files lie.
 */
#include "gateway/local_files.h"

#include "base/error.h"
#include "base/files.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace merkana {

Result<QByteArray> loadFile(const QString& path) {
    try {
        return readFile(path);
    } catch (const Error& error) {
        // Only a missing file has a text of its own; other errors share the second one.
        const bool missing = error.code() == ErrorCode::fileMissing;
        return Failure{(missing ? "Soubor neexistuje: " : "Soubor nelze přečíst: ") + path};
    }
}

Result<> storeFile(const QString& path, const QByteArray& content) {
    try {
        makeFolder(QFileInfo(path).absolutePath());
        writeFile(path, content);
        return Done{};
    } catch (const Error&) {
        return Failure{"Soubor nelze zapsat: " + path};
    }
}

QString userFolder(const QString& name) {
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), {"merkana", name});
}

// MatchExtension looks at the name alone, so the file need not exist; an unknown extension gives
// application/octet-stream.
QString mimeTypeOf(const QString& path) {
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}

} // namespace merkana
