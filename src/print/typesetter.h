#pragma once

#include "print/page.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <map>

namespace merkana::print {

/// Fonts are sized in tenths of a point and not hinted, whatever the device. A line is therefore as long on the
/// screen as on any printer, and one layout serves them all.
constexpr double fontUnitsPerPoint = 10;
constexpr double fontUnitsPerMillimetre = fontUnitsPerPoint * 72 / 25.4;

QFont fontOf(const TextStyle& style);
double lineHeight(const TextStyle& style);

/// Breaks texts into lines and puts them on pages. It keeps the fonts that it has measured with.
class Typesetter {
public:
    /// No lines for an empty text. A word that is wider than the line is broken.
    QStringList wrap(const QString& text, const TextStyle& style, double width);

    /// As wrap(), but what lies past `mostLines` gives way to "…".
    QStringList wrap(const QString& text, const TextStyle& style, double width, qsizetype mostLines);

    /// Sets the lines below one another in the box, from its top unless `align` says otherwise.
    void place(Page& page, const QStringList& lines, const TextStyle& style, const QRectF& box, Qt::Alignment align);

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics{font};
    };
    const Face& face(const TextStyle& style);
    double widthOf(const QString& line, const TextStyle& style);

    std::map<TextStyle, Face> faces_;
};

} // namespace merkana::print
