#include "clients/working_copy.h"

#include "clients/client.h"
#include "data/clients.h"
#include "data/tax.h"
#include "tax/business_year.h"

namespace merkana::clients {

namespace {

constexpr int generalRowsConsidered = 1000;
constexpr size_t returnRowsOfTwoYears = 8;

/// What a row is given. Without a tax year it keeps its own.
struct Slot {
    QDate due;
    QDate first;
    QDate last;
};

std::vector<Slot> returnSlots(const tax::Schedule& schedule, TaxYear year, bool fromGeneral) {
    const QDate turn = year.next().addYears(-1);
    const auto ofEndedYear = [&](QDate due) { return Slot{due, year.first.addYears(-1), turn.addDays(-1)}; };
    const auto ofThisYear = [&](QDate due) { return Slot{due, turn, year.last()}; };
    std::vector<Slot> all;
    for (const Slot& slot : {ofEndedYear(schedule.hr_r1), ofEndedYear(schedule.hr_r3), ofThisYear(schedule.hr_r5),
                             ofThisYear(schedule.hr_r7), ofThisYear(schedule.hr_r7)})
        all.insert(all.end(), 2, slot); // a return and its payment
    if (fromGeneral)
        all.resize(returnRowsOfTwoYears);
    return all;
}

std::vector<Slot> overviewSlots(const std::array<QDate, 4>& due, TaxYear year) {
    const TaxYear following{year.next(), 12};
    return {{due[0], year.first, year.last()},
            {due[1], year.first, year.last()},
            {due[2], following.first, following.last()},
            {due[3], following.first, following.last()}};
}

std::vector<Slot> advanceSlots(const tax::Schedule& schedule) {
    std::vector<Slot> all;
    for (const QDate due : schedule.hr_dp)
        all.push_back({due});
    return all;
}

Rows ofSort(Rows rows, Sort sort) {
    std::erase_if(rows, [sort](const Row& row) { return sortOf(row) != sort; });
    return rows;
}

/// The return of a short year can be due before the advisor's return of the year before it.
Rows byTaxYear(Rows rows) {
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[bbk_dr_zac]; });
    return rows;
}

/// A general row for which no slot is left would keep a date of the calendar year, so it goes.
void fillSlots(RowSet& copy, Rows rows, const std::vector<Slot>& places, bool fromGeneral) {
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (i < places.size()) {
            if (places[i].first.isValid())
                row.set(bbk_dr_zac, places[i].first).set(bbk_dr_kon, places[i].last);
            copy.put(row.set(bbk_datum, places[i].due));
        } else if (fromGeneral) {
            copy.remove(row.id());
        }
    }
}

/// The first advance after a return is also a half-yearly one. Those before it belong to the year before, which a new
/// client does not need.
void dateAdvances(RowSet& copy, const tax::Schedule& schedule, bool fromGeneral, bool isNewClient) {
    const Rows advances = ofSort(copy.rows(), Sort::advance);
    auto first = std::ranges::find_if(advances, [](const Row& row) { return row[bbk_per] == "QP"; });
    if (first == advances.end())
        first = advances.begin();
    if (isNewClient)
        std::for_each(advances.begin(), first, [&](const Row& row) { copy.remove(row.id()); });
    fillSlots(copy, Rows(first, advances.end()), advanceSlots(schedule), fromGeneral);
}

/// A return is known by its tax year, since the table may have it on another day than the general calendar.
bool mayHoldAmount(Database& db, Id client, const Row& copied) {
    const Filter same = sortOf(copied) == Sort::taxReturn ? bba_dr_zac == copied.original()[bbk_dr_zac]
                                                          : bba_datum == puv_datum(copied);
    const Filter entered = bba_idkli == client && bba_druh == "DP" && bba_castka != Money();
    return db.from(bb_plat).where(entered && bba_per == copied[bbk_per] && same).exists();
}

/// A person's income-tax rows of the next year go, unless there is an amount in them. They stay or go together, because
/// a later dating counts them.
void dropNextYear(Database& db, Id person, RowSet& copy, const tax::Schedule& schedule) {
    Rows late = copy.rows();
    std::erase_if(late, [&](const Row& row) {
        const QDate due = row[bbk_datum];
        const bool isLate = sortOf(row) == Sort::taxReturn ? due >= schedule.hr_r5
                                                           : sortOf(row) == Sort::advance && due > schedule.hr_r7;
        return !isLate || due.year() <= db.clock().today().year();
    });
    if (std::ranges::none_of(late, [&](const Row& row) { return mayHoldAmount(db, person, row); }))
        for (const Row& row : late)
            copy.remove(row.id());
}

