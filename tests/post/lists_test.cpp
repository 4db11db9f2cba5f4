/*
 * Works the lists of received and sent post as a user would, by keys and clicks, and checks what
 * the grid, the message boxes and the print preview then show. The fixture registers the windows
 * of post, pick lists and printing, so that one list can open cards, dialogs and previews. Items
 * carry the other party's name as their subject too, and listed() reads those names from the grid
 * as one line of text. Dates count back from the test clock, so an item's age decides which rules
 * apply to it.
 */
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "forms/catalogue/post.h"
#include "forms/grid.h"
#include "picklists/ui/windows.h"
#include "post/twin.h"
#include "post/ui/windows.h"
#include "print/preview.h"
#include "print/ui/windows.h"
#include "station/counters.h"
#include "support/window_test.h"

namespace merkana::post {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Lists : public WindowTest {
protected:
    Lists() {
        for (const auto add : {post::addWindows, picklists::addWindows, print::addWindows})
            add(desk.o_startform);
    }

    /// An item of so many days ago, whose subject is the other party's name.
    Row item(const Twin& t, const QString& party, int daysAgo = 0) {
        const QDateTime time = clock.now().addDays(-daysAgo);
        Row row = newRow(db, t.table)->set(t.theirs.name, party).set(t.vec, party).set(t.prac, "SPR");
        return row.set(t.date, time.date()).set(t.dm_tdr, time).set(t.dm_tdo, time).set(t.ours.kind, "D");
    }
    Row message(const QString& party, int state) {
        return item(sentPost, party).set(bby_jakode, "ds").set(bby_dm_st, state);
    }

