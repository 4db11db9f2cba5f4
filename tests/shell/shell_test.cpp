/*
 * Tests the main window and what surrounds it: login, daily work, settings, docking panels, date
 * picker, backup and restore. The Shell fixture stops the clock on 13 January 2026, and the tests
 * move it on when they need a new day or month. Window tests click and type and then compare
 * messages, the loaded station.config and the database. Tax years, the month sheet and letter
 * wrapping are called directly, without windows. Backups extends Shell and runs on both database
 * engines.
 */
#include "base/files.h"
#include "data/clients.h"
#include "data/filing.h"
#include "data/post.h"
#include "data/rights.h"
#include "data/shell.h"
#include "forms/catalogue/rights.h"
#include "forms/catalogue/shell.h"
#include "shell/backup.h"
#include "shell/daily_work.h"
#include "shell/letter_text.h"
#include "shell/month_sheet.h"
#include "shell/start_up.h"
#include "shell/ui/windows.h"
#include "station/counters.h"
#include "support/window_test.h"

namespace merkana::shell {
namespace {

using testing::ElementsAre;

class Shell : public WindowTest {
protected:
    explicit Shell(EngineKind engine = EngineKind::sqlite) : WindowTest(engine) {
        addAllWindows(desk.o_startform);
        clock.set(QDateTime({2026, 1, 13}, {9, 30})); // no upgrade notice in January
    }

    void start() {
        // The outcome is stored when startProgram returns, so an empty value means that the start
        // is still under way, for instance waiting at the login.
        run([this] { started = startProgram(desk); });
    }