Rows generalRows(Database& db, const Row& client) {
    const Filter fromHisYear = bbk_idbbf == Id() && bbk_datum >= QDate(client[bbf_danrok].year(), 1, 1);
    Rows rows = db.from(bb_dkal).where(fromHisYear).orderBy(bbkdatum).first(generalRowsConsidered);
    std::erase_if(rows, [&](const Row& row) { return isPerson(client) ? !sortOf(row) : row[bbk_druh] != "DP"; });
    return rows;
}

Rows ownRows(Database& db, Id client, TaxYear stored) {
    Rows rows = inDateOrder(db.from(bb_dkal).where(bbk_idbbf == client).all());
    std::erase_if(rows,
                  [&](const Row& row) { return row[bbk_dr_zac] != stored.first && row[bbk_datum] <= row[bbk_dr_zac]; });
    return rows;
}

/// Dates rows of the calendar, given in the order of their dates, for the client's tax year, and removes those for
/// which it has no place.
RowSet fyz_k_edi(Database& db, const Rows& calendar, bool fromGeneral, const Row& client) {
    const TaxYear year = TaxYear::of(client);
    const tax::Schedule s = tax::DHOK_GO(year.first.addDays(-1), year.months, client[bbf_smldp]);
    RowSet copy(calendar);
    const auto date = [&](Sort sort, const std::vector<Slot>& places) {
        fillSlots(copy, byTaxYear(ofSort(calendar, sort)), places, fromGeneral);
    };
    date(Sort::taxReturn, returnSlots(s, year, fromGeneral));
    date(Sort::socialOverview, overviewSlots({s.hr_s1, s.hr_s2, s.hr_s3, s.hr_s4}, year));
    date(Sort::healthOverview, overviewSlots({s.hr_z1, s.hr_z2, s.hr_z3, s.hr_z4}, year));
    dateAdvances(copy, s, fromGeneral, client.isNew());
    if (isPerson(client))
        dropNextYear(db, client.id(), copy, s);
    return copy;
}

} // namespace

std::optional<Sort> sortOf(const QString& tax, const QString& periodCode, const QString& month) {
    if (tax == "DP")
        return periodCode == "R" ? Sort::taxReturn : Sort::advance;
    if (!month.isEmpty() || (tax != "SP" && tax != "ZP"))
        return std::nullopt;
    return tax == "SP" ? Sort::socialOverview : Sort::healthOverview;
}

std::optional<Sort> sortOf(const Row& calendarRow) {
    return sortOf(calendarRow[bbk_druh], calendarRow[bbk_per], calendarRow[bbk_obdobi]);
}

bool WorkingCopy::suits(const Row& client) const {
    return year == TaxYear::of(client) && stored == TaxYear::of(client.original());
}

QDate puv_datum(const Row& row) {
    return row.original()[bbk_datum];
}

WorkingCopy fyz_k_vyb(Database& db, const Row& client) {
    const TaxYear stored = TaxYear::of(client.original());
    const TaxYear year = TaxYear::of(client);
    const bool fromGeneral = client.isNew() || !stored.isBusinessYear();
    const Rows rows = fromGeneral ? generalRows(db, client) : ownRows(db, client.id(), stored);
    return {stored, year, fromGeneral, year == stored ? RowSet(rows) : fyz_k_edi(db, rows, fromGeneral, client)};
}

bool isQuarterlyAdvance(const Row& row) {
    return row[bbk_druh] == "DP" && row[bbk_per].contains('Q');
}

Id duplicate(RowSet& rows, const Row& row) {
    Id unused(-1); // no stored row has a negative id
    while (rows.find(unused))
        unused = Id(unused.number() - 1);
    rows.put(row.copyAs(unused).clear({bbk_pozn}));
    return unused;
}

Rows inDateOrder(Rows calendar) {
    std::ranges::stable_sort(calendar, {}, [](const Row& row) { return row[bbk_datum]; });
    return calendar;
}

} // namespace merkana::clients
