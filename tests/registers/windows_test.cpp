/*
 * Drives the register windows through keys and clicks, then checks the messages, the fields shown
 * and the rows stored. Input goes to the window in front, so each test depends on the order in
 * which windows are opened, saved and closed. Rows that a test needs are saved before the window
 * is opened, and a change of user takes effect for the windows opened after it.
 */
#include "data/databox.h"
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "forms/grid.h"
#include "registers/contacts.h"
#include "registers/ui/windows.h"
#include "station/counters.h"
#include "support/window_test.h"

namespace merkana::registers {
namespace {

using testing::ElementsAre;

class Registers : public WindowTest {
protected:
    Registers() { addWindows(desk.o_startform); }

    Row add(const TextField& field, const QString& text) {
        return db.save(newRow(db, field.table())->set(field, text));
    }
    // The contact is attached first, because attaching changes the row in memory and the save has
    // to include the owner.
    Row addContact(const QString& surname, const Row& subject, const QString& manager = "SPR") {
        Row contact = newRow(db, bb_lidi)->set(bli_prijm, surname).set(bli_prac, manager);
        attach(contact, subject);
        return saveContact(db, contact);
    }
    void deleteCurrent() {
        // The answer is prepared before the key is pressed, since the question comes up while that
        // key is being handled.
        answer({Answer::yes});
        press(Qt::ALT | Qt::Key_M);
    }
    void saveAndClose() {
        press(Qt::ALT | Qt::Key_U);
        press(Qt::ALT | Qt::Key_K);
    }
    int listed() const { return grid().model()->rowCount(); }
};

TEST_F(Registers, EachIsEnteredEditedPickedAndDeletedFromByKeyboard) {
    struct Register {
        Form<> list;
        PickForm pickList;
        const TextField& name;
        // A line break in the text acts as Enter and moves to the next field, so "12\nAbc" fills a
        // number and then a name.
        QString typed; ///< on the new card
    };
    const Register all[] = {{form::fu, form::fu_vs, fu_nazev, "12\nAbc"},
                            {form::socp, form::sp_vs, sp_nazev, "Abc"},
                            {form::zp, form::zp_vs, zp_nazev, "Abc"},
                            {form::oss_set, form::oss_vs, bbb_nazev, "Abc"},
                            {form::drup_set, form::drup_vst, bbr_nazev, "Abc\nab"},
                            {form::z3p_set, form::z3p_vs, bbg_nazev, "Abc\nab"}};
    for (const auto& [list, pickList, name, typed] : all) {
        SCOPED_TRACE(list.name);
        // A row that is already there, so that the right one has to be found among several.
        add(name, "Aaa");
        open(list);
        press(Qt::ALT | Qt::Key_V);
        type(typed);
        saveAndClose();
        // Return opens the card of the current row, which has to be the one just added.
        press(Qt::Key_Return);
        fill(name.name(), "Abeceda");
        saveAndClose();

        // The result outlives the pick list. Choosing closes that list, so the deletion below
        // works on the register behind it.
        const auto picked = open(pickList, {"ab"});
        press(Qt::Key_Return);
        EXPECT_EQ(picked->value()[name], "Abeceda");
        deleteCurrent();
        // The single message is the question itself; any complaint would raise the count.
        EXPECT_EQ(messages().size(), 1);
        EXPECT_FALSE(db.find(name.table(), picked->value().id()));
        press(Qt::ALT | Qt::Key_K);
    }
}

TEST_F(Registers, SuppliedOfficesAreOnlySearchedAndCopied) {
    db.save(add(fu_nazev, "Úřad Brno").set(fu_ulice, "Celní 8").set(fu_psc, "60200").set(fu_mesto, "Brno"));
    add(fu_nazev, "Praha");
    add(fu_nazev, "Brno-venkov");
    // Set before the window is opened, as the buttons are checked immediately afterwards.
    station.config.bbcedifu = false;
    open(form::fu);
    EXPECT_FALSE(isEnabled("ButNova") || isEnabled("ButKarta") || isEnabled("ButSmazat"));
    fill("Hlenaz", "brno\n+\n"); // none of the hits has a number
    EXPECT_EQ(frontName(), "fu");
    press(Qt::Key_F8);
    press(Qt::Key_F7);
    // The copied address is ready for an envelope: the stored "60200" comes out as "602 00".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Úřad Brno\nCelní 8\n602 00 Brno");
}

TEST_F(Registers, FurtherInformationIsWrittenWithoutStampsHoweverTheBoxIsLeft) {
    const Row first = add(sp_nazev, "Brno");
    const Row second = add(sp_nazev, "Zlín");
    open(form::socp);
    // The End key puts the cursor behind the existing text, so a second call adds to it: "a" and
    // then "b" give "ab".
    const auto write = [&](const QString& text) {
        press(Qt::ALT | Qt::Key_D);
        press(Qt::Key_End);
        type(text);
    };
    write("a");
    press(Qt::Key_Escape);
    EXPECT_FALSE(isVisible("sp_ostatni"));
    write("b");
    press(Qt::ALT | Qt::Key_A);
    EXPECT_EQ(text("sp_ostatni"), "ab");
    press(Qt::Key_Escape);
    // Moves to the second row, whose text is then left by closing the whole window instead of the
    // box.
    press(Qt::Key_Down);
    write("c");
    press(Qt::ALT | Qt::Key_K);
    // Whole rows are compared, so a change in any other field, such as a stamp, fails the test
    // too.
    EXPECT_EQ(db.get(cssz, first.id()), Row(first).set(sp_ostatni, "ab"));
    EXPECT_EQ(db.get(cssz, second.id()), Row(second).set(sp_ostatni, "c"));

    logInAs("NOV", {bur_sp_ss});
    open(form::socp);
    write("d");
    press(Qt::Key_Escape);
    // For this user the typed "d" leaves no trace and the text stays "c".
    EXPECT_EQ(currentRow()[sp_ostatni], "c");
}

TEST_F(Registers, ASubjectGoesWithItsContactsAndLinksOrNotAtAll) {
    const Row firm = add(bbb_nazev, "Dub");
    addContact("Malá", firm);
    addContact("Velká", add(fu_nazev, "Brno")); // the same id under another letter
    // Points to the firm from the other side, by its alias and id in one text. Of the two links
    // below, the second has the same id under another alias and must survive.
    const Row link = add(brl_safid, "bbb" + firm.id().text());
    db.save(add(brl_ali, "bbb").set(brl_aliid, firm.id()));
    db.save(add(brl_ali, "bbf").set(brl_aliid, firm.id()));
    open(form::oss_vs);
    const auto other = anotherStation();
    // One locked link is enough to stop the deletion. The optional allows the lock to be released
    // in the middle of the test.
    std::optional<Lock> theirs = other->db.lock(bb_rlinks, link.id());
    deleteCurrent();
    EXPECT_EQ(messages().last(), "error 109");
    // Both contacts are still there, so the refused deletion did not remove a part of the data.
    EXPECT_EQ(db.from(bb_lidi).count(), 2);

    theirs.reset();
    deleteCurrent();
    // The error read above is no longer listed, because reading the messages also empties the
    // list.
    EXPECT_THAT(messages(), ElementsAre("Opravdu chcete vymazat tento subjekt ?"));
    EXPECT_THAT(db.from(bb_lidi).values(bli_prijm), ElementsAre("Velká"));
    EXPECT_THAT(db.from(bb_rlinks).values(brl_ali), ElementsAre("bbf"));
}

TEST_F(Registers, ADeletedCodeIsBlankedInPostExactly) {
    // Three codes that differ just in case or length, so a loose comparison would blank too many
    // rows.
    for (const char* code : {"AB", "ab", "ABC"}) {
        db.save(add(bbi_drupo, code).set(bbi_kauza, code).set(bbi_jakode, code));
        db.save(add(bby_drupo, code).set(bby_kauza, code).set(bby_jakode, code));
    }
    for (const TextField* code : {&bbr_znazev, &bbg_znazev, &bbz_znazev})
        add(*code, "AB");
    // Stands for a card open on the first row. Unlike the locked link in the test before, it does
    // not stop the code from being blanked there.
    const Lock openCard = db.lock(bb_pospi, Id(1));
    for (const PickForm list : {form::drup_vst, form::z3p_vs}) {
        open(list, {"ab"});
        deleteCurrent();
        press(Qt::Key_Escape);
    }
    open(form::kau_vset);
    deleteCurrent();
    EXPECT_EQ(messages().size(), 3);
    for (const TextField* field : {&bbi_drupo, &bbi_kauza, &bby_drupo, &bby_kauza, &bby_jakode})
        EXPECT_THAT(db.from(field->table()).values(*field), ElementsAre("", "ab", "ABC"));
    // Here "AB" stays, although the same deletion blanked it in bby_jakode.
    EXPECT_THAT(db.from(bb_pospi).values(bbi_jakode), ElementsAre("AB", "ab", "ABC"));

    open(form::z3p_vs, {"ds"});
    click("ButSmazat");
    // The refusal is the only message, so no question was asked before it.
    EXPECT_THAT(messages(), ElementsAre("'Datové schránky' nelze smazat"));
}

TEST_F(Registers, AKindRefusesBadShreddingDataAndKeepsItsCode) {
    open(form::drup_set);
    press(Qt::Key_Return); // an empty list adds
    // Name and code are accepted, while "x" and "-1" are each refused with a message and their
    // fields emptied.
    type("Výzva\nVYZ\nx\n-1\n");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(text("bbr_sk_zn") + text("bbr_sk_lh"), "");
    // A small letter is accepted and stored as a capital, and zero is allowed where -1 was not.
    fill("bbr_sk_zn", "s\n0");
    press(Qt::ALT | Qt::Key_U);
    // The code was open to typing on the new card and is closed once the card has been saved.
    EXPECT_FALSE(isEnabled("bbr_znazev"));
    EXPECT_EQ(db.from(bb_drupo).first().value()[bbr_sk_zn], "S");
}

TEST_F(Registers, CasesAreListedAndChosenByTheirManagers) {
    db.save(add(bbz_nazev, "Cizí").set(bbz_znazev, "A").set(bbz_prac, "SPR"));
    db.save(add(bbz_nazev, "Moje").set(bbz_znazev, "B").set(bbz_prac, "NOV"));
    open(form::kau_vset, {"B", true});
    press(Qt::ALT | Qt::Key_A);
    EXPECT_FALSE(isEnabled("bbz_prac") || isEnabled("bbz_znazev"));
    // Closes the windows of the first user, so that none of them is in front after the change of
    // user.
    dismissAll();

    logInAs("NOV", {bur_ka_ss, bur_ka_ok});
    const auto picked = open(form::kau_vset);
    // The list begins at the case managed by someone else, which is shown but may not be chosen.
    // The search for "b" then moves to the user's own.
    press(Qt::Key_Return);
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo prohlížet tuto kauzu"));
    type("b\n\n");
    EXPECT_EQ(picked->value()[bbz_nazev], "Moje");

    logInAs("DVO", {bur_ka_os, bur_ka_oi});
    open(form::kau_vset);
    EXPECT_EQ(listed(), 0);
    EXPECT_FALSE(isEnabled("ButOK"));
    press(Qt::ALT | Qt::Key_V);
    // The manager is filled in and closed to typing, so a user limited to own cases cannot enter
    // one that would vanish from the list.
    EXPECT_FALSE(isEnabled("bbz_prac"));
    type("Nová\nN");
    saveAndClose();
    EXPECT_EQ(currentRow()[bbz_prac], "DVO");
}

TEST_F(Registers, AnOtherSubjectsCardNamesEveryProblem) {
    // Takes the number 2 in advance. The new card comes with that number by itself, so it collides
    // although nothing is typed there.
    add(bbb_cislo, Id(2).text());
    open(form::oss_set);
    press(Qt::ALT | Qt::Key_V);
    fill("bbb_dic", "cz12x3");
    // Letters become capitals and the stray "x" is dropped.
    EXPECT_EQ(text("bbb_dic"), "CZ123");
    press(Qt::ALT | Qt::Key_U);
    // One attempt to save reports both problems, and no row is added.
    EXPECT_THAT(messages(), ElementsAre("Vložené číslo je již použito", "Pole 'Název' není správně vyplněno"));
    EXPECT_EQ(db.from(bb_oss).count(), 1);
}

TEST_F(Registers, ContactsOfASubjectAreEnteredOneAfterAnother) {
    const QString street = "nábřeží Kapitána Jaroše 1000/7";
    // Two insurers have the same name, so the contacts can reach the right one only through its
    // id.
    add(zp_nazev, "Pojišťovna");
    const Row insurer = db.save(add(zp_nazev, "Pojišťovna").set(zp_ulice, street));
    open(form::zp);
    press(Qt::Key_Down);
    press(Qt::ALT | Qt::Key_I);
    press(Qt::ALT | Qt::Key_V);
    EXPECT_TRUE(isVisible("textik"));
    // Empty lines skip a field, here the one before the surname and the first name.
    type("\nMalá\n\nIng.\núčtárna");
    press(Qt::ALT | Qt::Key_D);
    type("\nVelká\nEva\n\n");
    press(Qt::Key_F4);
    saveAndClose();
    // No department was typed for the second contact; it comes over from the one entered before.
    EXPECT_EQ(text("blijmeno") + ", " + text("oddfce") + ", " + text("firma"), "Velká Eva, účtárna, Pojišťovna");
    // Finds the contacts by the owner's key and by the street, which shows that they took over the
    // insurer's address.
    const Query entered = db.from(bb_lidi).where(bli_aliid == ownerKey(asSubject(insurer)) && bli_uli_k == street);
    EXPECT_THAT(entered.values(bli_nazev), ElementsAre("Malá  Ing.", "Velká Eva"));

    press(Qt::Key_Up);
    // The search runs over the surname and the first name together.
    fill("Hlejmeno", "velká e");
    EXPECT_EQ(currentRow()[bli_prijm], "Velká");
}

TEST_F(Registers, AContactChangesItsSubjectOnlyForOneThatWasFound) {
    const Row contact = addContact("Malá", add(fu_nazev, "Brno"));
    add(bbb_nazev, "Buk");
    const Row firm = add(bbb_nazev, "Dub");
    // Saves the card first and then reads the key from the database, so it shows what was stored
    // and not what the fields display.
    const auto storedKey = [&] {
        press(Qt::ALT | Qt::Key_U);
        return db.get(bb_lidi, contact.id())[bli_aliid];
    };
    open(form::lidi_kar, {contact});
    // A new letter without a chosen subject does not count as a change, so the old owner stays.
    fill("bliali", "o");
    EXPECT_EQ(storedKey(), contact[bli_aliid]);
    fill("bliali", "o\nnikdo\n");
    EXPECT_EQ(frontName(), "oss_vs");
    // Leaving the pick list without a choice brings back both the letter and the name of the
    // former subject.
    press(Qt::Key_Escape);
    EXPECT_EQ(text("bliali") + text("blinaz"), "FBrno");
    EXPECT_EQ(storedKey(), contact[bli_aliid]);
    // No Enter follows "du": saving has to complete the search by itself, and it finds "Dub" and
    // not "Buk".
    fill("bliali", "o\ndu");
    EXPECT_EQ(storedKey(), "O" + firm.id().text());
    dismissAll();

    const auto result = open(form::lidi_kar, {*newRow(db, bb_lidi)});
    type("x\n");
    EXPECT_THAT(messages(), ElementsAre("Vyberte jeden prvek ze seznamu"));
    fill("bli_prijm", "Sám");
    saveAndClose();
    // A contact may also be saved without a subject, which leaves the key empty.
    EXPECT_EQ(result->saved.value()[bli_aliid], "");
}

TEST_F(Registers, ContactListsNarrowToASubjectWithinTheUsersRights) {
    const Row office = add(fu_nazev, "Brno");
    add(fu_nazev, "Zlín");
    addContact("Spravovaná", office, "NOV");
    addContact("Jinde", add(bbb_nazev, "Dub"), "NOV");
    logInAs("NOV", {bur_li_os, bur_li_ok, bur_li_oi});
    // Saved after the login, so this user entered it, although SPR manages it. The list below
    // leaves it out, while the pick list at the end offers it.
    addContact("Zapsaná", office);

    open(form::lidi_set);
    EXPECT_EQ(listed(), 2);
    focus("Hlejmeno");
    press(Qt::Key_Down);
    type("f\nbr\n");
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(text("blijmeno"), "Spravovaná");
    // No contact belongs to this office, so the focus goes to the button for adding one.
    fill("e_blivolfir", "zl\n");
    EXPECT_EQ(focusName(), "ButNova");
    click("ButKarta");
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo editovat tuto větu"));
    click("ButVsi");
    EXPECT_EQ(listed(), 2);
    EXPECT_FALSE(isEnabled("ButVsi"));

    const auto picked = open(form::lidi_vs, {"nikdo"});
    EXPECT_FALSE(grid().current());
    fill("Cob_volali", "f\nnic\n");
    // Giving up the choice returns to the field, where another name can be typed at once.
    press(Qt::Key_Escape);
    EXPECT_EQ(focusName(), "e_blivolfir");
    type("brno\n\n");
    EXPECT_EQ(picked->value()[bli_prijm], "Zapsaná");
}

} // namespace
} // namespace merkana::registers
