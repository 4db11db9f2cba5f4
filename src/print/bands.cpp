/*
 * Turns a table definition and its records into a flat list of bands: group heads, rows and
 * totals, with their text already wrapped into cells. Groups are nested by recursion, one level of
 * TableGroup per call, and the innermost level writes the rows. The bands are appended in printing
 * order, so a group's head comes before its members and its total after them. Totals are made by
 * summing the fields a column's pattern names and formatting the same pattern with the sums.
 */
#include "print/bands.h"

#include "print/fault.h"

#include <span>

namespace merkana::print {

namespace {

using Records = std::span<const Record>;

// Plain numbers and money are added up apart and joined at the end. One money value makes the
// whole sum money: 100 crowns and the number 5 give 105 crowns, while 2 and 5 alone give the
// number 7. Empty values are skipped, so a field that is empty in every row sums to 0. A value of
// another kind, or whole numbers that overflow int, end in a fault.
Value sumOf(const QString& name, Records rows) {
    Money money;
    int number = 0;
    bool isMoney = false;
    for (const Record& row : rows) {
        const Value& value = valueOf(name, {row});
        if (const auto* amount = std::get_if<Money>(&value)) {
            money = money + *amount;
            isMoney = true;
        } else if (const auto* term = std::get_if<int>(&value)) {
            if (qAddOverflow(number, *term, &number))
                throw fault("součet údaje „" + name + "“ je příliš velký");
        } else if (!isEmpty(value)) {
            throw fault("údaj „" + name + "“ nelze sčítat");
        }
    }
    return isMoney ? Value(money + Money::crowns(number)) : Value(number);
}

Record sumsOf(const Pattern& pattern, Records rows) {
    Record sums;
    for (const QString& name : pattern.names())
        sums.set(name, sumOf(name, rows));
    return sums;
}

class BandMaker {
public:
    BandMaker(const TableDefinition& table, const ReportData& data, Typesetter& typesetter)
        : table_(table), data_(data), typesetter_(typesetter) {}

    Band columnHeads() const {
        return acrossColumns(Band::columnHeads, 0,
                             [&](const TableColumn& column) { return column.heading.text({data_.parameters}); });
    }

    // The bands are moved out at the end, so this may be called only on a maker that is not used
    // again.
    std::vector<Band> body() && {
        addGroups(data_.rows, 0);
        // The total's caption reads the first row, so a report without rows gets no total.
        if (!data_.rows.empty())
            addTotal(table_.total, data_.rows, 0);
        return std::move(bands_);
    }

private:
    void addGroups(Records rows, size_t depth) {
        if (depth == table_.groups.size())
            return addRows(rows);
        const TableGroup& group = table_.groups[depth];
        for (Records rest = rows; !rest.empty();) {
            // Only neighbouring rows are put together. Keys A, A, B, A give three groups, so the
            // records must come sorted by the group's key to give one group per key.
            const Records members = leadingRun(group, rest);
            // The last argument is false for the first group at this level and true for later
            // ones. Of 10 rows with a first group of 4, it compares 10 < 10 and then 6 < 10, so
            // newPage breaks between groups and not before the first.
            addHead(group, members, depth, rest.size() < rows.size());
            addGroups(members, depth + 1);
            // A group's total lies one level deeper than its head, because depth 0 belongs to the
            // total of the whole table.
            addTotal(group.total, members, depth + 1);
            rest = rest.subspan(members.size());
        }
    }

    Records leadingRun(const TableGroup& group, Records rows) const {
        // Keys are compared as formatted text, so values that print alike fall into the same
        // group. The rows must not be empty, which the loop in addGroups() ensures.
        const auto keyOf = [&](const Record& row) { return group.by.text({row, data_.parameters}); };
        const QString key = keyOf(rows.front());
        return {rows.begin(), std::ranges::find_if(rows, [&](const Record& row) { return keyOf(row) != key; })};
    }