    /// The other parties of the rows in the grid.
    QString listed(const QString& name = "TabHled", int column = 2) const {
        QStringList parties;
        for (int row = 0; row < grid(name).model()->rowCount(); ++row)
            parties << grid(name).model()->index(row, column).data().toString();
        return parties.join(' ');
    }
    // Goes by the keyboard, so that the box reacts as to a user: an entry at index 3 takes Home
    // and three times Down. An unknown entry gives -1 and leaves the box on its first one.
    void choose(const QString& list, const QString& entry) {
        auto& box = static_cast<QComboBox&>(widget(list));
        focus(list);
        press(Qt::Key_Home);
        for (int steps = box.findText(entry); steps > 0; --steps)
            press(Qt::Key_Down);
    }
    std::string previewed() const {
        QStringList texts;
        for (const print::Page& page : static_cast<print::Preview&>(widget("pages")).report().pages)
            for (const print::TextLine& line : page.texts)
                texts << line.text;
        return texts.join('|').toStdString();
    }
};

TEST_F(Lists, EveryBoxFindsItsItemAndAMissStaysOnTheLastHit) {
    for (const Twin* t : {&receivedPost, &sentPost}) {
        db.save(item(*t, "Adam", 400));
        Row wanted = item(*t, "Novák").set(t->termin, {2026, 3, 20});
        // Prefixes of the wanted item's values, apart from its number. In novx the first three
        // letters find Novák and the x finds nothing, so the row must stay and Nenal must appear.
        std::vector<std::pair<QString, QString>> typed{{t->isSent() ? "Hledatvyt" : "Hledoruc", "202603"},
                                                       {t->isSent() ? "Hleadr" : "Hleod", "novx"},
                                                       {"Hletermin", "2026032"},
                                                       {"Hle_id", "I-002"}};
        const std::pair<const char*, const TextField&> texts[] = {
            {"Hleklinaz", t->klinaz},       {"Hledrupo", t->drupo},
            {"Hlekauza", t->kauza},         {"Hlejakode", t->jakode},
            {"Hleprac", t->prac},           {"Hle_nacj", t->cj},
            {"Hle_jecj", t->jecj},          {"Hle_dm_id", t->dm_id},
            {"Hle_ds_od", t->sender().box}, {"Hle_ds_adr", t->addressee().box}};
        for (const auto& [box, field] : texts) {
            // Gives each box a letter of its own. Four entries are there already, so the ten
            // fields get e to n, and the stored value has a 1 added to make the typed letter a
            // mere beginning.
            typed.emplace_back(box, QChar(int('a' + typed.size())));
            wanted.set(field, typed.back().second + '1');
        }
        db.save(wanted);
        open(t->isSent() ? form::povy_set : form::popi_set);
        for (const auto& [box, letters] : typed) {
            // Back to the other item before each box, or a search that does nothing would pass on
            // the hit of the one before.
            run([&] { grid().goTo(Id(1)); });
            fill(box, letters);
            EXPECT_EQ(currentRow().id(), wanted.id()) << box.toStdString();
            EXPECT_EQ(isVisible("Nenal"), letters == "novx");
        }
        EXPECT_EQ(text("Hle_nacj"), wanted[t->cj]);
        doubleClick(widget("Hletermin"), {5, 5});
        EXPECT_EQ(text("Hletermin"), "20260320");
        dismissAll();
    }
}

TEST_F(Lists, ClickedValuesNarrowTheListButNeverPastOwnItems) {
    logInAs("NOV", {bur_pi_os});
    // Has the same drupo as the user's own items, so it would turn up below if the filter replaced
    // the limit to own items instead of adding to it.
    db.save(item(receivedPost, "Cizí", 9).set(bbi_drupo, "v"));
    db.save(item(receivedPost, "Brno", 3).set(bbi_prac, "NOV").set(bbi_drupo, "v").set(bbi_cj, "7/2026"));
    db.save(item(receivedPost, "Zlín", 2).set(bbi_prac, "NOV").set(bbi_drupo, "V"));
    db.save(item(receivedPost, "Cheb", 1).set(bbi_prac, "NOV"));
    open(form::popi_set);
    click("ButFilt");
    EXPECT_THAT(messages().value(0).toStdString(), HasSubstr("Není vybráno pole pro filter"));
    for (int column = 0; column < 4; ++column)
        press(Qt::Key_Right);
    press(Qt::ALT | Qt::Key_F);
    EXPECT_EQ(listed(), "Brno Zlín");
    click("ButFip");
    EXPECT_THAT(messages(), ElementsAre("Vybrané pole už je ve filtru obsaženo"));

    // The click picks the field for the next condition. Ctrl and plus adds it to the filter, Ctrl
    // and minus takes the last one off, and Alt+F, which set the filter, removes it whole.
    click("Hle_nacj");
    press(Qt::CTRL | Qt::Key_Plus);
    EXPECT_EQ(listed(), "Brno");
    EXPECT_EQ(text("lb_filt"), "Filter - druh = 'v'\n            naše číslo jednací = '7/2026'");
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(listed(), "Brno Zlín");
    press(Qt::ALT | Qt::Key_F);
    EXPECT_EQ(listed(), "Brno Zlín Cheb");
    EXPECT_FALSE(isEnabled("POSez") || isEnabled("ButKopie") || isVisible("ButFip"));
    press(Qt::Key_Return);
    press(Qt::Key_F6);
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo editovat tuto větu", "Nemáte právo mazat věty"));
}

TEST_F(Lists, TheDialogsConditionsWaitForPouzitAndOutlastTheDialog) {
    db.save(item(sentPost, "Nováková", 2).set(bby_vyriz, true));
    db.save(item(sentPost, "Novák", 1));
    db.save(item(sentPost, "Zeman"));
    open(form::povy_set);
    press(Qt::ALT | Qt::Key_O);
    focus("hodnota_c");
    EXPECT_THAT(messages(), ElementsAre("Nejprve vyberte pole podle seznamu"));
    EXPECT_EQ(focusName(), "CobPole");
    choose("CobPole", "adresát");
    choose("CobOper", "obsahuje");
    type("\nNOV\n\n");
    // Choosing another field empties the operator, so one picked for a text cannot carry over to a
    // yes or no value.
    choose("CobPole", "vyřízeno");
    EXPECT_EQ(text("CobOper"), "");
    choose("CobOper", "#");
    fill("hodnota_l", "asi\t");
    EXPECT_THAT(messages(), ElementsAre("Platná hodnota je 'ANO' nebo 'NE'"));
    fill("hodnota_l", "Ano");
    click("ButFdip");
    // Closes the dialog without applying anything, so the list stays whole. The conditions are
    // still there when the dialog is opened again.
    press(Qt::ALT | Qt::Key_K);
    EXPECT_EQ(listed(), "Nováková Novák Zeman");

    press(Qt::ALT | Qt::Key_O);
    press(Qt::ALT | Qt::Key_P);
    bringToFront("povy_set");
    // Nováková also contains NOV but is marked as done, and Zeman lacks the text, so each of the
    // two conditions removes one row.
    EXPECT_EQ(listed(), "Novák");
    EXPECT_EQ(text("lb_filt"), "Filter - adresát obsahuje 'NOV'\n            vyřízeno # 'Ano'");
    bringToFront("povy_dialog");
    press(Qt::ALT | Qt::Key_V);
    bringToFront("povy_set");
    EXPECT_EQ(listed(), "Nováková Novák Zeman");
    press(Qt::ALT | Qt::Key_K);
    EXPECT_EQ(frontName(), "");
}

TEST_F(Lists, TheInitiatingViewExpiresOldMessagesAndLimitsTheBulkDelete) {
    const auto initiating = [&](const QString& party, int daysAgo, const QString& type) {
        return db.save(item(receivedPost, party, daysAgo).set(bbi_jakode, "ds").set(bbi_dm_typ, type));
    };
    // At 92 days the message has expired, and opening the view turns its type into C. At 91 days,
    // as with Poslední below, it still counts.
    const Row expired = initiating("Prošlá", 92, "A");
    open(form::popi_set);
    click("ButODZ");
    EXPECT_THAT(messages().value(0).toStdString(), HasSubstr("Žádné nekonzumované"));
    EXPECT_EQ(db.get(bb_pospi, expired.id())[bbi_dm_typ], "C");

    initiating("Poslední", 91, "I");
    initiating("Nová", 1, "I");
    click("ButODZ");
    EXPECT_EQ(listed(), "Poslední Nová");
    press(Qt::Key_End);
    click("Image11");
    answer({Answer::yes});
    // The limit is the date of the current row, Nová, one day before the clock's 10 March. The
    // deletion keeps to the view, so Poslední goes while Prošlá, though older, is spared and shows
    // again once the view is left.
    click("ButSmaStar");
    EXPECT_THAT(messages(), ElementsAre("Opravdu chcete vymazat všechny záznamy starší než 09.03.26 ?"));
    EXPECT_FALSE(isEnabled("ButSmaStar"));
    click("ButODZ");
    EXPECT_EQ(listed(), "Prošlá Nová");
}

TEST_F(Lists, SentMessagesAreSingledOutShownInDetailAndKeptWhileQueued) {
    db.save(message("Fronta", 0));
    db.save(message("Selhala", -2));
    db.save(message("Dodaná", 4).set(bby_dm_ul, "D"));
    // Has an error text but is no data message, so it must not appear among the failed ones.
    db.save(item(sentPost, "Papír").set(bby_stav, "chyba"));
    open(form::povy_set);
    press(Qt::ALT | Qt::Key_M);
    EXPECT_THAT(messages(), ElementsAre("Zpráva je v podatelně. Nejprve ji odeberte z podatelny."));
    press(Qt::ALT | Qt::Key_D);
    press(Qt::ALT | Qt::Key_E);
    EXPECT_EQ(listed(), "Dodaná");
    click("Im_chybky");
    EXPECT_EQ(listed(), "Selhala");
    // The detail window follows the list: after the change of view it shows the row that is
    // current now.
    bringToFront("povy_detail");
    EXPECT_EQ(text("dm_st"), "zprávu se nepodařilo odeslat");
    EXPECT_EQ(text("bby_vec"), "Selhala");
}

TEST_F(Lists, ACopyOpensANewCardOnTheItemsValues) {
    db.save(item(receivedPost, "Brno"));
    open(form::popi_set);
    press(Qt::ALT | Qt::Key_I);
    const Row copy = front().currentRecord().value();
    EXPECT_TRUE(copy.isNew());
    EXPECT_EQ(copy[bbi_od], "Brno");
}

TEST_F(Lists, APrintAsksUntilThePeriodHoldsSomethingAndSavesAsPdf) {
    db.save(item(receivedPost, "Březnová"));
    open(form::popi_set);
    click("PODruh");
    press(Qt::ALT | Qt::Key_S);
    press(Qt::ALT | Qt::Key_O);
    EXPECT_THAT(messages(),
                ElementsAre("Nejprve vyberte větu s požadovaným druhem", "V zadaném období nejsou žádné údaje"));
    // Days typed without a year are taken to lie in the clock's year. The item is of 10 March, the
    // last day of the period, which still belongs to it.
    type("1.3.\n10.3.");
    press(Qt::ALT | Qt::Key_O);
    EXPECT_THAT(previewed(), HasSubstr("Březnová"));
    // The first path lies in a folder that does not exist and brings one message. The second has
    // no extension and gets .pdf added.
    desktop.paths = {{folder.inside("chybí/a.pdf")}, {folder.inside("seznam")}};
    press(Qt::ALT | Qt::Key_P);
    EXPECT_EQ(messages().size(), 1);
    press(Qt::ALT | Qt::Key_P);
    EXPECT_TRUE(QFile::exists(folder.inside("seznam.pdf")));
}

TEST_F(Lists, LettersAreTakenOffTheSheetPrintedAndPosted) {
    db.save(newRow(db, bb_z3p)->set(bbg_znazev, "pa").set(bbg_podarc, true));
    for (const char* addressee : {"Zlín", "Brno", "Cheb"})
        db.save(item(sentPost, addressee).set(bby_jakode, "pa").set(bby_odes, "Kancelář"));
    station.config.bbcpa_id = true;
    open(form::povy_set);
    press(Qt::ALT | Qt::Key_P);
    press(Qt::ALT | Qt::Key_V); // the sheet has not been entered yet
    EXPECT_EQ(text("pacy_rec"), "3");
    focus("Tab_YHled");
    press(Qt::ALT | Qt::Key_V);
    EXPECT_EQ(listed("Tab_YHled", 3), "Cheb Zlín");
    press(Qt::ALT | Qt::Key_T);
    press(Qt::ALT | Qt::Key_O);
    EXPECT_THAT(previewed(), HasSubstr("Cheb|Y-3"));
    press(Qt::Key_Escape);
    type("11.3.");
    press(Qt::ALT | Qt::Key_P);
    // Brno was taken off the sheet before printing, so the date reaches the other two letters
    // alone.
    EXPECT_THAT(db.from(bb_posvy).where(bby_datode == QDate(2026, 3, 11)).values(bby_adr), ElementsAre("Zlín", "Cheb"));
}

TEST_F(Lists, ACaseListsAllItsPostButOpensOnlyTheCardsThatTheUserMay) {
    logInAs("NOV", {bur_pi_os, bur_pi_ok});
    db.save(item(receivedPost, "Cizí", 2).set(bbi_kauza, "AB"));
    db.save(item(receivedPost, "Moje", 1).set(bbi_kauza, "AB").set(bbi_prac, "NOV"));
    // Belongs to a case whose name merely begins with AB, so it must not be listed.
    db.save(item(receivedPost, "Jiná").set(bbi_kauza, "ABC"));
    open(form::kau_pset, Row(bb_kau).set(bbz_znazev, "AB"));
    EXPECT_EQ(listed("Tab_IHled"), "Cizí Moje");
    press(Qt::ALT | Qt::Key_D); // on the empty list of sent post
    focus("Tab_IHled");
    // The first row is a colleague's: it is listed and printed with the case, but its card is
    // refused. The search then moves to I-2, the user's own item, and the same key opens the card.
    press(Qt::ALT | Qt::Key_D);
    EXPECT_THAT(messages(), ElementsAre("Nemáte právo editovat tuto větu"));
    press(Qt::ALT | Qt::Key_T);
    EXPECT_THAT(previewed(), HasSubstr("Cizí"));
    press(Qt::Key_Escape);
    fill("HleI_id", "I-2");
    press(Qt::ALT | Qt::Key_D);
    EXPECT_EQ(frontName(), "popi_kar");
}

} // namespace
} // namespace merkana::post
