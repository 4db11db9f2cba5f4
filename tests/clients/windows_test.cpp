/*
 * Drives the client windows as a user does, by keys, clicks and typed text, and then checks the
 * messages, the fields and the stored rows. A test stores what it needs, opens a form and queues
 * its answers before the step that asks for them. The messages are compared as whole lists, so an
 * unexpected one fails the test as well.
 */
#include "clients/client.h"
#include "clients/saving.h"
#include "clients/ui/windows.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/messaging.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/tax.h"
#include "databox/ui/windows.h"
#include "forms/catalogue/clients.h"
#include "forms/grid.h"
#include "registers/ui/windows.h"
#include "station/counters.h"
#include "support/printers.h"
#include "support/window_test.h"

namespace merkana::clients {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char generated[] = "Pro klienta byla vygenerována daňová tabulka";
constexpr char modified[] = "Klientovi byla modifikována daňová tabulka";
constexpr char saveQuestion[] = "Chcete uložit provedené změny ?";

class Clients : public WindowTest {
protected:
    // The windows of the registers are added too, because the client's form takes offices and
    // insurers from them. A test that needs others adds them itself.
    Clients() {
        addWindows(desk.o_startform);
        registers::addWindows(desk.o_startform);
    }

    Row draft(const QString& name, Kind kind = Kind::company) {
        // The name goes into both fields, so the draft is complete as a company and as a person.
        Row client = FYZ_NOV(station, kind)->set(bbf_nazev, name).set(bbf_prijm, name);
        // The tax id is made from the row id and so differs for each draft: id 2 gives CZ00000002.
        return client.set(bbf_dic, QString::asprintf("CZ%08lld", client.id().number()));
    }

