/*
 * Drives the list of an owner's data boxes, the card of one box and the search for other boxes, by
 * clicks and keys as a user would. The fixture connects the station to a data box service of the
 * tests, whose requests can be read and whose next answers can be made to fail. Each test stores
 * its accounts first, works in the windows, and then compares messages, stored rows and requests.
 * Faults, answers and file paths have to be prepared before the click that uses them. Reading
 * messages() also empties it, so each check sees only what came since the one before.
 */
#include "base/files.h"
#include "data/databox.h"
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "databox/recipients.h"
#include "databox/search.h"
#include "databox/ui/account_list.h"
#include "databox/ui/windows.h"
#include "forms/grid.h"
#include "gateway/box_account.h"
#include "gateway/certificate_store.h"
#include "gateway/xml.h"
#include "support/data_box_service.h"
#include "support/matchers.h"
#include "support/window_test.h"

namespace merkana::databox {
namespace {

using namespace testing;
using stand_in::Fault;
using stand_in::officeBox;

// A form known only to these tests, which gives the account list a window of its own.
constexpr Form<> officeBoxes{"officeBoxes"};

class Accounts : public WindowTest {
protected:
    Accounts() {
        addWindows(desk.o_startform);
        desk.o_startform.add(officeBoxes, [this](Desk& desk) {
            auto* window = new Window(desk, {});
            // The right to delete is asked through a function that reads the member at each call,
            // so a test can change mayDelete while the window is open.
            window->layout(accountList(*window, office, [this] { return mayDelete; }));
            return window;
        });
        service.attach(station.folder);
    }

    Row addAccount(const char* boxId = officeBox) { return db.save(service.account(station, boxId, "bbc", officeId)); }
    // Reads the row afresh by its id, so a copy from before a change will do as the argument.
    Row stored(const Row& account) { return db.get(bb_das, account.id()); }
    QString passwordOf(const Row& account) { return station.secrets.reveal(stored(account)[bds_ds_hes]).value(); }

    // Types the former password, a Tab and the wanted one into the dialog that ButChangePass
    // opens. What follows from it is left to the caller to check.
    void changePassword(const QString& former, const QString& wanted) {
        click("ButChangePass");
        type(former + '\t' + wanted);
        click("ButOK");
    }

    const AccountOwner office{"bbc", officeId};
    bool mayDelete = true;
    ScratchUserFolders userFolders;
    DataBoxService service;
};

TEST_F(Accounts, ANewBoxIsTestedFilledInAndBecomesTheOnlyDefault) {
    const Row former = addAccount(stand_in::bakeryBox);
    // The same office id, but under another alias, which makes it a different owner with a default
    // box of its own.
    const Row foreign = db.save(service.account(station, stand_in::joinerBox, "bbf", officeId));
    open(officeBoxes);
    click("ButNovaDS");
    EXPECT_EQ(text("ds_dat"), "01.01.23");
    EXPECT_FALSE(isEnabled("ds_hes"));
    click("Check9");
    click("klic_ds_he");
    type("kancelar\tKancelar");
    // The button b12 supplies the full stop, so that "Kancelar", "." and "2026" add up to the
    // password expected at the end.
    click("Spekla");
    click("b12");
    type("2026");
    click("ButTep");
    EXPECT_EQ(text("ow_firmname"), "Daňová kancelář Javorná s.r.o.");
    click("ButOA");
    EXPECT_EQ(text("ow_db_opaddr"), "ne");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Byl opraven údaj o expiraci přístupového hesla "
                                        "Informace o schránce byly aktualizovány "
                                        "Jsou nastavena práva uživatele ke schránce"));
    // The test of the connection has already stored the new box, but not its password. That
    // follows only when the card itself is saved, after the yes to the second ButKonec.
    const Row added = db.from(bb_das).last().value();
    EXPECT_EQ(added[bds_ds_id], officeBox);
    EXPECT_EQ(added[bds_ds_hes], "");
    EXPECT_FALSE(added[bds_ds_oa]);
    EXPECT_EQ(added[bb_das.stamps()->zap.kdo], station.user.dik_idbbu);
    // Only one box of each owner is the default: the new one takes the flag from the office's
    // former box and leaves the one of "bbf" alone.
    EXPECT_FALSE(stored(former)[bds_defa]);
    EXPECT_TRUE(stored(foreign)[bds_defa]);

