#pragma once

#include <QByteArray>
#include <QStringList>

// Paths and whole files. What cannot be read or written is an Error.

namespace merkana {

/// The folder followed by the names, with the platform's separator. Every stored path is built here.
QString joinPath(const QString& folder, const QStringList& names);
inline QString joinPath(const QString& folder, const QString& name) {
    return joinPath(folder, QStringList{name});
}

/// The part of a path after its last separator of either kind.
QString fileNameOf(const QString& path);

/// A name from outside (a message id, an attachment) as a plain file name that cannot leave its folder.
QString safeFileName(const QString& name);

/// Whether the two paths lead to one existing file or folder.
bool isSamePath(const QString& a, const QString& b);

/// Makes the folder with its parents.
void makeFolder(const QString& folder);

QByteArray readFile(const QString& path);

/// Writes under a temporary name and then renames, so that the file is whole or as it was before.
void writeFile(const QString& path, const QByteArray& content);

/// Copies as safely as writeFile() writes, replacing the target.
void copyFile(const QString& source, const QString& target);

} // namespace merkana