    /// A client without a tax table.
    Row add(const QString& name, const QString& administrator = "SPR") {
        // The row is stored directly, past saveClient, which would generate the table.
        return db.save(draft(name).set(bbf_u_zjm, administrator));
    }
    // A start in July makes a business year, so this client also has calendar rows of his own.
    Row addWithBusinessYear() { return saveClient(db, draft("Firma").set(bbf_danrok, {2025, 7, 1})).saved.value(); }
    Row only(const Table& table) {
        EXPECT_EQ(db.from(table).count(), 1);
        return db.from(table).first().value();
    }
    void alt(Qt::Key key) { press(Qt::ALT | key); }
    QString currentName() const { return currentRow()[bbf_nazev]; }
};

TEST_F(Clients, APersonIsEnteredByKeyboardWithOfficesAndFamily) {
    db.save(newRow(db, fuinter)->set(fu_cis, "03001").set(fu_nazev, "Brno I"));
    // This name begins with the whole name of the next office and is stored first. Typing "OSSZ
    // Brno" must still find the exact one.
    db.save(newRow(db, cssz)->set(sp_nazev, "OSSZ Brno-venkov"));
    const Row social = db.save(newRow(db, cssz)->set(sp_nazev, "OSSZ Brno"));
    const Row insurer = db.save(newRow(db, zpo)->set(zp_nazev, "Oborová"));
    open(form::fyz_set);
    alt(Qt::Key_V);
    type("\nNovák\nJan\n\nstarší\n\n8001011234\n\n8001011234\n123\n");
    // Three digits are not accepted as an IČO, so the cursor stays in the field. The digits typed
    // at its end complete it to 12345678.
    EXPECT_EQ(focusName(), "bbf_ico");
    press(Qt::Key_End);
    type("45678\n\n\n\nPolní\n7\n60200\nBrno\n");
    for (int line = 0; line < 4; ++line)
        press(Qt::Key_F4);
    fill("bbf_fu", "3001\nOSSZ Brno\n\nObor\n112\n"); // a company's form, so the pick-list opens
    // Enter takes the row that the pick-list offers, which replaces the form number typed above.
    type("\n");
    EXPECT_EQ(text("fu_nazev"), "Brno I");
    EXPECT_EQ(text("bbfzpnazev"), "Obor");
    focus("bbf_pdph");
    type("q\nv");
    press(Qt::Key_F7);
    // F7 copies the address with both tax numbers, F8 only the name and address, with two spaces
    // after the postcode.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Novák Jan - starší\nPolní 7\n602 00 Brno\nIČ : 12345678\nDIČ: CZ8001011234");
    press(Qt::Key_F8);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Novák Jan - starší\nPolní 7\n602 00  Brno");

    // The first answer stores the new client, which has to happen before he can have children. The
    // second is for the child, whose window is closed without saving.
    answer({Answer::yes, Answer::yes});
    alt(Qt::Key_D);
    alt(Qt::Key_V);
    // The single space ticks the check box between the birth number and the category.
    type("Nováková\tEva\t1551021234\t \tB2");
    alt(Qt::Key_K);
    alt(Qt::Key_M);
    type("Nováková\n\n\n\n8551021234\n\n");
    alt(Qt::Key_U);
    alt(Qt::Key_K);
    alt(Qt::Key_K);
    EXPECT_THAT(messages(), ElementsAre("Chcete uložit nového klienta ?", generated, saveQuestion));

    const Row client = currentRow();
    EXPECT_EQ(client[bbf_nazev], "Novák Jan - starší");
    // Four codes in one text: the office 3001 filled up to 03001, the form 101 from the pick-list,
    // and the two letters in capitals though typed small.
    EXPECT_EQ(client[bbf_fu] + client[bbf_pfocis] + client[bbf_pdph] + client[bbf_adph], "03001101QV");
    EXPECT_EQ(client[bbf_idsp], social.id());
    // The beginning "Obor" was enough to find the insurer.
    EXPECT_EQ(client[bbf_idzp], insurer.id());
    const Row child = only(bb_deti);
    EXPECT_EQ(child[bbd_jmeno] + child[bbd_rocis] + child[bbd_kateg], "Eva155102/1234B2");
    EXPECT_TRUE(child[bbd_uplat] && child[bbd_idbbf] == client.id());
    EXPECT_EQ(only(bb_man)[bbm_rocis], "855102/1234");
    EXPECT_TRUE(only(bb_man)[bbm_uplat]);
}

TEST_F(Clients, ACompanyTakesItsIcoFromItsDicAndMayHaveANamesake) {
    // The stored name is in capitals and the typed one isn't, so this also checks that case is
    // ignored.
    add("ČÁP");
    open(form::fyz_set);
    alt(Qt::Key_V);
    // The arrow changes the kind of the new client from a person to a company.
    press(Qt::Key_Down);
    type("\nČáp\n27100000\n");
    alt(Qt::Key_U);
    alt(Qt::Key_K);
    const char* namesake = "Vložený název je použitý u jiného klienta";
    // The namesake is only a warning: it appears twice, and the client is saved all the same.
    EXPECT_THAT(messages(), ElementsAre(namesake, namesake, generated));
    EXPECT_EQ(currentRow()[bbf_ico], "27100000");
}

TEST_F(Clients, TheChecksBeforeSaving) {
    // The stored client whose tax id and IČO are borrowed below to cause a clash.
    const Row taken = db.save(draft("Jiný").set(bbf_ico, "1234"));
    const auto person = [&] { return draft("Novák", Kind::person); };
    // An empty text means that the client passes. A limit for a person need not hold for a
    // company: 25 months are refused for him, while 30 pass for it. A person's two months from
    // January are already over on the station's day.
    const std::vector<std::pair<Row, QString>> cases{
        {person().set(bbf_danrok, {2026, 3, 15}), "Pole 'Daňový rok' není správně vyplněno"},
        {person().set(bbf_darome, 25), "Pole 'Počet měsíců' není správně vyplněno"},
        {person().set(bbf_darome, 2), "Je vložen již ukončený daňový rok"},
        {person().set(bbf_dic, "CZ123"), "Pole 'DIČ' není správně vyplněno"},
        {person().take(taken, {bbf_dic}), "Zadané DIČ je již použito"},
        {person().set(bbf_prijm, ""), "Název klienta (příjmení+jméno+dodatek) musí být vyplněn"},
        {person().set(bbf_danrok, {2027, 1, 1}), ""},
        {draft("Firma").take(taken, {bbf_ico}), "Zadané IČO je již použito"},
        {draft(" "), "Název musí být vyplněn"},
        {draft("Firma").set(bbf_darome, 30).set(bbf_ico, "12"), ""},
        {draft("Firma").clear({bbf_danrok, bbf_darome}), ""}};
    for (const auto& [client, problem] : cases)
        EXPECT_EQ(fyz_spravne(db, completed(client, station.today()), station.today()).trimmed(), problem);
}

TEST_F(Clients, AnEditedCalendarLastsExactlyAsLongAsItsTaxYear) {
    const Row client = addWithBusinessYear();
    // Opens the calendar, goes to its last row, which is an advance, types the new date over it
    // and confirms.
    const auto moveAnAdvance = [&](const QString& date) {
        alt(Qt::Key_N);
        press(Qt::Key_End);
        type(date);
        alt(Qt::Key_O);
    };
    const auto hasDate = [&](QDate due) {
        return db.from(bb_plat).where(bba_druh == "DP" && bba_datum == due).exists();
    };
    open(form::spol_kar, client);
    EXPECT_FALSE(isEnabled("bbf_danrok"));
    // The start of the tax year is locked until this button is pressed.
    click("KeyStart");
    fill("bbf_danrok", "1.10.25\t");
    moveAnAdvance("20.6.28");
    // Discarding takes back the start and the edited calendar together, so the save after it has
    // nothing to do and shows no message.
    click("ButStorno");
    click("ButUlozit");
    EXPECT_THAT(messages(), IsEmpty());

    click("KeyStart");
    fill("bbf_danrok", "1.10.25\t");
    moveAnAdvance("24.6.28"); // a Saturday
    // Typing the same start again doesn't make another tax year, so the edited calendar must
    // survive it.
    fill("bbf_danrok", "1.10.25\t");
    click("ButUlozit");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(modified));
    // The Saturday was moved to Monday the 26th, while the date from the discarded round never
    // reached the table.
    EXPECT_TRUE(hasDate({2028, 6, 26}));
    EXPECT_FALSE(hasDate({2028, 6, 20}));
}