    answer({Answer::yes});
    click("ButKonec");
    EXPECT_THAT(messages(), SizeIs(1));
    EXPECT_EQ(passwordOf(added), "Kancelar.2026");
    EXPECT_TRUE(stored(added)[bds_ds_pr8]);
    EXPECT_EQ(currentRow("Li_das")[bds_ds_typ], "PO");
    EXPECT_EQ(station.config.defaultBox().boxId, officeBox);
    // Neither testing nor saving an account may fetch its messages.
    EXPECT_THAT(service.requests("GetListOfReceivedMessages"), IsEmpty());
}

TEST_F(Accounts, FailuresOfTheTestKeepWhatWasKnown) {
    const QDate expiry(2026, 3, 20);
    const Row account = db.save(addAccount().set(bds_he_dat, expiry).set(bds_ds_oa, true));
    open(form::das_kar, account);
    service.failNext(Fault::refuse, "GetPasswordInfo");
    click("ButTep");
    // Both the switch and the query after it are refused, so the card has to go on showing "ano".
    service.failNext(Fault::refuse, "ClearOpenAddressing");
    service.failNext(Fault::refuse, "GetOwnerInfoFromLogin");
    click("ButOA");
    EXPECT_EQ(text("ow_db_opaddr"), "ano");
    // This time the switch goes through and only the query fails. The card must then show "ne",
    // because the service has already changed.
    service.failNext(Fault::refuse, "GetOwnerInfoFromLogin");
    click("ButOA");
    EXPECT_EQ(text("ow_db_opaddr"), "ne");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(Says("Nepodařilo se zmenit nastavení")));
    // The refused query for the expiry leaves the known date in place, with the days left until
    // then in brackets.
    EXPECT_EQ(text("he_jeste"), "20.03.26 (10)");
    EXPECT_EQ(stored(account)[bds_ds_typ], "PO");
    EXPECT_FALSE(stored(account)[bds_ds_oa]);

    click("klic_ds_he");
    fill("ds_hes", "Spatne.heslo");
    click("ButTep");
    // The message names the kind of login that failed but must not repeat the password that was
    // typed.
    EXPECT_THAT(messages(), ElementsAre(AllOf(Says("spojení s isds jménem a heslem"), Not(Says("Spatne")))));
    click("ButStorno");
    // Cancelling brings back the stored password in place of the wrong one.
    EXPECT_EQ(text("ds_hes"), "Kancelar.2026");
}

TEST_F(Accounts, AChangedPasswordIsStoredAtOnceAndNeverLost) {
    const Row account = addAccount();
    open(form::das_kar, account);
    // One message tells all that is wrong: "jine" has 4 characters instead of 8, is the same as
    // the former one, and the former one is not the stored Kancelar.2026.
    changePassword("jine", "jine");
    EXPECT_THAT(messages(), ElementsAre(AllOf(Says("nejméně 8"), Says("dosud nepoužité"), Says("se neshoduje"))));
    service.failNext(Fault::refuse, "ChangeISDSPassword");
    changePassword("Kancelar.2026", "Nove.heslo1");
    EXPECT_THAT(messages(), ElementsAre(Says("Nepodařilo se změnit přístupové heslo")));
    EXPECT_EQ(passwordOf(account), "Kancelar.2026");

    changePassword("Kancelar.2026", "Nove.heslo1");
    EXPECT_THAT(messages(), ElementsAre("Heslo bylo změněno Byl opraven údaj o expiraci hesla"));
    EXPECT_EQ(passwordOf(account), "Nove.heslo1");
    EXPECT_TRUE(stored(account)[bds_he_dat].isValid());

    const auto other = anotherStation();
    // The colleague's lock keeps the row from being written. The service accepts the new password
    // all the same, so from here on it differs from the stored one.
    std::optional<Lock> theirs = other->db.lock(bb_das, account.id());
    changePassword("Nove.heslo1", "Nove.heslo2");
    EXPECT_THAT(messages(), ElementsAre("error 109", Says("již bylo v isds změněno")));
    theirs.reset();
    // With the lock gone, saving the card stores Nove.heslo2. The card must have kept it
    // meanwhile, or nobody could log in to the box any more.
    click("ButUlozit");
    EXPECT_EQ(passwordOf(account), service.world().box(officeBox)->password);
}

