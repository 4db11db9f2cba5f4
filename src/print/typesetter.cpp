/*
 * Measures texts, breaks them into lines and records the lines on pages, without painting
 * anything. wrap() breaks the paragraphs that are too wide, and place() gives each line its
 * position in millimetres. Both take the font from face(), which keeps one with its metrics per
 * style, so a line is placed by the font it was broken with.
 */
#include "print/typesetter.h"

#include "base/text.h"

#include <QRegularExpression>
#include <QTextLayout>

namespace merkana::print {

namespace {

constexpr double lineSpacing = 1.22;
constexpr double baselineInLine = 0.78;

/// A text of the same length that breaks better: never after a one-letter preposition or conjunction, as Czech asks,
/// and in a long reference number at a hyphen rather than between two digits.
QString withBreakHints(QString text) {
    // In "a v Brně" both blanks become no-break spaces; the letter must be a whole word. "12-34"
    // may then break after its hyphen, while "a-b" is left alone.
    static const QRegularExpression blankAfterOne(R"((?<=(?<!\S)[aikosuvzAIKOSUVZ]) )");
    static const QRegularExpression hyphenInNumber(R"((?<=\d)-(?=\d))");
    return text.replace(blankAfterOne, "\u00a0").replace(hyphenInNumber, "\u2010");
}

QStringList breakParagraph(const QString& paragraph, const QFont& font, double width) {
    QTextLayout layout(withBreakHints(paragraph), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it comes before textLength() and the
        // next createLine().
        line.setLineWidth(width * fontUnitsPerMillimetre);
        // Cut from the paragraph, not from the hinted copy, so that the plain blanks and hyphens
        // are kept. The positions agree because each hint replaces one character by one.
        lines += trimEnd(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

/// How much of the free room lies before the text.
double shareBefore(Qt::Alignment align, Qt::AlignmentFlag middle, Qt::AlignmentFlag end) {
    return align.testFlag(end) ? 1 : align.testFlag(middle) ? 0.5 : 0;
}

} // namespace

QFont fontOf(const TextStyle& style) {
    QFont font(QStringList{"Liberation Sans", "Arial"}); // the two have the same widths
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(qRound(style.size * fontUnitsPerPoint));
    font.setBold(style.bold);
    return font;
}

double lineHeight(const TextStyle& style) {
    return style.size * lineSpacing * fontUnitsPerPoint / fontUnitsPerMillimetre;
}

QStringList Typesetter::wrap(const QString& text, const TextStyle& style, double width) {
    if (text.isEmpty())
        return {};
    QStringList lines;
    for (const QString& paragraph : withLineFeeds(text).replace('\t', ' ').split('\n')) {
        if (widthOf(paragraph, style) <= width)
            lines += paragraph;
        else
            lines += breakParagraph(paragraph, face(style).font, width);
    }
    return lines;
}

QStringList Typesetter::wrap(const QString& text, const TextStyle& style, double width, qsizetype mostLines) {
    QStringList lines = wrap(text, style, width);
    if (lines.size() > mostLines) {
        lines.resize(mostLines);
        // The added "…" marks the cut even when the line has room to spare; a line that is too
        // wide with it is shortened. `mostLines` must be at least 1.
        lines.last() =
            face(style).metrics.elidedText(lines.last() + "…", Qt::ElideRight, width * fontUnitsPerMillimetre);
    }
    return lines;
}

void Typesetter::place(Page& page, const QStringList& lines, const TextStyle& style, const QRectF& box,
                       Qt::Alignment align) {
    const double height = lineHeight(style);
    const double left = shareBefore(align, Qt::AlignHCenter, Qt::AlignRight);
    const double above = shareBefore(align, Qt::AlignVCenter, Qt::AlignBottom);
    // Here y is the baseline. With a line height of 5 in a box from 100 to 300, a single line sits
    // at 103.9 when set from the top and at 298.9 with AlignBottom.
    double y = box.top() + above * (box.height() - lines.size() * height) + baselineInLine * height;
    for (const QString& line : lines) {
        const double indent = left > 0 ? left * (box.width() - widthOf(line, style)) : 0;
        page.texts.push_back({{box.left() + indent, y}, line, style});
        y += height;
    }
}

const Typesetter::Face& Typesetter::face(const TextStyle& style) {
    const auto known = faces_.find(style);
    // A map leaves its entries in place, so references handed out stay valid as styles are added.
    return (known != faces_.end() ? known : faces_.emplace(style, Face{fontOf(style)}).first)->second;
}

double Typesetter::widthOf(const QString& line, const TextStyle& style) {
    return face(style).metrics.horizontalAdvance(line) / fontUnitsPerMillimetre;
}

} // namespace merkana::print
