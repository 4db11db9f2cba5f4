#pragma once

#include "base/program_folder.h"
#include "print/page.h"
#include "print/pattern.h"

#include <variant>

// What a file in rep/ says; docs/reports.md describes the format. All lengths are millimetres.

namespace merkana::print {

struct TableColumn {
    Pattern heading;
    Pattern text;
    double width = 0;
    Qt::Alignment align;
    bool summed = false;
};

/// A run of rows for which `by` gives the same text.
struct TableGroup {
    Pattern by;
    Pattern heading;
    Pattern total;
    bool newPage = false;
};

/// Rows that flow over as many pages as they need.
struct TableDefinition {
    QRectF area; ///< the page without its margins
    double fontSize = 0;
    Pattern subtitle;
    std::vector<TableColumn> columns;
    std::vector<TableGroup> groups; ///< the outermost first
    Pattern total;
};

struct PlacedField {
    QRectF box;
    Pattern text;
    TextStyle style;
    Qt::Alignment align;
    bool framed = false;
    bool shaded = false;
};

/// Fields at fixed places: some once on every page, and some in each cell of a grid, which takes one row a cell.
struct FormDefinition {
    std::vector<PlacedField> fields;
    QRectF firstCell;
    int across = 1;
    int down = 1;
    std::vector<PlacedField> cellFields; ///< measured from the cell's corner
};

struct Definition {
    QString file;
    Pattern title;
    QSizeF pageSize;
    std::variant<TableDefinition, FormDefinition> body;
};

/// Reads rep/NAME.json. A missing or broken one is ErrorCode::badReport, which names the file and what is wrong.
Definition readDefinition(const ProgramFolder& folder, const QString& name);

} // namespace merkana::print
