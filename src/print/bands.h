#pragma once

#include "print/definition.h"
#include "print/typesetter.h"

namespace merkana::print {

/// A strip across a table, with its texts broken into lines, that has no page yet.
struct Band {
    enum Kind { columnHeads, groupHead, row, total };
    struct Cell {
        double left = 0;
        double width = 0;
        Qt::Alignment align;
        QStringList lines;
    };

    Kind kind = row;
    TextStyle style;
    std::vector<Cell> cells;
    size_t depth = 0; ///< how many groups it lies in
    bool startsPage = false;

    qsizetype lineCount() const;
};

/// The blank on either side of a cell's text.
constexpr double cellPadding = 1.3;

Band columnHeadsOf(const TableDefinition& table, const ReportData& data, Typesetter& typesetter);

/// The rows, with the heads and totals of their groups between them. Every group has a head, if only an empty one.
std::vector<Band> bandsOf(const TableDefinition& table, const ReportData& data, Typesetter& typesetter);

} // namespace merkana::print