    std::optional<bool> started;
};

TEST_F(Shell, LoginRefusesThreeWaysAndThenLetsTheUserIn) {
    db.save(addUser("NOV", {bur_pi_os}).set(bbu_heslo, hashPassword("tajné#")));
    db.save(addUser("OLD").set(bbu_noact, true));
    start();
    // Each attempt fails for its own reason: nov differs from NOV in case, x is the wrong
    // password, and OLD is deactivated. The line breaks move on to the password and confirm it.
    for (const char* attempt : {"nov\n\n", "NOV\nx\n", "OLD\n\n"}) {
        // A password left from the attempt before would be joined to the new one.
        fill("uzi_heslo", "");
        fill("uzi_pjmeno", attempt);
    }
    EXPECT_THAT(messages(), ElementsAre("Neznámé uživatelské jméno", "Neplatné heslo", "Uživatel byl deaktivován"));
    fill("uzi_pjmeno", "NOV\ttajné ");
    // The typed text is not yet the stored password tajné#; these two buttons supply what is
    // missing.
    click("Spekla");
    click("b2");
    press(Qt::ALT | Qt::Key_O);
    EXPECT_EQ(frontName(), "merkana");
    // The single right bur_pi_os opens But_POPI, while But_POVY and ButKlienti stay closed.
    EXPECT_TRUE(isEnabled("But_POPI") && isEnabled("ButDiar") && isEnabled("ButSprava"));
    EXPECT_FALSE(isEnabled("But_POVY") || isEnabled("ButKlienti"));
    EXPECT_EQ(liveInstances(db).size(), 1);

    press(Qt::ALT | Qt::Key_V);
    EXPECT_FALSE(isEnabled("ButUzi") || isEnabled("ButZaloh"));
    bringToFront("merkana");
    press(Qt::ALT | Qt::Key_C);
    EXPECT_TRUE(desk.isEnding());
    EXPECT_EQ(frontName(), "");
}

TEST_F(Shell, StartEndsOnCancelAndOnDataOfAnotherVersion) {
    // Without the start page the start complains about the help, and on 1 February it also shows
    // the upgrade notice. Both messages are expected before the login is cancelled.
    QFile::remove(joinPath(folder.helpFolder(), helpStartPage));
    clock.set(QDateTime({2026, 2, 1}, {9, 30}));
    start();
    press(Qt::Key_Escape);
    EXPECT_EQ(started, false);
    EXPECT_EQ(messages().filter(QRegularExpression("index.md|pro rok 2025")).size(), 2);

    // Data of another version stops the start before the login, so no window is left open and no
    // instance is registered.
    db.from(bb_cfg).update({{bbc_verdat, "2024.00"}});
    start();
    EXPECT_TRUE(messages().value(0).endsWith("Verze dat je 2024.00"));
    EXPECT_EQ(frontName(), "");
    EXPECT_EQ(db.from(bb_pers).count(), 0);
}

TEST_F(Shell, TheDailyWorkRunsAtStartAndOnANewDayAndTellsOfPostOnce) {
    // The year starts on 1 July 2023 and lasts 6 months, so the first run moves it to 1 January
    // 2024. A run advances one period even when the next is over too; the run on the following day
    // adds 12 months and reaches 1 January 2025.
    const Row client = db.save(newRow(db, bb_fyz)->set(bbf_danrok, QDate(2023, 7, 1)).set(bbf_darome, 6));
    db.save(newRow(db, bp_lipi)->set(lpi_prac, "SPR"));
    db.save(newRow(db, bb_posvy)->set(bby_prac, "SPR").set(bby_jakode, "ds").set(bby_dm_st, -2));
    open(form::merkana);
    QTimer& timer = *front().findChild<QTimer*>("TimGen");
    // The timer may already have fired while the window was opening. The work must not be run a
    // second time here, or the date would move twice.
    if (timer.isActive())
        tick("TimGen");
    // New post and the error report with state -2 are told in one message, not in two.
    EXPECT_THAT(
        messages(),
        ElementsAre(
            "V podatelně máte novou poštu, vyzvedněte si ji, prosím v nabídce Diář-Pošta k přijetí V podatelně máte zprávu o chybě"));
    EXPECT_EQ(db.get(bb_fyz, client.id())[bbf_danrok], QDate(2024, 1, 1));

    // A tick on the same day must not start the daily work again; after the date changes it does.
    tick("TimTim");
    EXPECT_FALSE(timer.isActive());
    clock.set(clock.now().addDays(1));
    tick("TimTim");
    if (timer.isActive())
        tick("TimGen");
    EXPECT_EQ(db.get(bb_fyz, client.id())[bbf_danrok], QDate(2025, 1, 1));
}

TEST_F(Shell, TheWatchersTimerFollowsTheUsersOwnCard) {
    open(form::merkana);
    const QTimer& timer = *front().findChild<QTimer*>("TimSli");
    open(form::uzi_kar, db.get(bb_uzi, station.user.dik_idbbu));
    click("bbu_slidit");
    fill("bbu_sliint", "15");
    click("ButUlozit");
    EXPECT_TRUE(timer.isActive());
    // The field holds minutes and the timer counts milliseconds: 15 becomes 900000.
    EXPECT_EQ(timer.interval(), 15 * 60'000);
    click("bbu_slidit");
    click("ButUlozit");
    EXPECT_FALSE(timer.isActive());
}

TEST(TaxYears, RollOverOnTheirDayUnlessLockedOrEmpty) {
    TestOffice office;
    const auto add = [&](QDate start, int months) {
        return office.db.save(newRow(office.db, bb_fyz)->set(bbf_danrok, start).set(bbf_darome, months)).id();
    };
    // 13 months after 31 January 2025 is February 2026, which has no 31st, so the new year starts
    // on the 28th, the very day of the run. The next client's year ends on 1 March 2026, one day
    // too late to roll over. The one without a date is skipped.
    add({2025, 1, 31}, 13);
    add({2025, 3, 1}, 12);
    add({}, 12);
    const auto other = office.anotherStation();
    // The lock belongs to another station, so this year stays as it was although it has run out;
    // the run passes over it without failing.
    const Lock lock = other->db.lock(bb_fyz, add({2025, 1, 1}, 12));
    GenDanrok(office.db, {2026, 2, 28});
    EXPECT_THAT(office.db.from(bb_fyz).values(bbf_danrok),
                ElementsAre(QDate(2026, 2, 28), QDate(2025, 3, 1), QDate(), QDate(2025, 1, 1)));
    // No row carries a changer's name, so the rollover doesn't pass for a user's edit.
    EXPECT_FALSE(office.db.from(bb_fyz).where(bb_fyz.stamps()->zme.jm != "").exists());
}

TEST_F(Shell, PanelsDockSideBySide) {
    open(form::merkana);
    const QRect main = front().frameGeometry();
    const auto docked = [&](Form<> panel) {
        open(panel);
        return front().frameGeometry();
    };
    const QRect post = docked(form::pos_menu);
    EXPECT_GT(post.left(), main.right());
    // Each further panel on the right is placed beyond the one before it, not over it.
    EXPECT_GT(docked(form::uap_menu).left(), post.right());
    EXPECT_LT(docked(form::sup_bubi).right(), main.left());
}

TEST_F(Shell, SettingsCorrectTheirNumbersAndKeepPasswordsProtected) {
    open(form::mer_cfg);
    fill("bbc_px_he", "tajné");
    // Numbers out of range are corrected on leaving the field, 0 to 99 and 50 to 35. A wrong
    // letter in bbc_rychle is not corrected but keeps the focus in the field.
    fill("bbc_pdgen", "0\t");
    fill("bbc_esbjm", "50\t");
    fill("bbc_rychle", "x\t");
    EXPECT_EQ(focusName(), "bbc_rychle");
    fill("bbc_rychle", "a");
    click("ButUlozit");
    EXPECT_EQ(station.config.bbcpdgen, 99);
    EXPECT_EQ(station.config.bbcesbjm, 35);
    EXPECT_EQ(station.config.bbcpxhe, "tajné");
    EXPECT_FALSE(readFile(DataFolder{folder.dataFolder()}.databaseFile()).contains("tajné"));

    fill("bbc_org_n", "dk");
    click("ButKonec"); // quick saving is on now
    EXPECT_EQ(station.config.bbcorg_n, "DK");
}

TEST_F(Shell, TheCounterIsLockedWhileItIsSetAndStornoDoesNotUndoIt) {
    const auto other = anotherStation();
    open(form::mer_cfg);
    // Opening the counter locks it, so that no other station draws a number while it is being
    // changed.
    click("klic_num");
    EXPECT_EQ(failureOf([&] { NewCJ(other->db, "D"); }), ErrorCode::counterInUse);
    fill("cfg_num", "-3");
    click("ButNastavit");
    EXPECT_THAT(messages(), ElementsAre("Číslo nesmí být záporné - jde o pořadové číslo dokumentu"));
    // This is the last number used, so the next one drawn is 42. It takes effect at ButNastavit,
    // and the later ButStorno does not bring the old value back.
    fill("cfg_num", "41");
    click("ButNastavit");
    click("ButStorno");
    EXPECT_EQ(frontName(), "mer_cfg");
    EXPECT_EQ(NewCJ(other->db, "D"), 42);
}

TEST_F(Shell, TheDatePickerSetsTheWorkingDateAndHelpOpensAtTheWindowsTopic) {
    open(form::mer_cfg);
    press(Qt::Key_F9);
    press(Qt::Key_End);
    focus("kal_cmes");
    press(Qt::Key_Down);
    focus("days");
    press(Qt::Key_Down);
    press(Qt::ALT | Qt::Key_O);
    EXPECT_EQ(station.mer_datum, QDate(2026, 4, 17));
    // The picker is closed by now, so F1 reaches the settings window below it and opens that
    // window's topic.
    press(Qt::Key_F1);
    EXPECT_TRUE(text("page").startsWith("Správa programu"));
}

TEST(MonthSheet, TurnsAtItsEdgesAndKeepsTheAnchorsDay) {
    MonthSheet sheet({2026, 1, 31}, {2026, 1, 1});
    // January 2026 begins on a Thursday, so row 0 starts on Monday 29 December 2025 and counts as
    // week 53. The week that holds 1 January is week 1, so row 1 is week 2. ISO numbering would
    // give 1 for row 0.
    EXPECT_EQ(sheet.weekOf(0), 53); // of the Monday's year
    EXPECT_EQ(sheet.weekOf(1), 2);
    sheet.showMonth(2026, 2);
    // February has no 31st, so the last day is selected, but the anchor's 31 is remembered and
    // comes back in March.
    EXPECT_EQ(sheet.dateOf(sheet.selected()), QDate(2026, 2, 28));
    sheet.showMonth(2026, 3);
    EXPECT_EQ(sheet.dateOf(sheet.selected()), QDate(2026, 3, 31));
    // One past the last cell. The March sheet runs from 23 February to 5 April, so this position
    // is 6 April and the sheet turns to that month.
    sheet.select(MonthSheet::cells);
    EXPECT_EQ(sheet.dateOf(sheet.selected()), QDate(2026, 4, 6));
    sheet.showMonth(2003, 1);
    // Counted from Monday 30 December 2002 this would be 25 December, but the sheet goes no
    // further back than 1 January 2003.
    sheet.select(-5);
    EXPECT_EQ(sheet.dateOf(sheet.selected()), QDate(2003, 1, 1));
}

TEST(LetterText, IsWrappedAtBlanksAndALongWordIsCut) {
    const QString word(70, 'a');
    // A line holds 72 characters. 70 letters, a blank and bc would make 73, so the break falls at
    // the blank; the word of 73 letters has no blank and is cut after 72. Line feeds become
    // carriage returns.
    EXPECT_EQ(reflowed(word + " bc d\n\n" + word + "xyz\r"), word + "\rbc d\r\r" + word + "xy\rz\r");
}

class Backups : public Shell, public testing::WithParamInterface<EngineKind> {
protected:
    Backups() : Shell(GetParam()) {
        // Registers the station as a running program would be, so that the tests can see what a
        // restore does to its registration.
        registerInstance(station);
        makeFolder(backup);
        open(form::bacxres);
    }

    void use(const QString& button, const QString& chosen) {
        // The path and the answer must be ready before the click, because the dialogs take them
        // while the click is being handled.
        desktop.paths = {{chosen}};
        desktop.answers = {Answer::yes};
        click(button);
    }
    QString officeName() { return db.get(bb_cfg, officeId)[bbc_v_naz]; }

    const QString backup = folder.inside("zaloha");
};
ON_BOTH_ENGINES(Backups);

TEST_P(Backups, AreRestoredWhole) {
    db.from(bb_cfg).update({{bbc_v_naz, "Před"}});
    press(Qt::Key_F1); // the help is no obstacle
    bringToFront("bacxres");
    use("ButBAC", backup);
    EXPECT_EQ(text("Lab_k"), "Zálohování proběhlo úspěšně");
    // The station is registered while it makes the backup, yet the copy holds no instances; a
    // restore would otherwise bring back people who are not there.
    EXPECT_EQ(Database(DataFolder{backup}, clock).from(bb_pers).count(), 0);

    db.from(bb_cfg).update({{bbc_v_naz, "Po"}});
    addUser("NOV");
    use("ButRES", backup);
    // The name and the user NOV came after the backup and are gone again, while the station itself
    // is still registered.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(station.config.bbcvnaz, "Před");
    EXPECT_EQ(db.from(bb_uzi).count(), 1);
    EXPECT_EQ(liveInstances(db).size(), 1);

    // NOV does not exist in the backup, so after this restore the logged-in user is missing from
    // the data. A second message says so and the program ends.
    logInAs("NOV");
    use("ButRES", backup);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(desk.isEnding());
}

TEST_P(Backups, AreRefusedWhereTheyWouldDoHarm) {
    // The path leads through the backup folder back to the folder above it, so the refusal can't
    // rest on comparing the text of the paths.
    use("ButBAC", folder.inside("zaloha/.."));
    use("ButRES", backup);
    use("ButBAC", folder.inside("missing/folder"));
    EXPECT_THAT(messages(),
                ElementsAre("Zálohu dat nelze provádět do systémového adresáře !", "Data nenalezena !", "error 1102"));
    EXPECT_EQ(liveInstances(db).size(), 1);

    use("ButBAC", backup);
    db.from(bb_cfg).update({{bbc_v_naz, "Po"}});
    const auto latecomer = anotherStation();
    // The other station registers while the dialog is open, so the check for other users has to
    // come after the question and not just before it.
    desktop.meanwhile = [&] { registerInstance(*latecomer); };
    use("ButRES", backup);
    EXPECT_EQ(messages().value(1), "Přihlášení uživatelé se musí odhlásit");
    // Without this the next restore would be refused because of the other station and not because
    // of the damaged file.
    unregisterInstance(*latecomer);

    // Cuts the backup short. The damage must be found before the current data is touched, so the
    // name is still Po afterwards.
    QFile::resize(DataFolder{backup}.databaseFile(), 100'000);
    use("ButRES", backup);
    EXPECT_EQ(messages().value(1), "Záloha je poškozena Data nelze načíst");
    EXPECT_FALSE(desk.isEnding());
    EXPECT_EQ(officeName(), "Po");
}

} // namespace
} // namespace merkana::shell
