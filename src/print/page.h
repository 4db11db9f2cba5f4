#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// A report after its layout: everything has its place, in millimetres from the corner of the paper.

namespace merkana::print {

struct TextStyle {
    double size = 9; ///< in points
    bool bold = false;
    bool muted = false;

    friend auto operator<=>(const TextStyle&, const TextStyle&) = default;
};

struct TextLine {
    QPointF baseline;
    QString text;
    TextStyle style;
};

struct Rule {
    QLineF line;
    bool faint = false;
};

struct Page {
    std::vector<QRectF> shades;
    std::vector<Rule> rules;
    std::vector<TextLine> texts;
};

/// Has at least one page.
struct Report {
    QString title;
    QSizeF pageSize;
    std::vector<Page> pages;
};

/// Paints with the paper's corner at the painter's origin.
void paintPage(QPainter& painter, const Page& page, double dotsPerMillimetre);

} // namespace merkana::print
