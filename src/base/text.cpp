/*
 * String helpers that work on the text alone. To trimEnd a blank is the space character only.
 */
#include "base/text.h"

namespace merkana {

QString trimEnd(QString text) {
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == ' ')
        --length;
    text.truncate(length);
    return text;
}

QString joinFilled(const QStringList& parts, const QString& separator) {
    QStringList filled;
    for (const QString& part : parts)
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            filled << trimmed;
    return filled.join(separator);
}

QString withLineFeeds(QString text) {
    // The pairs go first, or else a CR LF would become two line feeds.
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QString BPE_ORECAP(QString text) {
    // Blanks go only along with a comma before them: "a, , " becomes "a", but "a " stays.
    while (trimEnd(text).endsWith(','))
        text = trimEnd(text).chopped(1);
    return text;
}

char NAZxDIC(const QString& typed) {
    return typed.startsWith('-') ? 'D' : 'N';
}

} // namespace merkana
