#pragma once

#include <QString>

// Reading a text file, and picking out of marked-up text the value that follows a key.

namespace merkana {

struct FileText {
    QString text;
    QString problem; ///< for the user, when the file could not be opened
};

/// The whole file (číst soubor).
FileText ctisoub(const QString& path);

/// What stands in the first pair of single or double quotation marks after the key; empty without the key.
FileText fistri(const QString& path, const QString& key);

/// What stands between the key and the next "<", trimmed: an element's content after its opening tag.
QString fiwhap(const QString& text, const QString& key);

} // namespace merkana