TEST_F(Clients, OnlyAdvancesAreDuplicatedOrDeleted) {
    open(form::spol_kar, addWithBusinessYear());
    const int before = db.from(bb_plat).count();
    click("ButKalendar");
    // The calendar opens on a row that isn't an advance, so both buttons refuse.
    click("ButDuplikovat");
    click("ButSmazat");
    // The last row is an advance, so from here on both actions are allowed.
    press(Qt::Key_End);
    answer({Answer::yes, Answer::yes});
    click("ButSmazat");
    // This takes back the deletion just confirmed. The duplicate is made afterwards and is the
    // only change that remains.
    click("ButStorno");
    click("ButDuplikovat");
    click("ButOK");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Duplikovat lze pouze zálohy na DP", "Smazat lze pouze zálohy na DP",
                                        "Opravdu chcete vymazat tuto větu ?", saveQuestion, modified));
    // One row more proves both: the duplicate was stored and the cancelled deletion wasn't.
    EXPECT_EQ(db.from(bb_plat).count(), before + 1);
}

TEST_F(Clients, AFailedSaveKeepsWhatWasTyped) {
    // Without a table there are no rows to redate, so a change of the tax year's length can't be
    // saved.
    open(form::spol_kar, add("Bez tabulky"));
    click("KeyLength");
    type("6");
    answer({Answer::yes});
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(saveQuestion, "V daňové tabulce klienta chybí řádek DP s termínem 01.04.2026. "
                                                      "Nic nebylo uloženo."));
    // The window stays open with the typed value, while the stored client keeps his twelve months.
    EXPECT_EQ(text("bbf_darome"), "6");
    EXPECT_EQ(only(bb_fyz)[bbf_darome], 12);
}

