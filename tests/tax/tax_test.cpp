/*
 * Checks the tax rules at three levels: the texts and month counts read from codes, the due dates
 * planned for a business year, and the rows of a client's tax table. The first two need no office
 * and compare plain values. The calendar test stores one row in a new office and counts what
 * calendarOf() returns, while the correction test builds its rows in memory and derives each from
 * the one before.
 */
#include "data/clients.h"
#include "data/tax.h"
#include "station/counters.h"
#include "support/test_office.h"
#include "tax/business_year.h"
#include "tax/codes.h"
#include "tax/table_rows.h"

namespace merkana::tax {
namespace {

TEST(Codes, ReadAsWordsAndPeriods) {
    EXPECT_EQ(BPE_PREK("Q "), "čtvrtletně");
    EXPECT_EQ(BPE_PREK("QP") + BPE_PREK("m") + BPA_PREK(" "), "");
    EXPECT_TRUE(servesPeriodicity("QP", "P"));
    EXPECT_FALSE(servesPeriodicity("Q", "P") || servesPeriodicity("Q", ""));

    // The term is the period before the given day: 26 January 2026 gives the last quarter of 2025,
    // and 25 March 2024 gives February with its leap day. A code without a period gives the blank
    // date mask.
    EXPECT_EQ(PER_TERM("q", {2026, 1, 26}), "01.10.25 - 31.12.25");
    EXPECT_EQ(PER_TERM("M", {2024, 3, 25}), "01.02.24 - 29.02.24");
    EXPECT_EQ(PER_TERM("N", {2024, 3, 25}), "  .  .   -   .  .  ");

    // A month that has only begun counts whole: 1 January to 29 March is 3, and July 2025 to
    // December 2026 is 6 + 12 = 18.
    EXPECT_EQ(DEDARO_MES({2025, 1, 31}, {2025, 3, 29}), 3);
    EXPECT_EQ(DEDARO_MES({2025, 7, 1}, {2026, 12, 31}), 18);
    EXPECT_EQ(DEDARO_MES({2025, 7, 1}, {2025, 6, 30}) + DEDARO_MES({}, {2025, 6, 30}), 0);
}

QString listed(const std::vector<QDate>& dates) {
    QStringList texts;
    for (const QDate date : dates)
        texts << date.toString("d.M.yy");
    return texts.join(' ');
}

// Each case lists six dates for the ended year, six for the next and then the advances. A date
// that falls on a weekend moves to the next working day: 15 June 2025 is a Sunday, hence 16.6.25.
// With "A" in place of "N" the next year's dates come three months later, 30.6.26 instead of
// 31.3.26, while those of the ended year stay.
TEST(BusinessYear, PlansReturnsOverviewsAndAdvances) {
    const struct {
        Schedule schedule;
        QString endedYear, nextYear, advances;
    } cases[] = {
        {DHOK_GO({2024, 12, 31}, 12, "N"), "31.3.25 30.4.25 8.4.25 30.6.25 31.7.25 8.7.25",
         "31.3.26 30.4.26 8.4.26 30.6.26 30.7.26 8.7.26",
         "16.6.25 15.9.25 15.12.25 16.3.26 15.6.26 15.9.26 15.12.26 15.3.27 15.6.27"},
        {DHOK_GO({2024, 12, 31}, 12, "A"), "31.3.25 30.4.25 8.4.25 30.6.25 31.7.25 8.7.25",
         "30.6.26 30.7.26 8.7.26 30.9.26 30.10.26 8.10.26",
         "16.6.25 15.9.25 15.12.25 16.3.26 15.6.26 15.9.26 15.12.26 15.3.27 15.6.27"},
        {DHOK_GO({2025, 6, 30}, 12, "N"), "30.9.25 31.10.25 8.10.25 31.12.25 2.2.26 8.1.26",
         "30.9.26 30.10.26 8.10.26 30.12.26 1.2.27 7.1.27",
         "15.12.25 16.3.26 15.6.26 15.9.26 15.12.26 15.3.27 15.6.27 15.9.27 15.12.27"},
        {DHOK_GO({2024, 12, 31}, 6, "N"), "31.3.25 30.4.25 8.4.25 30.6.25 31.7.25 8.7.25",
         "31.7.25 1.9.25 8.8.25 31.10.25 1.12.25 10.11.25",
         "16.6.25 15.10.25 15.1.26 15.4.26 15.7.26 15.10.26 15.1.27 15.4.27 15.7.27"},
        // No advance passes the limit, and yet the next year is planned.
        {DHOK_GO({2024, 12, 31}, 24, "A"), "31.3.25 30.4.25 8.4.25 30.6.25 31.7.25 8.7.25",
         "30.6.27 30.7.27 8.7.27 30.9.27 1.11.27 8.10.27",
         "16.6.25 15.9.25 15.12.25 16.3.26 15.6.26 15.9.26 15.12.26 15.3.27 15.6.27"},
    };
    for (const auto& [s, endedYear, nextYear, advances] : cases) {
        EXPECT_EQ(listed({s.hr_r1, s.hr_s1, s.hr_z1, s.hr_r3, s.hr_s2, s.hr_z2}), endedYear);
        EXPECT_EQ(listed({s.hr_r5, s.hr_s3, s.hr_z3, s.hr_r7, s.hr_s4, s.hr_z4}), nextYear);
        EXPECT_EQ(listed({s.hr_dp.begin(), s.hr_dp.end()}), advances);
    }
}

TEST(TaxTable, TakesTheCalendarRowsThatFitTheClient) {
    TestOffice office;
    office.db.save(newRow(office.db, bb_dkal)->set(bbk_idbbf, Id(5)).set(bbk_druh, "DP").set(bbk_datum, {2020, 9, 30}));
    const auto rowsIn = [&](int year, const QString& kind, int firstMonth) {
        // The client exists only in memory. Its id 5 is what ties it to the calendar row saved
        // above.
        Row client(bb_fyz, Id(5));
        client.set(bbf_typkli, kind).set(bbf_danrok, {2027, firstMonth, 1}).set(bbf_darome, 12);
        return std::ranges::count(calendarOf(office.db, client), year,
                                  [](const Row& row) { return row[bbk_datum].year(); });
    };
    EXPECT_EQ(rowsIn(2026, "F", 1), 54);
    EXPECT_EQ(rowsIn(2026, "P", 1), 26) << "a company pays no insurance";
    // Counts cannot be negative, so a sum of zero proves that each of the three is zero.
    EXPECT_EQ(rowsIn(2025, "F", 1) + rowsIn(2020, "F", 1) + rowsIn(2026, "F", 7), 0);
    EXPECT_EQ(rowsIn(2027, "F", 7), 42) << "neither income tax nor overviews";
    EXPECT_EQ(rowsIn(2027, "P", 7), 18);
    EXPECT_EQ(rowsIn(2020, "P", 7), 1) << "his own row";
}

TEST(TaxTable, CorrectsOnlyRegularReturnsAndTheirPayments) {
    Row due(bb_dkal);
    due.set(bbk_druh, "DP").set(bbk_per, "R").set(bbk_typ, "p").set(bbk_dr_zac, {2025, 1, 1});
    const Row balance = tableRow(Id(1), Id(5), due);
    // The period is changed in `due` itself, which is why the balance has to be built first, while
    // it still reads "R".
    const Row advance = tableRow(Id(2), Id(5), due.set(bbk_per, "QP"));
    EXPECT_EQ(balance[bba_pozn], "Doplatek");
    EXPECT_EQ(advance[bba_pozn], "");
    EXPECT_TRUE(mayBeCorrected(balance));
    EXPECT_FALSE(mayBeCorrected(advance) || isCorrection(balance));

    // The correction takes the client from the balance and adds D to its type, but leaves the date
    // in bba_dr_zac empty. It cannot be corrected again.
    const Row correction = correctionOf(Id(3), balance, Correction::supplementary);
    EXPECT_EQ(correction[bba_typ] + ' ' + correction[bba_pozn], "pD dodatečné");
    EXPECT_EQ(correction[bba_idkli], Id(5));
    EXPECT_EQ(correction[bba_dr_zac], QDate());
    EXPECT_TRUE(isCorrection(correction));
    EXPECT_FALSE(mayBeCorrected(correction));
}

} // namespace
} // namespace merkana::tax
