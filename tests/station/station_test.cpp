/*
 * Tests what a station knows once it is set up: the user's combined rights, the decoded settings,
 * the version of the data, reporting periods and working time. Most tests write rows straight into
 * the office's database, let the station or a free function read them, and compare the result.
 * Rights and settings are held in memory, so a change in the database takes effect after logIn or
 * bbc_nap is called, and several tests rely on that gap.
 */
#include "data/databox.h"
#include "data/journal.h"
#include "data/rights.h"
#include "data/shell.h"
#include "station/counters.h"
#include "station/work_time.h"
#include "support/test_office.h"

namespace merkana {
namespace {

TEST(Rights, AreTheMostOfAllRolesThatStillExist) {
    TestOffice office;
    const auto role = [&] { return newRow(office.db, bu_role).value(); };
    const Row reader = office.db.save(role().set(bur_pi_os, true).set(bur_pd_ps, 3).set(bur_dr_os, true));
    const Row writer = office.db.save(role().set(bur_pi_sk, true).set(bur_pd_ps, 2).set(bur_pd_li, true));

    Rights rights = rip_set(office.db, {reader.id(), writer.id()});
    // The roles add up: the list right over own records comes from the reader and the card right
    // over all records from the writer. For the number bur_pd_ps the higher value counts, 3
    // against 2.
    EXPECT_TRUE(rights.own(Area::pi, Act::list) && rights.all(Area::pi, Act::card) && rights.rip_pd_li);
    EXPECT_FALSE(rights.all(Area::pi, Act::list) || rights.any(Area::pi, Act::remove) || rights.rip_pd_pr);
    EXPECT_FALSE(rights.any(Area::dr, Act::list)) << "kinds of post have no owner";
    EXPECT_EQ(rights.rip_pd_ps, 3);
    EXPECT_EQ(rights.rip_fy_ds, 1) << "a role's 0 forbids";

    office.db.remove(reader);
    // The removed role's id is still passed in but adds nothing, so the number falls to the
    // writer's 2.
    rights = rip_set(office.db, {reader.id(), writer.id()});
    EXPECT_FALSE(rights.any(Area::pi, Act::list));
    EXPECT_EQ(rights.rip_pd_ps, 2);
    EXPECT_FALSE(rip_set(office.db, Id(99)).any(Area::pi, Act::card));
}

TEST(Rights, TheGridIsInTheOrderOfTheAreasAndFindsEveryField) {
    int rights = 0;
    for (const AreaRights& line : rightsGrid()) {
        // Compares addresses, so the lookup must return the very line of the grid and not an equal
        // one.
        EXPECT_EQ(&rightsOf(line.area), &line);
        // An area without a certain right has a null pointer there and adds nothing to the sum.
        // The total has to be changed here whenever a right is added to the grid.
        for (const Act act : everyAct)
            rights += bool(line.own(act)) + bool(line.all(act));
    }
    EXPECT_EQ(rights, 121);
    EXPECT_EQ(rightsOf(Area::hi).own(Act::remove), &bur_hi_od);
}

TEST(Station, KnowsItsUserAndKeepsHisRightsUntilTheNextLogin) {
    TestOffice office;
    Station& station = office.station;
    Row user = office.logInAs("NOV", {bur_fy_ok, bur_fy_sd});
    EXPECT_TRUE(station.may(Area::fy, Act::card, "NOV"));
    // The owner's short name must match exactly, case included. The right to remove covers all
    // records, so there the owner makes no difference.
    EXPECT_FALSE(station.may(Area::fy, Act::card, "nov"));
    EXPECT_TRUE(station.may(Area::fy, Act::remove, "SPR"));
    EXPECT_FALSE(station.may(Area::fy, Act::insert, "NOV"));

    // The assignments are gone from the database, but refreshUser takes over just the names. The
    // rights stay as they were until logIn reads them again.
    office.db.from(r_ur).remove();
    station.refreshUser(user.set(bbu_prijm, "Novák").set(bbu_jmeno, "Jan").set(bbu_titul, "Ing."));
    EXPECT_EQ(station.user.dik_odes, "Novák Jan Ing.");
    // The stamp on a saved row carries the name without the title.
    EXPECT_EQ(office.db.save(user)[bb_uzi.stamps()->zme.jm], "Novák Jan");
    EXPECT_TRUE(station.may(Area::fy, Act::card, "NOV"));
    station.logIn(user);
    EXPECT_FALSE(station.may(Area::fy, Act::card, "NOV"));
}

TEST(Configuration, DecodesTheSettingsAndPutsTheDefaultBoxFirst) {
    TestOffice office;
    const Configuration& config = office.station.config;
    // With no box stored an empty one is returned, so callers need no check beforehand.
    EXPECT_EQ(config.defaultBox().boxId, "");
    // The codes don't all read alike: "a" turns bbccj_gn on but bbcrychle off, and an empty
    // bbc_edisp counts as on.
    office.db.from(bb_cfg).update({{bbc_cj_gn, "a"}, {bbc_rychle, "a"}, {bbc_edifu, "načtením"}, {bbc_edisp, ""}});
    const auto addBox = [&](const QString& owner, const QString& boxId, bool isDefault) {
        office.db.save(newRow(office.db, bb_das)->set(bds_ali, owner).set(bds_ds_id, boxId).set(bds_defa, isDefault));
    };
    // This box belongs to another owner, so it is left out although it is marked as default. Of
    // the two others the default one wins, even though it was added last.
    addBox("bbf", "klient1", true);
    addBox("bbc", "prvni11", false);
    addBox("bbc", "druha22", true);

    office.station.bbc_nap();
    EXPECT_TRUE(config.bbccj_gn && config.bbcedisp);
    EXPECT_FALSE(config.bbcrychle || config.bbcedifu);
    EXPECT_EQ(config.mer_ds.size(), 2);
    EXPECT_EQ(config.defaultBox().boxId, "druha22");
}

TEST(Configuration, APasswordUnderAnotherKeyReadsAsNotSet) {
    TestOffice office;
    office.db.from(bb_cfg).update({{bbc_im_pas, office.station.secrets.protect("tajné")}});
    office.station.bbc_nap();
    EXPECT_EQ(office.station.config.bbcim_pas, "tajné");
    EXPECT_FALSE(office.station.config.hasUnreadablePassword);

    // The next station has to work with a different key and can't read the stored password. It
    // gets an empty one, and the flag tells this apart from a password that was not set.
    QFile::remove(office.folder.keyFile());
    const auto other = office.anotherStation();
    EXPECT_EQ(other->config.bbcim_pas, "");
    EXPECT_TRUE(other->config.hasUnreadablePassword);
}

TEST(DataVersion, MustOccurInOursAndComeFromAKnownStructure) {
    TestOffice office;
    // The empty version needs its own refusal, because an empty text occurs in every text.
    for (const auto& [version, fits] : {std::pair("2025", true), {"2024.00", false}, {"", false}}) {
        office.db.from(bb_cfg).update({{bbc_verdat, version}});
        EXPECT_EQ(mer_verso(office.db).fits, fits) << version;
        EXPECT_EQ(mer_verso(office.db).text, version);
    }

    const Schema old{};
    const Table oldSettings(old, "bb_cfg", "id_bbc", {});
    const TextField oldVersion(oldSettings, "bbc_verdat");
    const DataFolder backup{office.folder.inside("old")};
    Database::createIfMissing(backup, old, office.clock, [](Database&) {});
    Database oldData(backup, office.clock);
    // The old structure is not among the known ones, so the data is refused and the version is
    // given as unknown.
    EXPECT_FALSE(mer_verso(oldData).fits);
    EXPECT_EQ(mer_verso(oldData).text, "neznámá");
}

TEST(Periods, AreLastMonthAndFromThursdayOnNextWeek) {
    // 15 January 2025 is a Wednesday, so the week is still the current one, from Monday the 13th.
    // A day later it is the next week, which ends on Sunday the 26th. The month is the previous
    // one in both cases, here December of the year before.
    const Periods wednesday = MER_MIM(QDate(2025, 1, 15));
    EXPECT_EQ(wednesday.bot_od, QDate(2024, 12, 1));
    EXPECT_EQ(wednesday.bot_exdo, QDate(2024, 12, 31));
    EXPECT_EQ(wednesday.bot_pod, QDate(2025, 1, 13));
    EXPECT_EQ(MER_MIM(QDate(2025, 1, 16)).bot_pdo, QDate(2025, 1, 26));
    // The previous month has its own length, 29 days in a leap year, although the date is the
    // 31st.
    EXPECT_EQ(MER_MIM(QDate(2024, 3, 31)).bot_do, QDate(2024, 2, 29));
}

TEST(WorkTime, GoesOnWhereTheUsersLatestEntryEnds) {
    TestOffice office;
    const auto at = [](int day, int hour) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)); };
    for (const auto& [user, end] : {std::pair(1, at(9, 16)), {1, at(6, 14)}, {1, at(6, 11)}, {2, at(9, 18)}})
        office.db.save(newRow(office.db, bb_stopy)->set(bbs_idbbu, Id(user)).set(bbs_ukon, end));
    // User 2 has a later entry at 18:00, which must not count for user 1.
    EXPECT_EQ(DIK_UKON(office.station), at(9, 16));
    // With a date, only that day's entries count, and the later of the two wins. A day without
    // entries gives the current time.
    EXPECT_EQ(DIK_UKON(office.station, QDate(2026, 3, 6)), at(6, 14));
    EXPECT_EQ(DIK_UKON(office.station, QDate(2026, 3, 8)), office.clock.now());

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds are dropped, not rounded, and
    // the text is padded on the left. In the same way 3599 gives 0:59.
    EXPECT_EQ(SEC2HOUR(3725), "         1:02");
    EXPECT_EQ(SEC2HOUR(3599).trimmed(), "0:59");
    EXPECT_EQ(SEC2HOUR(0), "-");
}

} // namespace
} // namespace merkana
