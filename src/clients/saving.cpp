/*
 * Stores a client together with his own calendar in bb_dkal and his tax table in bb_plat.
 * saveClient() picks the way: a new client without a business year gets his table at once, a
 * stored one whose calendar is unaffected is saved alone, and the others go through a working copy
 * under the calendar lock. There the changes to both tables are worked out first, and store() then
 * draws the ids and writes. startNextYear() goes its own way and saves without stamps.
 */
#include "clients/saving.h"

#include "base/error.h"
#include "clients/client.h"
#include "clients/table_changes.h"
#include "data/clients.h"
#include "data/tax.h"
#include "station/counters.h"
#include "tax/table_rows.h"

// Whatever can refuse the save is found out before the first row is written.

namespace merkana::clients {

namespace {

constexpr char calendarRefused[] = " Právě generuje daňový kalendář jiný uživatel. Opakujte 'Uložit' za chvilku.    ";
constexpr char tableRefused[] = " Právě generuje daňovou tabulku jiný uživatel. Opakujte 'Uložit' za chvilku.    ";

/// What becomes of the client's own rows of bb_dkal.
struct CalendarChanges {
    // When set, the stored rows are deleted before anything is written, and kept is empty.
    bool replacesAll = false;
    RowSet kept;
    Rows added;
};

// Without a business year the client's own rows go and none replace them. A copy made from the
// general calendar is inserted whole, in place of what is stored. Otherwise only the differences
// are written.
CalendarChanges fyz_k_ulo(const WorkingCopy& copy) {
    if (!copy.year.isBusinessYear())
        return {.replacesAll = true};
    if (copy.fromGeneral)
        return {.replacesAll = true, .added = inDateOrder(copy.rows.rows())};
    CalendarChanges changes{.kept = copy.rows};
    for (const Row& row : copy.rows.rows()) {
        if (row.isNew()) {
            // New rows leave the kept set because write() inserts them under ids drawn from the
            // counter.
            changes.kept.remove(row.id());
            changes.added.push_back(row);
        }
    }
    return changes;
}

/// The whole table of a new client.
TableChanges plat_gen(Database& db, const Row& client, const Rows& ownCalendar) {
    // The client's own rows are not stored yet at this point, so they are passed in and sorted in
    // among those that calendarOf() gives.
    Rows calendar = tax::calendarOf(db, client);
    if (ownCalendar.empty())
        return {.added = std::move(calendar)};
    calendar.insert(calendar.end(), ownCalendar.begin(), ownCalendar.end());
    return {.added = inDateOrder(std::move(calendar))};
}

Rows tableOf(Database& db, const Row& client) {
    return db.from(bb_plat).where(bba_idkli == client.id()).all();
}

TableChanges followCopy(Database& db, const Row& client, const WorkingCopy& copy) {
    TableChanges changes = fyz_a_ulo(tableOf(db, client), copy, isPerson(client));
    // A refused change needs no further rows, as store() returns its message and writes nothing.
    if (changes.refusal.isEmpty() && !copy.year.isBusinessYear())
        for (const Row& row : generalRowsAfter(changes, tax::calendarOf(db, client)))
            changes.added.push_back(row);
    return changes;
}

/// Fewer ids than rows when the counter cannot be had.
std::vector<Id> idsFor(Database& db, const Table& table, const Rows& rows) {
    try {
        return rows.empty() ? std::vector<Id>() : newIds(db, table, int(rows.size()));
    } catch (const Error& error) {
        // Only a counter in use becomes an empty result, which the callers notice because it is
        // shorter than their rows. With no rows an empty result is no failure, since 0 is not less
        // than 0.
        if (error.code() != ErrorCode::counterInUse)
            throw;
        return {};
    }
}

void write(Database& db, Id client, const CalendarChanges& changes, const std::vector<Id>& ids) {
    // This must precede the insert, or it would delete the new rows too, which carry the same
    // client id.
    if (changes.replacesAll)
        db.from(bb_dkal).where(bbk_idbbf == client).remove();
    db.save(changes.kept);
    Rows rows;
    // The number of rows made so far is the index of the next id: the first row takes ids[0], the
    // second ids[1]. There must be at least as many ids as rows, which store() has checked.
    for (const Row& row : changes.added)
        rows.push_back(row.copyAs(ids[rows.size()]).set(bbk_idbbf, client));
    db.insert(rows);
}

Rows tableRows(Id client, const Rows& calendar, const std::vector<Id>& ids) {
    Rows rows;
    for (const Row& row : calendar)
        rows.push_back(tax::tableRow(ids[rows.size()], client, row));
    return rows;
}

SaveOutcome store(Database& db, const Row& client, const CalendarChanges& calendar, const TableChanges& table) {
    if (!table.refusal.isEmpty())
        return {.message = table.refusal};
    const std::vector<Id> calendarIds = idsFor(db, bb_dkal, calendar.added);
    if (calendarIds.size() < calendar.added.size())
        return {.message = calendarRefused};
    const std::vector<Id> tableIds = idsFor(db, bb_plat, table.added);
    if (tableIds.size() < table.added.size())
        return {.message = tableRefused};

    const Row saved = db.save(client);
    write(db, client.id(), calendar, calendarIds);
    db.save(table.table);
    db.insert(tableRows(client.id(), table.added, tableIds));
    // The passed row is asked, not the saved one, because it tells whether the client was new
    // before the save.
    return {saved, client.isNew() ? " Pro klienta byla vygenerována daňová tabulka     "
                                  : " Klientovi byla modifikována daňová tabulka     "};
}

SaveOutcome storeWithCopy(Database& db, const Row& client, const WorkingCopy& copy) {
    // A copy built without any rows, even removed ones, is taken as a calendar that another user
    // is just generating.
    if (copy.built.rows().empty() && copy.built.removed().empty())
        return {.message = calendarRefused};
    const CalendarChanges calendar = fyz_k_ulo(copy);
    // A new client who gets here has a business year, as saveClient() has already dealt with the
    // others.
    return store(db, client, calendar,
                 client.isNew() ? plat_gen(db, client, calendar.added) : followCopy(db, client, copy));
}

} // namespace

SaveOutcome saveClient(Database& db, const Row& client, const std::optional<WorkingCopy>& edited) {
    const TaxYear year = TaxYear::of(client);
    const TaxYear stored = TaxYear::of(client.original());
    if (client.isNew() && !year.isBusinessYear())
        return db.transaction([&] { return store(db, client, {}, plat_gen(db, client, {})); });

    const bool hasEdits = edited && edited->suits(client) && edited->isEdited();
    // A change between two years that are not business years leaves the calendar alone, and so
    // does a new address in an unchanged business year.
    const bool calendarMoves = year != stored && (year.isBusinessYear() || stored.isBusinessYear());
    if (!calendarMoves && !hasEdits)
        return {db.save(client)};

    // Held in a local variable so that it outlasts the transaction below.
    const std::optional<Lock> calendarLock = JELOK(db, bb_dkal.alias());
    if (!calendarLock)
        return {.message = calendarRefused};
    // Without usable edits the copy is made afresh, under the lock and inside the transaction.
    return db.transaction([&] { return storeWithCopy(db, client, hasEdits ? *edited : fyz_k_vyb(db, client)); });
}

void startNextYear(Database& db, Row client) {
    const TaxYear ended = TaxYear::of(client);
    // The next year has 12 months whatever the ended one had: 9 months from 1 April are followed
    // by 12 months from 1 January.
    const TaxYear next{ended.next(), 12};
    client.set(bbf_danrok, next.first).set(bbf_darome, next.months);
    Rows general;
    if (ended.isBusinessYear() && !next.isBusinessYear())
        general = generalRowsAfter({.table = RowSet(tableOf(db, client))}, tax::calendarOf(db, client));
    // General dates before the new year began belong to the ended one and are not added.
    std::erase_if(general, [&](const Row& row) { return row[bbk_datum] < next.first; });
    db.transaction([&] {
        const std::vector<Id> ids = idsFor(db, bb_plat, general);
        if (ids.size() < general.size())
            return;
        db.save(client, Stamping::no);
        db.insert(tableRows(client.id(), general, ids), Stamping::no);
    });
}

} // namespace merkana::clients
