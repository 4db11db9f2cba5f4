/*
 * Builds paths and file names, and reads, writes and copies whole files. Both writers go through
 * QSaveFile, which gathers the content in a temporary file until commit() puts it in the target's
 * place. An Error thrown before that leaves the old target untouched. The helpers at the top turn
 * a failed step into an Error with the path and the system's reason.
 */
#include "base/files.h"

#include "base/error.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace merkana {

namespace {

constexpr qsizetype longestNameInBytes = 200;
constexpr qint64 copyBlock = 1 << 20;

Error failure(ErrorCode code, const QFileDevice& file) {
    return Error(code, QDir::toNativeSeparators(file.fileName()) + ": " + file.errorString());
}

void openToRead(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw failure(file.exists() ? ErrorCode::accessDenied : ErrorCode::fileMissing, file);
}

void openToWrite(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        throw failure(ErrorCode::cannotCreate, file);
}

/// QSaveFile would commit after a write that a filling disk has cut short.
void write(QSaveFile& file, const QByteArray& content) {
    if (file.write(content) != content.size())
        throw failure(ErrorCode::cannotCreate, file);
}

void commit(QSaveFile& file) {
    if (!file.flush() || !file.commit())
        throw failure(ErrorCode::cannotCreate, file);
}

/// Shortens before the extension, which says what opens the file.
QString shortened(const QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    // The extension may have ten characters with its dot, and a dot at the very start begins none:
    // ".profile" is all stem.
    const QString extension = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
    QString stem = name.chopped(extension.size()).left(longestNameInBytes);
    // The limit counts UTF-8 bytes, in which an accented letter takes two or more, so the cut by
    // characters above may not be enough. A high surrogate at the end is half a character and has
    // to go too.
    while ((stem + extension).toUtf8().size() > longestNameInBytes ||
           (!stem.isEmpty() && stem.back().isHighSurrogate()))
        stem.chop(1);
    return stem + extension;
}

} // namespace

QString joinPath(const QString& folder, const QStringList& names) {
    QString path = folder;
    for (const QString& name : names)
        path += path.isEmpty() || path.endsWith('/') || path.endsWith(QDir::separator()) ? name : '/' + name;
    return QDir::toNativeSeparators(path);
}

QString fileNameOf(const QString& path) {
    return path.mid(qMax(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

QString safeFileName(const QString& name) {
    // The folder may be shared with Windows stations, so their rules hold everywhere.
    static const QRegularExpression forbidden(R"([\x00-\x1f\x7f/\\:*?"<>|])");
    static const QRegularExpression looseEnd(R"([. ]+\z)");
    static const QRegularExpression device(R"(\A(con|prn|aux|nul|com\d|lpt\d)(\.|\z))",
                                           QRegularExpression::CaseInsensitiveOption);
    // Loose ends are removed last, because shortening may itself leave a dot or a blank at the
    // end.
    const QString safe = shortened(name.trimmed().replace(forbidden, "_")).remove(looseEnd);
    // ".." has lost both dots by now and becomes "_"; "con.txt" becomes "_con.txt".
    return safe.isEmpty() || safe.contains(device) ? '_' + safe : safe;
}

bool isSamePath(const QString& a, const QString& b) {
    const QString resolved = QFileInfo(a).canonicalFilePath();
    // A path that does not exist resolves to an empty text, and two such paths must not count as
    // the same.
    return !resolved.isEmpty() && resolved == QFileInfo(b).canonicalFilePath();
}

void makeFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw Error(ErrorCode::cannotCreate, folder);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    openToRead(file);
    const QByteArray content = file.readAll();
    // readAll() returns whatever it got before a failure, so only the error state tells a whole
    // file from a part.
    if (file.error() != QFile::NoError)
        throw failure(ErrorCode::cannotRead, file);
    return content;
}

void writeFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    openToWrite(file);
    write(file, content);
    commit(file);
}

void copyFile(const QString& source, const QString& target) {
    QFile from(source);
    openToRead(from);
    QSaveFile to(target);
    openToWrite(to);
    while (!from.atEnd()) {
        const QByteArray block = from.read(copyBlock);
        if (from.error() != QFile::NoError)
            throw failure(ErrorCode::cannotRead, from);
        write(to, block);
    }
    commit(to);
}

} // namespace merkana
