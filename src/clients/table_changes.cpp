#include "clients/table_changes.h"

#include "data/tax.h"
#include "tax/table_rows.h"

#include <map>

namespace merkana::clients {

namespace {

/// The rows of a stored table that no row of the copy has claimed yet.
class Unclaimed {
public:
    Unclaimed(const Rows& table, bool isPerson) : table_(table), left_(table), isPerson_(isPerson) {}

    std::optional<Row> claim(const Row& copied) {
        const auto sameCodes = [&](const Row& row) {
            return row[bba_per] == copied[bbk_per] && row[bba_typ] == copied[bbk_typ];
        };
        const auto anyOverview = [](const Row& row) { return row[bba_obdobi].isEmpty() && !tax::isCorrection(row); };
        const std::optional<Row> found = take(copied, sameCodes);
        return found || !isLenientWith(copied) ? found : take(copied, anyOverview);
    }

    /// Whether a row that was not found is made anew.
    bool mayAdd(const Row& copied) const {
        const QDate due = puv_datum(copied);
        return isLenientWith(copied) &&
               std::ranges::any_of(table_, [&](const Row& row) { return row[bba_datum] == due; });
    }

private:
    /// A person's table may hold the health insurer's overview under other codes, or not at all.
    bool isLenientWith(const Row& copied) const { return isPerson_ && copied[bbk_druh] == "ZP"; }

    std::optional<Row> take(const Row& copied, const std::function<bool(const Row&)>& fits) {
        const QDate due = puv_datum(copied);
        const auto found = std::ranges::find_if(left_, [&](const Row& row) {
            return row[bba_datum] == due && row[bba_druh] == copied[bbk_druh] && fits(row);
        });
        if (found == left_.end())
            return std::nullopt;
        const Row row = *found;
        left_.erase(found);
        return row;
    }

    const Rows& table_;
    Rows left_;
    bool isPerson_;
};

Row movedTo(Row row, const Row& copied) {
    row.set(bba_datum, copied[bbk_datum]);
    return row.set(bba_dr_zac, copied[bbk_dr_zac]).set(bba_dr_kon, copied[bbk_dr_kon]);
}

} // namespace

TableChanges fyz_a_ulo(const Rows& table, const RowSet& copy, bool isPerson) {
    TableChanges changes{.table = RowSet(table)};
    Unclaimed unclaimed(table, isPerson);
    for (const Row& copied : copy.rows()) {
        if (const auto row = copied.isNew() ? std::nullopt : unclaimed.claim(copied))
            changes.table.put(movedTo(*row, copied));
        else if (copied.isNew() || unclaimed.mayAdd(copied))
            changes.added.push_back(copied);
        else
            return {.missing = copied};
    }
    for (const Row& dropped : copy.removed()) {
        const auto row = unclaimed.claim(dropped);
        if (!row)
            return {.missing = dropped};
        changes.table.remove(row->id());
    }
    return changes;
}

Rows generalRowsAfter(const TableChanges& changes, const Rows& general) {
    std::map<std::optional<Sort>, QDate> lastDue;
    const auto note = [&](std::optional<Sort> sort, QDate due) { lastDue[sort] = std::max(lastDue[sort], due); };
    for (const Row& row : changes.table.rows())
        if (!tax::isCorrection(row))
            note(sortOf(row[bba_druh], row[bba_per], row[bba_obdobi]), row[bba_datum]);
    for (const Row& row : changes.added)
        note(sortOf(row), row[bbk_datum]);

    Rows later;
    for (const Row& row : general)
        if (const auto sort = sortOf(row); sort && row[bbk_datum] > lastDue[sort].addMonths(1))
            later.push_back(row);
    return later;
}

} // namespace merkana::clients