TEST_F(Clients, OnlyTheAdministratorHandsAClientOverOrDeactivatesHim) {
    addUser("NOV");
    const auto result = open(form::spol_kar, add("Firma"));
    click("ButAktivace");
    // Handing over takes effect with the save, so the deactivation before it still happens under
    // the administrator's rights.
    fill("bbf_u_zjm", "NOV");
    click("ButUlozit");
    EXPECT_FALSE(isEnabled("bbf_u_zjm"));
    click("ButKonec");
    // The form is opened on the row returned by the first one, to show that the new state also
    // holds for a fresh window.
    open(form::spol_kar, result->saved.value());
    EXPECT_EQ(text("actor"), "Klient byl deaktivován");
    EXPECT_FALSE(isEnabled("ButAktivace"));
}

TEST_F(Clients, ADiscardedNewClientTakesHisBoxAccountsWithHim) {
    const Row client = draft("Firma");
    // Both accounts carry the same id but name different owners. Only the pair of bds_ali and
    // bds_id_ali identifies an owner, so the second must stay.
    for (const char* owner : {"bbf", "bbu"})
        db.save(newRow(db, bb_das)->set(bds_ali, owner).set(bds_id_ali, client.id()));
    // The client is a draft that was never stored, yet his accounts already are, so discarding him
    // has to delete them.
    open(form::spol_kar, client);
    click("ButStorno");
    EXPECT_EQ(only(bb_das)[bds_ali], "bbu");
    EXPECT_FALSE(db.from(bb_fyz).exists());
}

TEST_F(Clients, ABoxIsAddedByAnyoneButDeletedOnlyWithTheRightToTheClient) {
    databox::addWindows(desk.o_startform);
    const Row client = add("Firma");
    // The client belongs to another administrator, so this user may open him but has no right to
    // delete his rows.
    logInAs("NOV", {bur_fy_sk, bur_fy_od});
    open(form::spol_kar, client);
    alt(Qt::Key_V);
    type("p3kz6tu");
    alt(Qt::Key_U);
    alt(Qt::Key_K);
    EXPECT_EQ(currentRow("Li_das")[bds_ds_id], "p3kz6tu");
    click("ButSmazatDS");
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo vymazat tuto větu"));
    // The row that couldn't be deleted is the one he had just added himself, tied to the client.
    EXPECT_EQ(only(bb_das)[bds_id_ali], client.id());
}

TEST_F(Clients, TheContractIsChosenAndOpened) {
    open(form::spol_kar, add("Firma"));
    // The name is still empty here, which gives the first message; a name without a file gives the
    // second.
    click("ButSmlouva");
    fill("bbf_sml", "/není.pdf");
    click("ButSmlouva");
    EXPECT_THAT(messages(), ElementsAre("Název souboru není zadán", "Soubor '/není.pdf' nenalezen"));
    // Queues the answer of the file dialog that F12 opens. The key file serves merely as a file
    // that exists.
    desktop.paths.push_back({folder.keyFile()});
    press(Qt::Key_F12);
    click("ButSmlouva");
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl::fromLocalFile(folder.keyFile())));
}

TEST_F(Clients, DeletingAChildLeavesOtherEditsWaiting) {
    const Id client = add("Novák").id();
    for (const char* name : {"Eva", "Jan"})
        db.save(newRow(db, bb_deti)->set(bbd_idbbf, client).set(bbd_jmeno, name));
    open(form::deti, client);
    // This edit stays unsaved in Eva's row while the cursor goes down to Jan's.
    type("Malá\n");
    press(Qt::Key_Down);
    // Yes deletes Jan, no discards the edit of Eva when the window closes.
    answer({Answer::yes, Answer::no});
    click("ButSmazat");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Opravdu chcete vymazat tuto větu ?", saveQuestion));
    // The empty surname shows that the deletion didn't store the waiting edit along with it.
    EXPECT_EQ(only(bb_deti)[bbd_jmeno] + only(bb_deti)[bbd_prijm], "Eva");
}