    void addRows(Records rows) {
        for (const Record& row : rows) {
            // The spans view data_.rows without copying it, so the distance from its start is the
            // row's place in the whole report. The numbering therefore runs on through the groups
            // instead of starting again in each.
            const Record numbering{{"number", int(&row - data_.rows.data()) + 1}};
            bands_.push_back(acrossColumns(Band::row, table_.groups.size(), [&](const TableColumn& column) {
                return column.text.text({row, numbering, data_.parameters});
            }));
        }
    }

    void addHead(const TableGroup& group, Records members, size_t depth, bool followsAnother) {
        // Heads of the outermost groups are set one size larger than the table's text.
        Band head{.kind = Band::groupHead,
                  .style = {.size = table_.fontSize + (depth == 0 ? 1 : 0), .bold = true},
                  .depth = depth,
                  .startsPage = group.newPage && followsAnother};
        addCell(head, caption(group.heading, members), table_.area.left(), table_.area.width());
        bands_.push_back(std::move(head));
    }

    /// The caption takes the room before the first sum.
    void addTotal(const Pattern& pattern, Records rows, size_t depth) {
        if (pattern.isEmpty())
            return;
        Band total = acrossColumns(Band::total, depth, [&](const TableColumn& column) {
            // The sums take the place of the row's values in the column's own pattern. Columns
            // that are not summed get an empty cell.
            const Record sums = column.summed ? sumsOf(column.text, rows) : Record();
            return column.summed ? column.text.text({sums}) : QString();
        });
        double room = 0;
        // With widths 30 and 50 before the first summed column, the caption gets 80. If no column
        // is summed it gets the width of them all, and if the first one is summed there is no room
        // and a fault is thrown.
        for (auto column = table_.columns.begin(); column != table_.columns.end() && !column->summed; ++column)
            room += column->width;
        if (room == 0)
            throw fault("první sloupec nelze sčítat, patří popisu součtu");
        addCell(total, caption(pattern, rows), table_.area.left(), room);
        bands_.push_back(std::move(total));
    }

    QString caption(const Pattern& pattern, Records rows) const {
        // The caption can name the count of rows, a field of the first row or a report parameter.
        // Reading the first row requires that there is one.
        const Record counting{{"count", int(rows.size())}};
        return pattern.text({counting, rows.front(), data_.parameters});
    }

    Band acrossColumns(Band::Kind kind, size_t depth, const std::function<QString(const TableColumn&)>& textOf) const {
        Band band{.kind = kind, .style = {.size = table_.fontSize, .bold = kind != Band::row}, .depth = depth};
        double left = table_.area.left();
        for (const TableColumn& column : table_.columns) {
            addCell(band, textOf(column), left, column.width, column.align);
            left += column.width;
        }
        return band;
    }

    void addCell(Band& band, const QString& text, double left, double width, Qt::Alignment align = {}) const {
        // The padding is taken off both sides before wrapping, so the lines fit the space that is
        // left for text.
        const double inner = width - 2 * cellPadding;
        band.cells.push_back({left + cellPadding, inner, align, typesetter_.wrap(text, band.style, inner)});
    }

    const TableDefinition& table_;
    const ReportData& data_;
    Typesetter& typesetter_;
    std::vector<Band> bands_;
};

} // namespace

qsizetype Band::lineCount() const {
    // A row takes up at least one line even when all its cells are empty, while other bands may
    // come to none.
    qsizetype count = kind == row ? 1 : 0;
    for (const Cell& cell : cells)
        count = qMax(count, cell.lines.size());
    return count;
}

Band columnHeadsOf(const TableDefinition& table, const ReportData& data, Typesetter& typesetter) {
    return BandMaker(table, data, typesetter).columnHeads();
}

std::vector<Band> bandsOf(const TableDefinition& table, const ReportData& data, Typesetter& typesetter) {
    return BandMaker(table, data, typesetter).body();
}

} // namespace merkana::print
