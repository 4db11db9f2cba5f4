#pragma once

#include "gateway/result.h"

#include <QByteArray>

// The gateway's own files. One that cannot be read or written fails the exchange like any other cause, with a text.

namespace merkana {

Result<QByteArray> loadFile(const QString& path);

/// Makes the file's folder when it is missing. The file is written whole or not at all.
Result<> storeFile(const QString& path, const QByteArray& content);

/// A folder of the user who is logged in to the operating system. It need not exist.
QString userFolder(const QString& name);

/// The MIME type that the file's extension suggests.
QString mimeTypeOf(const QString& path);

} // namespace merkana