TEST_F(Clients, TheDeleteCascadeIsWholeOrNothing) {
    const Id id = addWithBusinessYear().id();
    const Row child = db.save(newRow(db, bb_deti)->set(bbd_idbbf, id));
    db.save(newRow(db, bb_man)->set(bbm_idbbf, id));
    db.save(newRow(db, bb_das)->set(bds_ali, "bbf").set(bds_id_ali, id));
    // Links refer to a client in two ways, by a joined text and by a pair of fields. Both kinds
    // must go with him.
    db.save(newRow(db, bb_rlinks)->set(brl_safid, "bbf" + id.text()));
    db.save(newRow(db, bb_rlinks)->set(brl_ali, "bbf").set(brl_aliid, id));
    // The prefix tells whose person it is. Only the one with "K" belongs to the client; the other
    // has the same number and must stay.
    for (const char* kind : {"K", "F"})
        db.save(newRow(db, bb_lidi)->set(bli_aliid, kind + id.text()));
    const auto other = anotherStation();
    // A single child row locked by another station must stop the whole deletion.
    std::optional<Lock> theirs = other->db.lock(bb_deti, child.id());
    const char* question = "Opravdu chcete vymazat tohoto klienta ?";
    open(form::fyz_set);
    // One answer for each of the two attempts.
    answer({Answer::yes, Answer::yes});
    click("ButSmazat");
    // Reading the messages also empties the list, so the check after the second attempt sees only
    // its own.
    EXPECT_THAT(messages(), ElementsAre(question, "error 109"));
    EXPECT_TRUE(db.from(bb_plat).exists());

    // The lock is released and the same window tries again, so the failed attempt must have left
    // it usable.
    theirs.reset();
    click("ButSmazat");
    EXPECT_THAT(messages(), ElementsAre(question, "Byly vymazány daňové tabulky klienta"));
    for (const Table* table : {&bb_fyz, &bb_plat, &bb_deti, &bb_man, &bb_rlinks})
        EXPECT_FALSE(db.from(*table).exists()) << table->name().toStdString();
    EXPECT_FALSE(db.from(bb_dkal).where(bbk_idbbf == id).exists());
    EXPECT_EQ(only(bb_lidi)[bli_aliid], "F" + id.text());
    // The call is itself the check: the data box row outlives its client.
    only(bb_das);
}

TEST_F(Clients, TheListsButtonsFollowTheRights) {
    const Row client = add("Cizí");
    // A message about this client exists, but another user sent it, so it must not show up in this
    // user's history.
    db.save(newRow(db, bb_odes)->set(bbo_aliid, "bbf" + client.id().text()).set(bbo_prac, "SPR"));
    logInAs("NOV", {bur_fy_ss, bur_tb_os, bur_tb_ok, bur_hi_os});
    open(form::fyz_set);
    for (const char* button : {"ButKarta", "ButLide", "ButZprava", "ButSkupiny", "ButExport"})
        EXPECT_FALSE(isEnabled(button)) << button;
    // The tax table is refused by a message, not by a disabled button as with those above.
    alt(Qt::Key_R);
    alt(Qt::Key_E);
    EXPECT_THAT(messages(), ElementsAre("Nemáte povolen přístup k daňové tabulce tohoto klienta",
                                        "Nejsou evidovány žádné zprávy odeslané uživatelem NOV z této nabídky"));
}

