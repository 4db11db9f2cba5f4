#include "base/czech.h"

#include "base/text.h"

namespace merkana {

namespace {

// A key is the weights of the letters, a separator, and the weights of their accents. Changing anything here changes
// stored keys, and so needs a new data version.
constexpr qsizetype significantLength = 200;
constexpr char16_t separator = u'!';
constexpr char16_t firstWeight = u'#';
constexpr char16_t afterEveryWeight = u'~';
constexpr char16_t noAccent = u'0';

// Three places in the alphabet are held by stand-ins: every other symbol, the digraph ch, and every other letter.
constexpr char16_t otherSymbol = u'¤';
constexpr char16_t digraphCh = u'χ';
constexpr char16_t otherLetter = u'ω';
constexpr QStringView alphabet =
    u"\t\n\r _-–,;:!?.'\"()[]{}§@*/\\&#%`^+<=>|~¤$0123456789abcčdefghχijklmnopqrřsštuvwxyzžω";

// Acute, grave, breve, circumflex, caron, ring, diaeresis, double acute, tilde, dot, stroke, cedilla, ogonek, macron.
constexpr QStringView accents = u"\u0301\u0300\u0306\u0302\u030c\u030a\u0308\u030b\u0303\u0307\u0338\u0327\u0328\u0304";
constexpr char16_t caron = u'\u030c';

QChar weightOf(char16_t letter) {
    return QChar(firstWeight + int(alphabet.indexOf(letter)));
}

/// Small letters, each followed by its accents.
QString decomposed(const QString& text) {
    QString result = text.left(significantLength).toLower().normalized(QString::NormalizationForm_D);
    result.replace(u'ł', "l\u0338").replace(u'ø', "o\u0338").replace(u'đ', "d\u0338").replace(u'ß', "ss\u0304");
    return result.left(2 * significantLength);
}

struct Weights {
    QString letters;
    QString accents;

    void addLetter(QChar letter) {
        const char16_t code = letter.unicode();
        if (code != otherSymbol && code != digraphCh && code != otherLetter && alphabet.contains(letter))
            letters += weightOf(code);
        else
            letters += weightOf(letter.isLetter() ? otherLetter : otherSymbol) + QString::asprintf("%04x", code);
    }
};

Weights weigh(const QString& text) {
    const QString plain = decomposed(text);
    Weights weights;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar current = plain[i];
        const QChar next = i + 1 < plain.size() ? plain[i + 1] : QChar();
        if (const qsizetype accent = accents.indexOf(current); accent >= 0) {
            weights.accents += QChar(noAccent + 1 + int(accent));
            continue;
        }
        weights.accents += noAccent;
        if (current == 'c' && next == 'h') {
            weights.letters += weightOf(digraphCh);
            ++i;
        } else if (const qsizetype hooked = QStringView(u"crsz").indexOf(current); hooked >= 0 && next == caron) {
            weights.letters += weightOf(u"čřšž"[hooked]);
            ++i;
        } else {
            weights.addLetter(current);
        }
    }
    while (weights.accents.endsWith(noAccent))
        weights.accents.chop(1);
    return weights;
}

KeyRange rangeOf(const QString& prefix) {
    const QString letters = weigh(prefix).letters;
    return {letters, letters + afterEveryWeight};
}

} // namespace

QString sortKey(const QString& text) {
    const Weights weights = weigh(trimEnd(text));
    return weights.accents.isEmpty() ? weights.letters : weights.letters + separator + weights.accents;
}

bool czechLess(const QString& a, const QString& b) {
    return sortKey(a) < sortKey(b);
}

std::vector<KeyRange> prefixRanges(const QString& prefix) {
    std::vector<KeyRange> ranges{rangeOf(prefix)};
    if (prefix.endsWith('c', Qt::CaseInsensitive) && prefix.size() < significantLength)
        ranges.push_back(rangeOf(prefix + 'h'));
    return ranges;
}

} // namespace merkana
