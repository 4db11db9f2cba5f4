#include "clients/table_changes.h"

#include "base/dates.h"
#include "data/tax.h"
#include "tax/table_rows.h"

#include <map>

namespace merkana::clients {

namespace {

bool hasCodesOf(const Row& copied, const Row& row) {
    return row[bba_druh] == copied[bbk_druh] && row[bba_per] == copied[bbk_per] && row[bba_typ] == copied[bbk_typ];
}

/// The date under which the table holds a general row. A client who once had a business year has it on a day of his
/// own, so where his table has as many such rows in that year as the calendar, they correspond in their order.
QDate dueInTable(const Row& general, const RowSet& copy, const Rows& table) {
    const QDate due = puv_datum(general);
    const Row wanted = tax::tableRow({}, {}, general);
    std::vector<QDate> inCalendar, inTable;
    for (const Rows* rows : {&copy.rows(), &copy.removed()})
        for (const Row& row : *rows)
            if (puv_datum(row).year() == due.year() && hasCodesOf(row, wanted))
                inCalendar.push_back(puv_datum(row));
    for (const Row& row : table)
        if (row[bba_datum].year() == due.year() && hasCodesOf(general, row))
            inTable.push_back(row[bba_datum]);
    if (inTable.size() != inCalendar.size())
        return due;
    std::ranges::sort(inTable);
    return inTable[std::ranges::count_if(inCalendar, [due](QDate other) { return other < due; })];
}

/// The rows of a stored table that no row of the copy has claimed yet.
class Unclaimed {
public:
    Unclaimed(const Rows& table, const WorkingCopy& copy, bool isPerson)
        : table_(table), left_(table), copy_(copy), isPerson_(isPerson) {}

    std::optional<Row> claim(const Row& copied) {
        const auto sameCodes = [&](const Row& row) { return hasCodesOf(copied, row); };
        const auto anyOverview = [](const Row& row) {
            return row[bba_druh] == "ZP" && row[bba_obdobi].isEmpty() && !tax::isCorrection(row);
        };
        const QDate due = copy_.fromGeneral ? dueInTable(copied, copy_.built, table_) : puv_datum(copied);
        const std::optional<Row> found = take(due, sameCodes);
        return found || !isLenientWith(copied) ? found : take(due, anyOverview);
    }

    /// Whether a row that was not found is made anew. A table that began with a business year lacks the advances before
    /// the first return, which the copy leaves where they are.
    bool mayAdd(const Row& copied) const {
        const QDate due = puv_datum(copied);
        if (copy_.fromGeneral && precedesSchedule(copied))
            return true;
        return isLenientWith(copied) &&
               std::ranges::any_of(table_, [&](const Row& row) { return row[bba_datum] == due; });
    }

private:
    /// A person's table may hold the health insurer's overview under other codes, or not at all.
    bool isLenientWith(const Row& copied) const { return isPerson_ && copied[bbk_druh] == "ZP"; }

    bool precedesSchedule(const Row& copied) const {
        return sortOf(copied) == Sort::advance && std::ranges::none_of(copy_.built.rows(), [&](const Row& row) {
                   return row[bbk_per] == "QP" && puv_datum(row) <= puv_datum(copied);
               });
    }

    std::optional<Row> take(QDate due, const std::function<bool(const Row&)>& fits) {
        const auto found =
            std::ranges::find_if(left_, [&](const Row& row) { return row[bba_datum] == due && fits(row); });
        if (found == left_.end())
            return std::nullopt;
        const Row row = *found;
        left_.erase(found);
        return row;
    }

    const Rows& table_;
    Rows left_;
    const WorkingCopy& copy_;
    bool isPerson_;
};

Row movedTo(Row row, const Row& copied) {
    row.set(bba_datum, copied[bbk_datum]);
    return row.set(bba_dr_zac, copied[bbk_dr_zac]).set(bba_dr_kon, copied[bbk_dr_kon]);
}

TableChanges missing(const Row& copied) {
    return {.refusal = QString("V daňové tabulce klienta chybí řádek %1 s termínem %2. Nic nebylo uloženo.")
                           .arg(copied[bbk_druh], longDate(puv_datum(copied)))};
}

TableChanges holdsAmount(const Row& row) {
    return {.refusal = QString("Řádek %1 s termínem %2 by z daňové tabulky zmizel, ale je v něm zapsána částka. "
                               "Nejprve ji vynulujte. Nic nebylo uloženo.")
                           .arg(row[bba_druh], longDate(row[bba_datum]))};
}

} // namespace

TableChanges fyz_a_ulo(const Rows& table, const WorkingCopy& copy, bool isPerson) {
    TableChanges changes{.table = RowSet(table)};
    Unclaimed unclaimed(table, copy, isPerson);
    for (const Row& copied : copy.rows.rows()) {
        if (const auto row = copied.isNew() ? std::nullopt : unclaimed.claim(copied))
            changes.table.put(movedTo(*row, copied));
        else if (copied.isNew() || unclaimed.mayAdd(copied))
            changes.added.push_back(copied);
        else
            return missing(copied);
    }
    for (const Row& dropped : copy.rows.removed()) {
        const auto row = unclaimed.claim(dropped);
        if (!row && copy.fromGeneral)
            continue; // the general calendar may have grown since his table was made
        if (!row)
            return missing(dropped);
        if (const bool userDeletedIt = copy.built.find(dropped.id()); !userDeletedIt && (*row)[bba_castka] != Money())
            return holdsAmount(*row);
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
