/*
 * Reads a text file and cuts out the value behind the first occurrence of a key. A file that
 * cannot be read comes back as a message in FileText rather than as an Error, so a caller looks at
 * the problem before the text.
 */
#include "base/keyed_text.h"

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

#include <QRegularExpression>

namespace merkana {

namespace {

QString after(const QString& key, const QString& text) {
    const qsizetype place = text.indexOf(key);
    return place < 0 ? QString() : text.mid(place + key.size());
}

QString reasonOf(const Error& error) {
    switch (error.code()) {
    case ErrorCode::fileMissing: return "Soubor nenalezen";
    case ErrorCode::accessDenied: return "Přístup zapovězen";
    default: return "Celkové selhání";
    }
}

} // namespace

FileText ctisoub(const QString& path) {
    try {
        return {.text = QString::fromUtf8(readFile(path))};
    } catch (const Error& error) {
        return {.problem = "Soubor nelze otevřít: " + reasonOf(error)};
    }
}

FileText fistri(const QString& path, const QString& key) {
    const FileText file = ctisoub(path);
    if (!file.problem.isEmpty())
        return {.problem = " Nelze otevřít soubor    "};
    const QString rest = after(key, file.text);
    const qsizetype mark = rest.indexOf(QRegularExpression("[\"']"));
    // The mark that opens the value also has to close it, so "it's" in double marks keeps its
    // apostrophe.
    return {.text = mark < 0 ? QString() : rest.mid(mark + 1).section(rest[mark], 0, 0)};
}

QString fiwhap(const QString& text, const QString& key) {
    // In "<b> Jan </b>" the key "<b>" gives "Jan". Without a further "<" the value runs to the
    // end.
    return after(trimEnd(key), text).section('<', 0, 0).trimmed();
}

} // namespace merkana