TEST_F(Accounts, ACertificateFileIsChosenAndItsPhraseAskedAtEachLogin) {
    const QString file = station.folder.inside("klíč.PFX");
    writeFile(file, "no certificate");
    // With 3 the login takes its certificate from a file, with 2 from the certificate store.
    open(form::das_kar, db.save(addAccount().set(bds_ds_pri, 3)));
    // The Tab leaves the field, which then drops the scheme. ButLink puts it back for the browser.
    fill("ds_url", "https://www.datovka.gov.cz\t");
    EXPECT_EQ(text("ds_url"), "www.datovka.gov.cz");
    click("ButLink");
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl("https://www.datovka.gov.cz")));

    desktop.paths = {{file}};
    focus("cer_jm");
    press(Qt::Key_F2);
    // F2 followed by Tab leaves the field empty. Typing into it, on the other hand, ends with the
    // path of the chosen file in place of the typed letters.
    press(Qt::Key_Tab);
    EXPECT_EQ(text("cer_jm"), "");
    focus("cer_jm");
    type("xy");
    EXPECT_EQ(text("cer_jm"), file);
    click("ButTep");
    EXPECT_EQ(frontName(), "cefipas");
    click("ButStorno");
    EXPECT_THAT(messages(), ElementsAre("Vložení hesla k certifikátu bylo stornováno"));
    // Cancelling the question for the phrase ends the login before anything is sent, so the
    // contents of the file do not matter here.
    EXPECT_THAT(service.requests(), IsEmpty());

    click("Image4");
    // No certificate was put into the store, so there is nothing to confirm.
    EXPECT_FALSE(isEnabled("ButOK"));
}

TEST_F(Accounts, TheCardLogsInWithACertificateFromAFileOrTheStore) {
    makeFolder(certificateStoreFolder());
    // The store is a folder, filled here for the second half of the test. The first half takes the
    // PFX file directly.
    copyFile(service.certificates().clientPem, joinPath(certificateStoreFolder(), "moje.pem"));
    Row account = addAccount(stand_in::adviserBox);
    open(form::das_kar, db.save(account.set(bds_ds_pri, 3).set(bds_cer_jm, service.certificates().clientPfx)));
    click("ButTep");
    type(QString(stand_in::Certificates::passPhrase) + "\n\n");
    EXPECT_EQ(text("ow_db_id"), stand_in::adviserBox);
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(Says("Jsou nastavena práva")));

    dismissAll();
    // The row is read again because the first login has written to it, and saving the older copy
    // would undo that.
    open(form::das_kar, db.save(stored(account).set(bds_ds_pri, 2)));
    focus("ds_url");
    // The button has to be reachable by keyboard. The limit of five ends the loop if it is not,
    // and the assertion after it then reports where the focus stopped.
    for (int stop = 0; stop < 5 && focusName() != "Image4"; ++stop)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Image4");
    press(Qt::Key_Return);
    press(Qt::ALT | Qt::Key_O);
    EXPECT_EQ(text("cer_na"), stand_in::Certificates::clientSubject);
    click("ButTep");
    EXPECT_EQ(text("ow_db_id"), stand_in::adviserBox);
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(Says("Jsou nastavena práva")));
}

TEST_F(Accounts, F5ClearsTheLoginAlsoWhenItsPasswordIsUnreadable) {
    for (const bool readable : {true, false}) {
        Row account = addAccount();
        // A text that was never encrypted by this station cannot be revealed, which costs one more
        // message than a readable password.
        open(form::das_kar, readable ? account : db.save(account.set(bds_ds_hes, "under another key")));
        click("klic_ds_he");
        focus("ds_jm");
        answer({Answer::yes});
        press(Qt::Key_F5);
        click("ButUlozit");
        click("ButKonec");
        EXPECT_THAT(messages(), SizeIs(readable ? 1 : 2));
        // The three joined texts are empty only if each of them is.
        EXPECT_EQ(stored(account)[bds_ds_id] + stored(account)[bds_ds_jm] + stored(account)[bds_ds_hes], "");
    }
}

TEST_F(Accounts, DeletingTakesOnlyTheOwnersRecipientsAlong) {
    addAccount();
    // Same box, but another owner's key: deleting the account must go by both and leave this row.
    const Row foreign = db.save(*linky_nov(db, officeBox, "bbf     1"));
    db.save(*linky_nov(db, officeBox, office.key()));
    open(officeBoxes);
    click("ButKartaDS");
    click("Butim");
    EXPECT_THAT(messages(), ElementsAre(Says("z jiné věty")));
    click("ButKonec");

    mayDelete = false;
    // Refused without a question, so the yes prepared further down is still there for the second
    // click.
    click("ButSmazatDS");
    mayDelete = true;
    answer({Answer::yes});
    click("ButSmazatDS");
    click("ButKartaDS");
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo vymazat tuto větu", Says("Opravdu"),
                                        "Nemáte vloženou žádnou datovou schránku"));
    EXPECT_THAT(db.from(bb_rlinks).ids(), ElementsAre(foreign.id()));
}

