/*
 * Puts the rows into a grid of cells, one row a cell, and turns the fields into shades, rules and
 * text lines at their places on the paper. layOutForm() works out how many pages that takes and
 * tells fillPage() which row falls into the first cell of each. That index is negative on the
 * first page when labels are skipped, and cells whose index has no row get their frames but no
 * text.
 */
#include "print/form_layout.h"

#include "print/fault.h"
#include "print/typesetter.h"

namespace merkana::print {

namespace {

constexpr double smallestFont = 5;
constexpr QMarginsF framePadding(1.5, 0.4, 1.5, 0.4);

void placeFrame(Page& page, const PlacedField& field, QPointF corner) {
    const QRectF box = field.box.translated(corner);
    if (field.shaded)
        page.shades.push_back(box);
    // Joining each of two opposite corners with both of the others draws the four sides.
    if (field.framed)
        for (const QPointF end : {box.topLeft(), box.bottomRight()})
            for (const QPointF other : {box.topRight(), box.bottomLeft()})
                page.rules.push_back({QLineF(end, other)});
}

qsizetype linesIn(const QRectF& box, const TextStyle& style) {
    // A box lower than one line still gets one, so its text does not vanish.
    return qMax(1, int(box.height() / lineHeight(style)));
}

/// A box cannot grow, so its text shrinks until it fits, and is cut only at the smallest legible size.
void placeText(Typesetter& typesetter, Page& page, const PlacedField& field, QPointF corner, Scope scope) {
    const QRectF box = field.box.translated(corner) - (field.framed || field.shaded ? framePadding : QMarginsF());
    const QString text = field.text.text(scope);
    TextStyle style = field.style;
    // The text is broken anew at each size, since smaller type puts more on a line and more lines
    // in the box.
    while (style.size > smallestFont && typesetter.wrap(text, style, box.width()).size() > linesIn(box, style))
        style.size -= 0.5;
    typesetter.place(page, typesetter.wrap(text, style, box.width(), linesIn(box, style)), style, box, field.align);
}

QPointF cornerOf(const FormDefinition& form, int cell) {
    const QRectF& first = form.firstCell;
    // Cells run along a row before going down, and the integer division picks the row: with three
    // across, cell 4 lies in the second column of the second row.
    return first.topLeft() + QPointF(cell % form.across * first.width(), cell / form.across * first.height());
}

/// The page's own fields see its first row, so that a form without cells prints one row a page.
void fillPage(Typesetter& typesetter, Page& page, const FormDefinition& form, const ReportData& data,
              int rowInFirstCell, const Record& paging) {
    // Skipped labels make the index negative, and the page's fields then see row 0. Without rows
    // the paging stands in, so a field that names a row's value is a fault.
    const Record& firstRow = data.rows.empty() ? paging : data.rows[qMax(0, rowInFirstCell)];
    for (const PlacedField& field : form.fields) {
        placeFrame(page, field, {});
        placeText(typesetter, page, field, {}, {paging, firstRow, data.parameters});
    }
    for (int cell = 0; cell < form.across * form.down; ++cell) {
        const int row = rowInFirstCell + cell;
        const QPointF corner = cornerOf(form, cell);
        // Counts rows through the whole report from 1, not cells of the page.
        const Record numbering{{"number", row + 1}};
        for (const PlacedField& field : form.cellFields) {
            placeFrame(page, field, corner);
            if (row >= 0 && row < std::ssize(data.rows))
                placeText(typesetter, page, field, corner, {data.rows[row], numbering, paging, data.parameters});
        }
    }
}

} // namespace

std::vector<Page> layOutForm(const FormDefinition& form, const ReportData& data) {
    const int cells = form.across * form.down;
    const int skipped = data.firstCell - 1;
    if (skipped < 0 || skipped >= cells)
        throw fault(QString("stránka nemá pozici %1").arg(data.firstCell));

    // Rounds up, and gives an empty report one page. With 8 cells, 3 skipped and 10 rows it is 20
    // / 8 = 2 pages, starting at rows -3 and 5.
    const int pageCount = qMax(1, (skipped + int(data.rows.size()) + cells - 1) / cells);
    std::vector<Page> pages(pageCount);
    Typesetter typesetter;
    for (int page = 0; page < pageCount; ++page)
        fillPage(typesetter, pages[page], form, data, page * cells - skipped,
                 {{"page", page + 1}, {"pages", pageCount}});
    return pages;
}

} // namespace merkana::print
