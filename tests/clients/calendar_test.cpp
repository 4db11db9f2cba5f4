/*
 * Checks what saving a client does to his tax table (bb_plat) and to his own rows of the calendar
 * (bb_dkal), above all when his tax year moves between the calendar year and a business year. The
 * tests save through saveClient, then compare dates, row ids and amounts. Three rules recur: an
 * entered amount survives with its row, no obligation stands twice in a month, and a save that
 * can't be completed stores nothing.
 */
#include "base/error.h"
#include "clients/client.h"
#include "clients/saving.h"
#include "data/clients.h"
#include "data/tax.h"
#include "station/counters.h"
#include "support/printers.h"
#include "support/test_office.h"

#include <latch>
#include <thread>

namespace merkana::clients {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Row newClient(Station& station, Kind kind, QDate start = {2026, 1, 1}) {
    // The row is only a draft; it reaches the database when saveClient gets it.
    return FYZ_NOV(station, kind)->set(bbf_danrok, start);
}

Filter returns() {
    return bba_druh == "DP" && bba_per == "R" && bba_typ == "d";
}

Filter advances() {
    // Any period but the yearly one counts, so both "Q" and "QP" rows are advances.
    return bba_druh == "DP" && bba_per != "R";
}

class Calendar : public testing::Test, public TestOffice {
protected:
    Row save(const Row& client, const std::optional<WorkingCopy>& copy = {}) {
        const SaveOutcome outcome = saveClient(db, client, copy);
        // The message is recorded before value() is called, because a refused save has no row to
        // return and the reason would be lost.
        EXPECT_TRUE(outcome.saved) << outcome.message.toStdString();
        return outcome.saved.value();
    }
    Row add(Kind kind, QDate start = {2026, 1, 1}) { return save(newClient(station, kind, start)); }

    // The query needs only the client's id, so an older copy of his row serves as well as the
    // latest.
    Query table(const Row& client) { return db.from(bb_plat).where(bba_idkli == client.id()).orderBy(bba_datum); }
    // General rows have an empty bbk_idbbf, so this finds just the ones planned for this client.
    Query ownCalendar(const Row& client) { return db.from(bb_dkal).where(bbk_idbbf == client.id()); }

    /// The first due dates from 2026 on, as "15.6.26 15.9.26".
    QString dates(const Row& client, const Filter& which, int count = -1) {
        QStringList texts;
        for (const Row& row : table(client).where(which && bba_datum >= QDate(2026, 1, 1)).first(count))
            texts << row[bba_datum].toString("d.M.yy");
        return texts.join(' ');
    }