TEST_F(Accounts, TheSearchBrowsesItsHitsAndHandsOneBack) {
    addAccount();
    // The result is filled while the window is in use and read through this pointer after it has
    // closed.
    const auto taken = open(form::ow_hl, {.firmName = "Ja", .boxId = officeBox, .ownerKind = "D", .owner = officeId});
    click("ButHledej");
    fill("ishl_firma", "Javorn");
    fill("CobTyp", "20");
    click("ButHledej");
    // "Ja" is shorter than 3 characters, and type 20 may be searched only from a box of type OVM.
    // Both are found out before any request is sent.
    EXPECT_THAT(messages(), ElementsAre(Says("nejméně 3 znaky"), Says("pouze mezi schránkami typu OVM")));
    EXPECT_THAT(service.requests("FindDataBox"), IsEmpty());

    fill("CobTyp", "nesmysl");
    press(Qt::ALT | Qt::Key_V);
    // Going back from the first hit wraps round to the last, hence "2 / 2".
    click("ImPrev");
    EXPECT_EQ(text("ishl_celkem"), "2 / 2");
    click("ButPall");
    click("ButUos");
    EXPECT_THAT(messages(), ElementsAre("záznam byl uložen"));
    EXPECT_EQ(db.from(bb_oss).last().value()[bbb_ds_id], stand_in::socialBox);

    // Emptying this state of the station makes the next step report an interruption. What ButPall
    // took over before that must still reach the item below.
    oKavex_y(station) = {};
    click("ImNext");
    EXPECT_THAT(messages(), ElementsAre(Says("už bylo přerušeno")));
    EXPECT_FALSE(isEnabled("ButPID"));
    click("ButKonec");
    Row item = Row(bb_posvy).set(bby_voladr, "K").set(bby_idadr, Id(7));
    takeAddressee(item, *taken);
    EXPECT_EQ(item[bby_ds_adr], stand_in::socialBox);
    EXPECT_EQ(item[bby_a_cipo], "630");
    // The item pointed to row 7 of a register. That link has to go, as it would name someone other
    // than the new addressee.
    EXPECT_EQ(item[bby_idadr], Id());
}

TEST_F(Accounts, TheSearchTellsOfACutListAndKeepsToTheUsersRights) {
    addAccount();
    service.change([](stand_in::World& world) {
        for (int i = 0; i < 60; ++i) {
            stand_in::Box box = *world.box(stand_in::socialBox);
            // The copies get ids from aaaa100 to aaaa159, which makes 60 boxes that match, more
            // than the 50 that one answer holds.
            box.owner["dbID"] = QString("aaaa%1").arg(100 + i);
            world.boxes.push_back(box);
        }
    });
    logInAs("NOV");
    open(form::ow_hl, {.firmName = "Okresní", .boxId = officeBox, .ownerKind = "D", .mayTakeOver = false});
    click("ButHledej");
    EXPECT_THAT(messages(), ElementsAre(Says("celkem více než 50 schránek")));
    // To the last hit and one further, which wraps round to "1 / 50".
    click("ImNext2");
    click("ImNext");
    EXPECT_EQ(text("ishl_celkem"), "1 / 50");
    for (const char* button : {"ButPID", "ButPall", "ButUos"})
        EXPECT_FALSE(isEnabled(button)) << button;

    // All 250 entries carry the same id and are still counted one by one. The service's own list
    // ends at 50, so this longer answer is written by hand.
    const std::vector<XmlElement> owners(250, xmlGroup("dbOwnerInfo", {{"dbID", "aaaa100"}}));
    const XmlElement whole = xmlGroup(
        "FindDataBoxResponse", {xmlGroup("dbResults", owners), xmlGroup("dbStatus", {{"dbStatusCode", "0000"}})});
    service.answerNext("FindDataBox", {200, writeSoap(whole, SoapVersion::v11)});
    click("ButHledej");
    EXPECT_THAT(messages(), ElementsAre(Says("celkem 250 schránek Zobrazeno bude prvních 100")));
    click("ImPrev");
    EXPECT_EQ(text("ishl_celkem"), "100 / 100");
}

} // namespace
} // namespace merkana::databox
