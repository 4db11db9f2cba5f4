/*
 * Checks what a newly made database holds and how it takes its first rows. The cases of
 * NewDatabase get their engine as a parameter, while the others work in a TestOffice with its
 * defaults. Some save and delete rows through the office's database, others only read the rows,
 * folders and rights that are there from the start. The calendar cases need no office, since they
 * compute the due dates of a year and compare them as short texts.
 */
#include "data/filing.h"
#include "data/general_calendar.h"
#include "data/messaging.h"
#include "data/registers.h"
#include "data/schema.h"
#include "data/shell.h"
#include "data/tax.h"
#include "station/counters.h"
#include "support/test_office.h"

namespace merkana {
namespace {

using testing::ElementsAre;

using NewDatabase = OnBothEngines;
ON_BOTH_ENGINES(NewDatabase);

TEST_P(NewDatabase, EveryCountedTableTakesARowUnderItsNextId) {
    TestOffice office(GetParam());
    for (const Table* table : schema.tables()) {
        if (table->alias().isEmpty())
            continue;
        const auto row = newRow(office.db, *table);
        ASSERT_TRUE(row) << qPrintable(table->name());
        const Row saved = office.db.save(*row);
        // The new row must also be the last one, so a counter that started below the ids of the
        // initial rows would fail here.
        EXPECT_EQ(office.db.from(*table).last(), saved) << qPrintable(table->name());
    }
}

TEST_P(NewDatabase, IsMadeOnceByStationsThatStartTogether) {
    const ScratchFolder folder(GetParam());
    const FixedClock clock(QDate(2026, 3, 10).startOfDay());
    // A list builds each process in place and never moves it. All three are started before the
    // first result is asked for, so that they compete to make the same database.
    std::list<ChildProcess> starters;
    for (int i = 0; i < 3; ++i)
        starters.emplace_back([&](const auto&) { const Station station(folder, clock); });
    for (ChildProcess& starter : starters)
        EXPECT_TRUE(starter.succeeded());

    Station station(folder, clock);
    EXPECT_EQ(station.db.from(bb_cfg).ids(), std::vector{officeId});
    // If two of the starters had both filled the tables, there would be a second id above or more
    // than 13 * 54 = 702 rows here.
    EXPECT_EQ(station.db.from(bb_dkal).count(), 13 * 54);
}

TEST(NewOffice, CanWorkAtOnce) {
    TestOffice office;
    const Configuration& config = office.station.config;
    EXPECT_TRUE(mer_verso(office.db).fits);
    for (const QString& folder : {config.bbcdsulo, config.bbccezal, config.bbcceexp})
        EXPECT_TRUE(folder.startsWith(office.folder.path()) && QFileInfo(folder).isDir()) << qPrintable(folder);
    for (const AreaRights& area : rightsGrid())
        EXPECT_TRUE(office.station.rights.all(area.area, Act::list)) << qPrintable(area.code);
    EXPECT_EQ(office.station.rights.rip_pd_ps, 3);
    EXPECT_EQ(office.db.get(bb_z3p, dataBoxWayId)[bbg_znazev], "ds");
    EXPECT_THAT(office.db.from(pd_net).values(pdx_ali), ElementsAre("BPI", "BPB", "BPY", "BPK"));
    EXPECT_EQ(office.db.from(bb_mimes).where(mim_ext == "PDF").first().value()[mim_typ], "application/pdf");
}

TEST(NewOffice, HasItsPaymentTemplatesUnderTheirIdsAndAllTextsWithinTheirWidths) {
    TestOffice office;
    // The type of the list comes from the first pair, so the others can do with bare braces.
    for (const auto& [id, prefix] : {std::pair(1, 705), {6, 721}, {9, 7755}, {12, 748}}) {
        const Row payment = office.db.get(bb_texty, Id(id));
        EXPECT_EQ(payment[bbt_predf], prefix);
        EXPECT_EQ(payment[bbt_text5].mid(5, 4), "1148");
    }
    EXPECT_EQ(office.db.get(bb_texty, Id(6))[bbt_predp], 7704);
    EXPECT_EQ(office.db.from(bb_texty).where(bbt_typ == "daň").last().value().id(), Id(18));
    for (const Row& row : office.db.from(bb_texty).all())
        for (const TextField* field : {&bbt_text1, &bbt_text2, &bbt_text3, &bbt_text4, &bbt_text5, &bbt_subj})
            EXPECT_LE(row[*field].size(), field->width()) << qPrintable(row[*field]);
}

TEST(Queue, TakesAnItemAgainAfterItsRowWasDeleted) {
    TestOffice office;
    // The id is given rather than drawn from a counter. As the row is const, each save offers the
    // same unsaved row: it succeeds again once the stored one is deleted, and fails while one
    // stands.
    const Row queued(bp_dsvy, Id(7));
    office.db.remove(office.db.save(queued));
    office.db.save(queued);
    EXPECT_EQ(failureOf([&] { office.db.save(queued); }), ErrorCode::notUnique);
}

/// "1.4. d 2025" for each row of a tax in a year: date, type, and the month or the year concerned.
QStringList dueDates(int year, const QString& tax) {
    QStringList lines;
    for (const Row& row : generalCalendar(year, year)) {
        // A row without a month shows the year of bbk_dr_kon instead, which can differ from the
        // year of the due date, as in "1.4. d 2025" for 2026.
        const QString period = row[bbk_obdobi].isEmpty() ? row[bbk_dr_kon].toString("yyyy") : row[bbk_obdobi];
        if (row[bbk_druh] == tax)
            lines << row[bbk_datum].toString("d.M. ") + row[bbk_typ] + ' ' + period;
    }
    return lines;
}

TEST(GeneralCalendar, MovesDatesToWorkingDaysButKeepsWhatTheyConcern) {
    // 15 March 2026 is a Sunday, so that date moves to the 16th.
    EXPECT_THAT(dueDates(2026, "DP"), ElementsAre("16.3. p 2026", "1.4. d 2025", "1.4. p 2025", "15.6. p 2026",
                                                  "1.7. d 2025", "1.7. p 2025", "15.9. p 2026", "15.12. p 2026"));
    EXPECT_THAT(dueDates(2026, "DPH").first(3), ElementsAre("26.1. k 2025", "25.2. k 2026", "25.3. k 2026"));
    // 1 May 2026 is a holiday on a Friday, hence Monday the 4th. 31 May is a Sunday, so the date
    // moves into June but still concerns month 5. Months of one digit are padded with a space.
    EXPECT_THAT(dueDates(2026, "SP").mid(3, 3), ElementsAre("30.4. p  4.2026", "4.5. k 2025", "1.6. p  5.2026"));
    EXPECT_EQ(dueDates(2026, "ZP").first(), "8.1. p 12.2025");
    EXPECT_THAT(dueDates(2026, "ZP").mid(4, 2), ElementsAre("4.5. k 2025", "11.5. p  4.2026"));
    // 30 April 2028 is a Sunday and 1 May a holiday, so two different duties meet on 2 May.
    EXPECT_THAT(dueDates(2028, "SP").mid(3, 2), ElementsAre("2.5. p  4.2028", "2.5. k 2027"));
}

} // namespace
} // namespace merkana