    /// Obligations that stand twice in one month.
    QStringList doubles(const Row& client) {
        QStringList seen, twice;
        for (const Row& row : table(client).all()) {
            // Advances share one sort whatever their period, so a "Q" and a "QP" advance in the
            // same month count as a double.
            const QString sort = row[bba_druh] == "DP" && row[bba_per] != "R" ? "advance" : row[bba_per] + row[bba_typ];
            // Both such advances in September 2026 get the key "DPadvance 9/26". The month is
            // compared, not the day, so an old and a new date of one obligation are caught even
            // when they differ by a few days.
            const QString key = row[bba_druh] + sort + row[bba_obdobi] + row[bba_datum].toString(" M/yy");
            (seen.contains(key) ? twice : seen) << key;
        }
        return twice;
    }
};

TEST_F(Calendar, ACalendarYearClientGetsTheGeneralRowsFromLastYearOn) {
    // The default tax year starts in 2026, so the general rows begin one year earlier.
    const Query general = db.from(bb_dkal).where(bbk_datum >= QDate(2025, 1, 1));
    Row person = add(Kind::person);
    EXPECT_EQ(table(person).count(), general.count());
    EXPECT_EQ(table(add(Kind::company)).count(), general.where(!oneOf(bbk_druh, {"SP", "ZP"})).count());
    EXPECT_FALSE(ownCalendar(person).exists());

    // Moving on by a whole calendar year must leave the existing rows as they are, including those
    // older than the new year's own limit.
    const Rows before = table(person).all();
    person = save(person.set(bbf_danrok, QDate(2027, 1, 1)));
    EXPECT_TRUE(table(person).all() == before);
}

TEST_F(Calendar, ANewBusinessYearClientHasOnlyHisOwnIncomeTaxDates) {
    const Row person = add(Kind::person, {2026, 7, 1});
    // The year that ended on 30 June 2026 has its return due at the end of September, or of
    // December with an advisor. A person gets only these two, while the company below also has the
    // returns of the next year.
    EXPECT_EQ(dates(person, returns()), "30.9.26 31.12.26");
    EXPECT_EQ(dates(person, advances()), "15.12.26 15.3.27 15.6.27 15.9.27 15.12.27");
    // The social overview is due at the end of the month after the return. 31 October 2026 is a
    // Saturday, so the date is 2 November.
    EXPECT_EQ(dates(person, bba_druh == "SP" && bba_obdobi == ""), "2.11.26 1.2.27 1.11.27 31.1.28");
    // The health overview follows eight days after the return: 30 September leads to 8 October, 30
    // December 2027 to 7 January.
    EXPECT_EQ(dates(person, bba_druh == "ZP" && bba_obdobi == ""), "8.10.26 8.1.27 8.10.27 7.1.28");
    // VAT stays with the general calendar, which is taken from 1 January although the business
    // year starts in July.
    EXPECT_EQ(dates(person, bba_druh == "DPH", 1), "26.1.26");
    const Row firstReturn = table(person).where(returns()).first().value();
    // The first return covers the twelve months before the new start, not the year that begins
    // with it.
    EXPECT_EQ(firstReturn[bba_dr_zac], QDate(2025, 7, 1));
    EXPECT_EQ(firstReturn[bba_dr_kon], QDate(2026, 6, 30));

    const Row company = add(Kind::company, {2026, 7, 1});
    EXPECT_EQ(dates(company, returns()), "30.9.26 31.12.26 30.9.27 30.12.27");
    EXPECT_EQ(table(company).where(advances()).count(), 9);
    EXPECT_EQ(ownCalendar(company).count(), 17);
    EXPECT_THAT(doubles(company), IsEmpty());
}

TEST_F(Calendar, MovingToABusinessYearAndBackKeepsAmountsAndDoublesNothing) {
    for (const Kind kind : {Kind::person, Kind::company}) {
        // January is left out because a year from 1 January is the calendar year itself.
        for (int month = 2; month <= 12; ++month) {
            SCOPED_TRACE(month);
            Row client = add(kind);
            const int fullTable = table(client).count();
            // This is a query, not a result: each ids() below reads the table anew, so the same
            // expression shows the state before and after a save.
            const Query entered = table(client).where(bba_castka != Money());
            table(client)
                .where(bba_druh == "DP" && bba_datum >= QDate(2026, 1, 1) && bba_datum < QDate(2027, 4, 1))
                .update({{bba_castka, Money::crowns(5000)}});
            const std::vector<Id> withAmounts = entered.ids();

            client = save(client.set(bbf_danrok, QDate(2026, month, 1)));
            // The ids must survive, which proves that rows are redated and not replaced. Their
            // order may change with the dates, so it isn't compared.
            EXPECT_THAT(entered.ids(), testing::UnorderedElementsAreArray(withAmounts));
            EXPECT_THAT(doubles(client), IsEmpty());
            // The general calendar reaches further ahead than the planned dates of a business
            // year. Its later income-tax rows must not stay behind.
            EXPECT_FALSE(table(client).where(bba_druh == "DP" && bba_datum > QDate(2029, 6, 30)).exists());

            client = save(client.set(bbf_danrok, QDate(2026, 1, 1)));
            EXPECT_THAT(entered.ids(), testing::UnorderedElementsAreArray(withAmounts));
            EXPECT_THAT(doubles(client), IsEmpty());
            // The way back has to restore the rows dropped by the move, and remove the client's
            // own calendar.
            EXPECT_EQ(table(client).count(), fullTable);
            EXPECT_EQ(dates(client, advances(), 7), "16.3.26 15.6.26 15.9.26 15.12.26 15.3.27 15.6.27 15.9.27");
            EXPECT_FALSE(ownCalendar(client).exists());
        }
    }
}

TEST_F(Calendar, ABusinessYearCanFollowAReturnToTheCalendarYear) {
    for (const Kind kind : {Kind::person, Kind::company}) {
        // The client starts in the calendar year without and with an advisor, and in a business
        // year from July.
        for (const auto& [firstMonth, contract] : {std::pair(1, "N"), {1, "A"}, {7, "N"}}) {
            SCOPED_TRACE(contract + std::to_string(firstMonth));
            Row client = save(newClient(station, kind, {2026, firstMonth, 1}).set(bbf_smldp, contract));
            // Amounts go on the returns for periods that begin before 2027, the rows that each
            // later change of the start has to redate.
            table(client)
                .where(returns() && bba_dr_zac < QDate(2027, 1, 1) && bba_datum > QDate(2026, 1, 1))
                .update({{bba_castka, Money::crowns(1)}});
            client = save(client.set(bbf_danrok, QDate(2026, 4, 1)));
            // What the first move to April gives is the pattern for the second, which comes after
            // a detour through the calendar year.
            const QString first = dates(client, bba_druh == "DP" && bba_datum > QDate(2026, 4, 1));
            const std::vector<Id> withAmounts = table(client).where(bba_castka != Money()).ids();

            client = save(client.set(bbf_danrok, QDate(2026, 1, 1)));
            client = save(client.set(bbf_danrok, QDate(2026, 4, 1)));
            EXPECT_EQ(dates(client, bba_druh == "DP" && bba_datum > QDate(2026, 4, 1)), first);
            // Here the order of the ids counts too: each amount must be back on its former place
            // in the table.
            EXPECT_EQ(table(client).where(bba_castka != Money()).ids(), withAmounts);
            EXPECT_THAT(doubles(client), IsEmpty());
        }
    }
}

TEST_F(Calendar, NoRowIsDroppedWithItsAmount) {
    Row person = add(Kind::person);
    const auto enter = [&](const Filter& which, int crowns) {
        table(person).where(bba_druh == "DP" && which).update({{bba_castka, Money::crowns(crowns)}});
    };
    // The amount of 2027 has a place in the new business year. The one of 2030 lies beyond the
    // planned advances, so its row would have to go, and the save must refuse.
    enter(bba_datum == QDate(2027, 9, 15) || bba_datum == QDate(2030, 9, 16), 900);
    const SaveOutcome outcome = saveClient(db, person.set(bbf_danrok, QDate(2026, 7, 1)));
    EXPECT_FALSE(outcome.saved);
    // The message names the row, so the user knows which amount stands in the way.
    EXPECT_THAT(outcome.message.toStdString(), HasSubstr("DP s termínem 16.09.2030"));

    // With a zero amount the row may be dropped, and the same save passes.
    enter(bba_datum == QDate(2030, 9, 16), 0);
    db.save(newRow(db, bb_dkal)->set(bbk_druh, "DP").set(bbk_per, "Q").set(bbk_datum, {2040, 3, 15})); // he lacks it
    person = save(person);
    // The start moved by six months, and the advance with its amount moved with it, from 15
    // September 2027 to 15 March 2028. The return to January takes it back.
    EXPECT_EQ(dates(person, bba_castka != Money()), "15.3.28");
    person = save(person.set(bbf_danrok, QDate(2026, 1, 1)));
    EXPECT_EQ(dates(person, bba_castka != Money()), "15.9.27");
    EXPECT_THAT(doubles(person), IsEmpty());
}

TEST_F(Calendar, RedatingAShortYearLeavesAnAmountWithItsReturn) {
    Row company = save(newClient(station, Kind::company).set(bbf_darome, 3));
    EXPECT_EQ(dates(company, returns()), "31.3.26 30.4.26 30.6.26 30.7.26");
    // In a year of three months the returns stand close together, so a match by the nearest date
    // could pick the wrong one.
    table(company).where(returns() && bba_datum == QDate(2026, 6, 30)).update({{bba_castka, Money::crowns(7)}});
    // A longer year plans the returns anew; the amount must stay on 30 June and not pass to a
    // neighbour.
    company = save(company.set(bbf_darome, 6));
    EXPECT_EQ(dates(company, bba_castka != Money()), "30.6.26");
}

TEST_F(Calendar, AYearThatRollsIntoTheCalendarYearGetsTheGeneralDates) {
    // A person and a company differ only in the two returns due in 2028.
    for (const auto& [kind, expected] : {std::pair(Kind::person, "30.9.26 31.12.26 3.4.28 3.7.28 3.4.29"),
                                         {Kind::company, "30.9.26 31.12.26 31.3.28 30.6.28 3.4.29"}}) {
        // Eighteen months from 1 July 2026 end on 31 December 2027, so the next year starts on 1
        // January and is a calendar year.
        const Row client = save(newClient(station, kind, {2026, 7, 1}).set(bbf_darome, 18));
        startNextYear(db, client);
        // The client is read again because startNextYear changes the stored row, not the copy held
        // here.
        EXPECT_EQ(db.get(bb_fyz, client.id())[bbf_danrok], QDate(2028, 1, 1));
        EXPECT_EQ(dates(client, returns(), 5), expected);
        EXPECT_EQ(dates(client, advances() && bba_datum > QDate(2028, 7, 1), 3), "15.9.28 15.12.28 15.3.29");
        EXPECT_THAT(doubles(client), IsEmpty());
    }
}

TEST_F(Calendar, RedatingABusinessYearKeepsHalfYearlyAdvancesInPlace) {
    Row company = add(Kind::company, {2026, 7, 1});
    const Rows before = table(company).all();
    // Both dates of a return, without and with an advisor, are in the table anyway, so the
    // contract alone must change nothing.
    company = save(company.set(bbf_smldp, "A"));
    EXPECT_TRUE(table(company).all() == before);

    company = save(company.set(bbf_danrok, QDate(2026, 4, 1)));
    // "QP" and "Q" advances alternate. After the start moves by a quarter, the half-yearly ones
    // must begin on 15 September and not on the neighbouring date.
    EXPECT_EQ(dates(company, bba_per == "QP", 3), "15.9.26 15.3.27 15.9.27");
    EXPECT_EQ(dates(company, advances() && bba_per == "Q", 2), "15.12.26 15.6.27");
    // The client's calendar has to agree with his table, or the next save would start from other
    // periods.
    EXPECT_TRUE(ownCalendar(company).where(bbk_datum == QDate(2026, 9, 15) && bbk_per == "QP").exists());
}

TEST_F(Calendar, EditsReachTheCalendarAndTheTableOfTheirOwnYearOnly) {
    Row company = add(Kind::company, {2026, 7, 1});
    // Edits stay in this working copy until saveClient gets it together with the client.
    WorkingCopy copy = fyz_k_vyb(db, company);
    Rows own = copy.rows.rows();
    // What is left is the advances in order: 15 December 2026, 15 March and 15 June 2027, and so
    // on.
    std::erase_if(own, std::not_fn(isQuarterlyAdvance));
    // The copy gets an id of its own and then another date, so this adds one advance, on 15
    // January.
    copy.rows.put(Row(*copy.rows.find(duplicate(copy.rows, own[0]))).set(bbk_datum, {2027, 1, 15}));
    // A row both added and removed before the save must leave no trace.
    copy.rows.remove(duplicate(copy.rows, own[0]));
    copy.rows.put(own[1].set(bbk_datum, {2027, 6, 15})); // onto the next one, which goes
    copy.rows.remove(own[2].id());
    // The amount is entered on the March advance after that was moved to June in the copy. It has
    // to follow its row, not its date.
    table(company).where(advances() && bba_datum == QDate(2027, 3, 15)).update({{bba_castka, Money::crowns(7)}});

    company = save(company, copy);
    EXPECT_EQ(dates(company, advances(), 4), "15.12.26 15.1.27 15.6.27 15.9.27");
    EXPECT_EQ(dates(company, bba_castka != Money()), "15.6.27");
    // One row was added and one removed, so the number stays at 17.
    EXPECT_EQ(ownCalendar(company).count(), 17);

    // The copy was made for the year from July. With another start its edits no longer apply, and
    // the plain dates of the April year come out.
    company = save(company.set(bbf_danrok, QDate(2026, 4, 1)), copy);
    EXPECT_EQ(dates(company, advances(), 2), "15.9.26 15.12.26");
}

TEST_F(Calendar, AMissingRowIsNamedAndNothingIsStored) {
    Row person = add(Kind::person);
    // The type is changed by hand on this row. The last check shows that the row is still
    // recognised, gets its new date and keeps that type.
    table(person).where(bba_druh == "ZP" && bba_per == "R" && bba_datum == QDate(2026, 5, 4)).update({{bba_typ, "d"}});
    // The row is kept in memory so that it can be put back after the refused save.
    const Row lost = table(person).where(advances() && bba_datum == QDate(2026, 9, 15)).first().value();
    db.remove(lost);
    const Rows before = table(person).all();
    const SaveOutcome outcome = saveClient(db, person.set(bbf_danrok, QDate(2026, 7, 1)));
    EXPECT_FALSE(outcome.saved);
    EXPECT_THAT(outcome.message.toStdString(), HasSubstr("DP s termínem 15.09.2026"));
    // Table, own calendar and client are each compared, because a save that stopped halfway could
    // have changed just one of them.
    EXPECT_TRUE(table(person).all() == before);
    EXPECT_FALSE(ownCalendar(person).exists());
    EXPECT_EQ(db.get(bb_fyz, person.id())[bbf_danrok], QDate(2026, 1, 1));

    // A new id is enough: the row is found by its content. The draft already carries the July
    // start, set before the refused save, so it can be saved as it is.
    db.save(lost.copyAs(NewID(db, bb_plat)));
    EXPECT_EQ(dates(save(person), bba_druh == "ZP" && bba_typ == "d"), "8.10.26");
}

TEST_F(Calendar, ALockElsewhereStoresNothing) {
    const auto other = anotherStation();
    const Row client = newClient(station, Kind::person, {2026, 7, 1});
    // The two locks fail differently: with "BBK" taken saveClient throws, with "BBA" taken it
    // returns a message. Neither may leave a row behind.
    std::optional<Lock> theirs = JELOK(other->db, "BBK");
    EXPECT_THROW(saveClient(db, client), Error);
    theirs = JELOK(other->db, "BBA");
    EXPECT_THAT(saveClient(db, client).message.toStdString(), HasSubstr("generuje daňovou tabulku jiný uživatel"));
    EXPECT_FALSE(db.from(bb_fyz).exists() || ownCalendar(client).exists() || table(client).exists());
}

TEST_F(Calendar, TwoStationsSaveNewClientsAtOnce) {
    // Both stations are opened before either starts to save, so that the saves overlap.
    std::latch ready(2);
    const auto work = [&] {
        // Each thread makes its own station, and with it its own database connection.
        const auto own = anotherStation();
        // With a long patience a station waits for the other's lock instead of giving up, so all
        // eight saves have to succeed.
        own->db.setPatience(std::chrono::seconds(20));
        ready.arrive_and_wait();
        for (const int month : {1, 7, 1, 7})
            EXPECT_TRUE(saveClient(own->db, newClient(*own, Kind::person, {2026, month, 1})).saved);
    };
    std::thread second(work);
    work();
    second.join();
    // Counts the clients by the size of their tables. Four have a calendar year and four a
    // business year, so two sizes are right; a table written in part or twice would add a third.
    std::map<int, int> clientsBySize;
    for (const Row& client : db.from(bb_fyz).all())
        ++clientsBySize[table(client).count()];
    EXPECT_THAT(clientsBySize, ElementsAre(testing::Pair(testing::_, 4), testing::Pair(testing::_, 4)));
}

} // namespace
} // namespace merkana::clients