TEST_F(Clients, GroupsGainAndLoseMembers) {
    add("Adam");
    add("Čáp", "NOV");
    open(form::skk_set);
    // There is no group yet, so this only brings the first message.
    click("ButPlus");
    alt(Qt::Key_A);
    type("Lékaři");
    alt(Qt::Key_U);
    alt(Qt::Key_K);
    // The first round takes Adam, the second searches for Čáp, where one Enter ends the search and
    // the other chooses. The third offers Adam again and is refused.
    for (const char* keys : {"\n", "č\n\n", "\n"}) {
        click("ButPlus");
        type(keys);
    }
    EXPECT_EQ(text("Celkem"), "2");
    // No member is selected yet, so nothing is removed. After the move to the list of members, the
    // same button takes Adam out.
    click("ButMinus");
    focus("members");
    type("a");
    click("ButMinus");
    EXPECT_THAT(db.from(bb_fyz).where(bbf_idskk != Id()).values(bbf_nazev), ElementsAre("Čáp"));
    answer({Answer::yes});
    click("ButSmazat");
    EXPECT_THAT(messages(),
                ElementsAre("Nejprve vložte skupinu, poté ji přiřaďte klienty", "Vybraný klient už je přiřazen",
                            "Nejprve vyberte klienta, kterého chcete odstranit ze skupiny",
                            "Opravdu chcete vymazat tuto skupinu ?"));
    // Deleting the group must release Čáp, who was still in it, without deleting him.
    EXPECT_EQ(text("Celkem"), "0");
    EXPECT_FALSE(db.from(bb_fyz).where(bbf_idskk != Id()).exists());
}

TEST_F(Clients, ThePickListOpensAtANameOrATaxId) {
    add("Žák");
    add("Adam");
    add("Beneš");
    open(form::fyz_vs, {"be"});
    EXPECT_EQ(currentName(), "Beneš");
    // A leading minus searches by tax id instead of name, regardless of case. Adam was stored
    // second, so his id is 2.
    const auto picked = open(form::fyz_vs, {"-cz00000002"});
    type("\n");
    EXPECT_EQ(picked->value()[bbf_nazev], "Adam");
}

TEST_F(Clients, SeveralClientsAreHeldByTheirIds) {
    auto chosen = open(form::fyz_mvs);
    click("ButMoji");
    click("ButOK");
    EXPECT_THAT(messages(), ElementsAre("Zadanému kritériu neodpovídá žádná věta"));
    EXPECT_THAT(chosen->ids, IsEmpty());

    // Two clients with the same name, so a choice held by names would mix them up.
    const Id first = add("Novák").id(), second = add("Novák").id(), third = add("Žák", "NOV").id();
    chosen = open(form::fyz_mvs, {.selection = {{first}}});
    // Each plus flips the current row and goes on to the next: the first, chosen beforehand, is
    // dropped and the other two are added. Enter only brings the reminder.
    type("+++\n");
    click("ButOK");
    EXPECT_THAT(messages(), ElementsAre("Výběr skupiny ukončete tlačítkem OK"));
    EXPECT_THAT(chosen->ids, ElementsAre(second, third));

    chosen = open(form::fyz_mvs, {.selection = {{first, third}}});
    // All three are now chosen, and one is then deleted, which leaves two.
    click("ButAll");
    answer({Answer::yes});
    click("ButSmazat");
    EXPECT_EQ(text("Celkem"), "2");
    press(Qt::Key_Escape);
    // Escape gives back the choice the window was opened with, less the client deleted meanwhile.
    EXPECT_THAT(chosen->ids, ElementsAre(third));
    EXPECT_EQ(messages().size(), 2);

    // This user looks after the third client only, so choosing all is disabled and the rows of the
    // others are refused one by one.
    logInAs("NOV", {bur_fy_ss, bur_fy_em});
    chosen = open(form::fyz_mvs);
    EXPECT_FALSE(isEnabled("ButAll"));
    type("+\n");
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo vybrat tuto větu", "Nemáte právo vybrat tuto větu"));
    // The letter searches, the first Enter ends the search and the second chooses.
    type("ž\n\n");
    EXPECT_THAT(chosen->ids, ElementsAre(third));
}

TEST_F(Clients, AllWorkersIncludeTheDeactivatedWhoAreNotListed) {
    // A deactivated worker is missing from the list, yet the button for all must include her, so
    // two ids are expected.
    db.save(addUser("ADA").set(bbu_noact, true));
    const auto chosen = open(form::uzi_mvs);
    EXPECT_EQ(currentRow()[bbu_zjmeno], "SPR");
    click("ButAll");
    click("ButOK");
    EXPECT_EQ(chosen->ids.size(), 2);
}

} // namespace
} // namespace merkana::clients
