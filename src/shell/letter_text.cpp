/*
 * Wraps each line of a text separately, so the breaks already in it are kept.
 */
#include "shell/letter_text.h"

#include "base/text.h"

namespace merkana::shell {

QString reflowed(const QString& text) {
    constexpr qsizetype width = 72;
    QStringList lines = withLineFeeds(text).split('\n');
    // A text that ends in a line feed leaves an empty last piece, which would add a blank line.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString result;
    for (QString rest : lines) {
        while (rest.size() > width) {
            // The search starts at index 72, so a blank right after 72 characters still allows a
            // full line. That blank is dropped. With no blank, or just one at the very start, the
            // line is cut at 72.
            const qsizetype blank = rest.lastIndexOf(' ', width);
            result += rest.left(blank > 0 ? blank : width) + '\r';
            rest.remove(0, blank > 0 ? blank + 1 : width);
        }
        result += rest + '\r';
    }
    return result;
}

} // namespace merkana::shell
