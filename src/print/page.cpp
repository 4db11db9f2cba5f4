/*
 * Paints a laid-out page with the shades at the bottom, the rules over them and the texts on top.
 * paintPage() scales the painter to millimetres for the rules, and paintTexts() then scales it on
 * to font units, so the texts have to come last. The painter's former state returns at the end.
 */
#include "print/page.h"

#include "print/typesetter.h"

#include <QPainter>

namespace merkana::print {

namespace {

constexpr QColor ink(0, 0, 0);
constexpr QColor mutedInk(80, 80, 80);
constexpr QColor faintInk(190, 190, 190);
constexpr QColor shadeInk(232, 235, 239);

void paintRules(QPainter& painter, const Page& page) {
    for (const QRectF& shade : page.shades)
        painter.fillRect(shade, shadeInk);
    for (const Rule& rule : page.rules) {
        // Pen widths are in millimetres here, because the painter is already scaled.
        painter.setPen(rule.faint ? QPen(faintInk, 0.12) : QPen(ink, 0.2));
        painter.drawLine(rule.line);
    }
}

void paintTexts(QPainter& painter, const Page& page) {
    painter.scale(1 / fontUnitsPerMillimetre, 1 / fontUnitsPerMillimetre);
    std::optional<TextStyle> current;
    for (const TextLine& line : page.texts) {
        // Sets font and pen only when the style changes; the empty optional differs from any
        // style, so the first line sets them.
        if (current != line.style) {
            current = line.style;
            painter.setFont(fontOf(line.style));
            painter.setPen(line.style.muted ? mutedInk : ink);
        }
        painter.drawText(line.baseline * fontUnitsPerMillimetre, line.text);
    }
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMillimetre) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    paintRules(painter, page);
    paintTexts(painter, page);
    painter.restore();
}

} // namespace merkana::print
