/*
 * Checks the rules behind the lists of post on both engines and without windows: filter
 * conditions, bulk deletion, reports over a period and the sheet of letters to be posted. The
 * tests save small items whose subject names their role, run one rule and compare the subjects
 * that remain, joined in the order in which they come. Received and sent post share the helpers,
 * because a Twin names the matching columns of either table. A second station on the same data
 * holds locks, to show that an operation on many rows changes all of them or none.
 */
#include "data/registers.h"
#include "data/rights.h"
#include "forms/criteria.h"
#include "post/listing.h"
#include "post/postal_sheet.h"
#include "post/reports.h"
#include "station/counters.h"
#include "support/test_office.h"

namespace merkana::post {
namespace {

using testing::ElementsAre;

class ListRules : public OnBothEngines, public TestOffice {
protected:
    ListRules() : TestOffice(GetParam()) {
        station.periods.bot_od = march(2);
        station.periods.bot_do = march(5);
    }

    static QDate march(int day) { return {2026, 3, day}; }
    // Half past the hour given, so march(4, 23) is 23:30, late enough to tell a comparison of days
    // from one of times.
    static QDateTime march(int day, int hour) { return {march(day), {hour, 30}}; }

    Row item(const Twin& twin, const QString& subject) {
        return newRow(db, twin.table)->set(twin.vec, subject).set(twin.prac, "SPR").set(twin.ours.kind, "D");
    }
    Row letter(const QString& addressee, const QString& way = "pa") {
        return item(sentPost, addressee).set(bby_adr, addressee).set(bby_jakode, way).set(bby_odes, "Kancelář");
    }
    QString subjects(const Twin& twin, const Filter& filter = {}) {
        const auto all = db.from(twin.table).where(filter).values(twin.vec);
        return QStringList(all.begin(), all.end()).join(' ');
    }
    static QString column(const print::ReportData& data, const QString& name) {
        QStringList texts;
        for (const print::Record& row : data.rows)
            texts << displayText(*row.find(name));
        return texts.join(' ');
    }
    std::unique_ptr<Station> other = anotherStation();
};

TEST_P(ListRules, ConditionsCompareTextsLiterallyAndTimesByTheirDay) {
    db.save(item(receivedPost, "a").set(bbi_od, "Čermák").set(bbi_dm_tdr, march(4, 23)).set(bbi_vyriz, true));
    db.save(item(receivedPost, "b").set(bbi_od, "čermák 5%'").set(bbi_dm_tdr, march(5).startOfDay()));
    db.save(item(receivedPost, "c"));
    using enum Relation;
    // A case without a fifth value expects the same rows with and without regard to case. Empty
    // values count as unequal, as not beginning with a text and as earlier than a given day, which
    // is why c appears so often. The time of b is the very start of 5 March, so it is later than
    // the 4th but not earlier than the 5th.
    const struct {
        const AnyField& field;
        Relation relation;
        Value value;
        const char *ignoringCase, *respectingCase = ignoringCase;
    } cases[] = {{bbi_od, equal, " čermák ", "a", ""},
                 {bbi_od, unequal, "Čermák", "b c"},
                 {bbi_od, equal, "", "c"},
                 {bbi_od, begins, "Čer", "a b", "a"},
                 {bbi_od, beginsNot, "Čer", "c", "b c"},
                 {bbi_od, holds, "RMÁ", "a b"},
                 {bbi_od, holdsNot, "%'", "a c"},
                 {bbi_dm_tdr, equal, march(4, 8), "a"},
                 {bbi_dm_tdr, equal, QDateTime(), "c"},
                 {bbi_dm_tdr, unequal, march(4), "b c"},
                 {bbi_dm_tdr, later, march(4), "b"},
                 {bbi_dm_tdr, laterOrEqual, march(4), "a b"},
                 {bbi_dm_tdr, earlier, march(5), "a c"},
                 {bbi_dm_tdr, earlierOrEqual, march(4), "a c"},
                 {bbi_vyriz, equal, "ANO", "a"},
                 {bbi_vyriz, unequal, true, "b c"},
                 {id_bbi, equal, "I-002", "b"},
                 {id_bbi, equal, "I-", ""}};
    for (const auto& each : cases) {
        const Criterion made = criterion({"pole", each.field}, each.relation, each.value);
        SCOPED_TRACE(made.text.toStdString());
        EXPECT_EQ(subjects(receivedPost, filterOf({made}, Qt::CaseInsensitive)), each.ignoringCase);
        EXPECT_EQ(subjects(receivedPost, filterOf({made}, Qt::CaseSensitive)), each.respectingCase);
    }
}

TEST_P(ListRules, DeletingOlderItemsIsWholeAndSparesTheUndatedTheQueuedAndColleagues) {
    // At 9:30 on the day of the limit, which is at 10:30. It is deleted all the same, so deletion
    // goes by the time and not by the day, unlike the conditions of a list.
    const Row earlier = db.save(item(receivedPost, "earlier").set(bbi_dm_tdr, march(4, 9)));
    db.save(item(receivedPost, "old").set(bbi_dm_tdr, march(1, 9)));
    const Row limit = db.save(item(receivedPost, "limit").set(bbi_dm_tdr, march(4, 10)));
    db.save(item(receivedPost, "undated"));
    {
        // One locked row is enough to stop the whole deletion, so even old, which nobody holds,
        // must still be there.
        const Lock held = other->db.lock(bb_pospi, earlier.id());
        EXPECT_THROW(deleteOlder(station, db.from(bb_pospi), limit), Error);
        EXPECT_EQ(subjects(receivedPost), "earlier old limit undated");
    }
    deleteOlder(station, db.from(bb_pospi), limit);
    EXPECT_EQ(subjects(receivedPost), "limit undated");

    logInAs("NOV", {bur_py_ss, bur_py_od});
    db.save(letter("paper").set(bby_datvyt, march(1)).set(bby_prac, "NOV"));
    // Has the same date and owner as paper, which is deleted. It stays because it is a data
    // message that has not gone out yet.
    db.save(letter("queued", "ds").set(bby_datvyt, march(1)).set(bby_prac, "NOV"));
    db.save(letter("colleague").set(bby_datvyt, march(1)));
    deleteOlder(station, db.from(bb_posvy), db.save(letter("limit").set(bby_datvyt, march(2)).set(bby_prac, "NOV")));
    EXPECT_EQ(subjects(sentPost), "queued colleague limit");
}

TEST_P(ListRules, ReportsTakeBothEndsOfThePeriodAndOrderEachHalfByDate) {
    const auto add = [&](const Twin& t, const QString& subject, QDate day, const QString& code) {
        clock.set(clock.now().addSecs(1));
        // The client's id is the length of the code, so AB belongs to client 2 and ABC to client
        // 3. ABC also begins with AB, which shows that codes are compared whole.
        Row row = item(t, subject).set(t.drupo, code).set(t.kauza, code).set(t.kliid, Id(code.size()));
        return db.save(row.set(t.isSent() ? bby_datode : bbi_datpri, day));
    };
    const Row last = add(receivedPost, "last", march(5), "AB");
    add(sentPost, "sent", march(3), "AB");
    add(receivedPost, "first", march(2), "AB");
    add(receivedPost, "late", march(6), "AB");
    add(sentPost, "unsent", {}, "AB");
    db.save(add(receivedPost, "client's", march(3), "ABC").set(bbi_voladr, "K"));

    EXPECT_EQ(column(sel_pp(station), "bbi_vec"), "first client's last");
    EXPECT_EQ(column(sel_pkl(station, last), "vec"), "first last sent");
    EXPECT_EQ(column(sel_pdr(station, "AB"), "pxo"), "PRI PRI ODE");
    // Takes the database and not the station, so the period does not apply: late, of 6 March,
    // comes in, and unsent, without a date, stands before sent.
    EXPECT_EQ(column(sel_pka(db, "AB"), "vec"), "first last late unsent sent");
    // Runs from the latest date to the earliest, 5, 3 and 2 March, and leaves out the item
    // received for a client.
    EXPECT_EQ(column(sel_podin(station), "PID"), "I-1 Y-1 I-2");
    station.periods.bot_od = {};
    EXPECT_EQ(column(sel_po(station), "bby_vec"), "sent");
}

TEST(Journal, TakesTheSerialOutOfAReferenceNumber) {
    // Each case holds the number, the office's prefix and the expected serial. Without a slash,
    // 1234567 is cut to six digits and A-1 falls back on the item's id, 42.
    const char* cases[][3] = {
        {"ABC-123/2025", "ABC", "123"}, {"123/2025", "", "123"}, {"1234567", "", "123456"},       {"A-1", "", "42"},
        {"ABC-12/X-5/2025", "", "12"},  {"1/2-3", "", ""},       {"DK-CZ-12/2026", "DK-CZ", "12"}};
    for (const auto& [number, office, serial] : cases)
        EXPECT_EQ(serialOf(Row(bb_pospi, Id(42)).set(bbi_cj, number), office), serial) << number;
}

TEST_P(ListRules, TheSheetDatesAllItsLettersOrNoneAndNeverADataMessage) {
    // Puts the way pa on the sheet. The letter sent by xx has no such row and stays off.
    db.save(newRow(db, bb_z3p)->set(bbg_znazev, "pa").set(bbg_podarc, true));
    const Row held = db.save(letter("Chalupa").set(bby_o_psc, "60200").set(bby_o_obec, "Brno"));
    db.save(
        letter("Hora").set(bby_o_uli, "Údolní").set(bby_o_cipo, "1").set(bby_o_psc, "60200").set(bby_o_obec, "Brno"));
    db.save(letter("By hand", "xx"));
    db.save(letter("Colleague's").set(bby_prac, "NOV"));
    const Row message = db.save(letter("Úřad", "ds").set(bby_datode, march(9)).set(bby_dm_tod, march(9, 14)));
    db.save(letter("Long ago").set(bby_datode, march(8)));

    PostalSheet sheet(station, "SPR", std::nullopt);
    EXPECT_THAT(sheet.others(), ElementsAre(message));
    sheet.putOn(message.id());
    const print::ReportData data = sheet.reportData(station.config, march(11));
    EXPECT_EQ(column(data, "bby_adr"), "Hora Chalupa Úřad");
    EXPECT_EQ(displayText(*data.parameters.find("pacy_tisodes")), "Kancelář, Údolní 1, 602 00  Brno");

    const Filter posted = bby_datode == march(11) && bby_dm_tod == march(11).startOfDay();
    {
        // A single letter locked elsewhere must leave the whole sheet undated, Hora included.
        const Lock lock = other->db.lock(bb_posvy, held.id());
        EXPECT_THROW(sheet.setPosted(db, march(11)), Error);
        EXPECT_EQ(subjects(sentPost, posted), "");
    }
    sheet.setPosted(db, march(11));
    EXPECT_EQ(subjects(sentPost, posted), "Chalupa Hora");
    // An empty date takes the posting back. The data message was on the sheet too, yet keeps its
    // own date and time throughout.
    sheet.setPosted(db, {});
    EXPECT_EQ(db.get(bb_posvy, held.id()), held);
    EXPECT_EQ(db.get(bb_posvy, message.id()), message);
}

ON_BOTH_ENGINES(ListRules);

} // namespace
} // namespace merkana::post
