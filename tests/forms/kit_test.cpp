/*
 * Drives a small register through the window kit as a user would, with keys, clicks and typed
 * text, and checks messages, focus, current row and stored records. The fixture registers a list,
 * a pick list built from the same definition, and a card over one table. The list opens the card,
 * and the card's look-up opens the pick list, so most tests pass through several windows. The last
 * test checks plain placement arithmetic without any window.
 */
#include "data/registers.h"
#include "data/rights.h"
#include "forms/card.h"
#include "forms/catalogue/shell.h"
#include "forms/list.h"
#include "forms/placement.h"
#include "station/counters.h"
#include "support/window_test.h"

#include <QApplication>
#include <QScrollBar>

namespace merkana {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A small register over the other subjects, with every kind of thing that the kit does.
constexpr Form<> subjects{"subjects"};
constexpr PickForm subjectPick{"subjectPick"};
constexpr CardForm subjectCard{"subjectCard"};

class SubjectCard : public Card {
public:
    SubjectCard(Desk& desk, const Row& subject, CardResult& result)
        : Card(desk, {.caption = "Subjekt", .locks = true}, subject, result) {
        // The name goes into the field itself, while this callback keeps the id of the chosen
        // record as text in bbb_ico. An empty choice clears it, so that no id outlives its name.
        const Lookup parent{.pick = subjectPick, .shows = bbb_nazev, .onChosen = [this](const Picked& chosen) {
                                set(bbb_ico, chosen ? chosen->id().text().trimmed() : "");
                            }};
        // The order given here is the order in which Enter and Tab walk through the card, on which
        // the typed texts in the tests rely.
        layout(Down{field("Název", bbb_nazev).required("povinné").check(unique(bbb_nazev, "už je")),
                    Across{field("Nadřízený", bbb_odd).lookup(parent), field("Obec", bbb_obec)},
                    input("Datum", variable("date", date_)), memo("Poznámka", bbb_pozn).limit(5)});
        addActions({button("ButDalsi", "&Další", [this] { saveAndLeave(Exit::next); })});
    }

private:
    // This check belongs to the whole record and comes on saving, in addition to the "povinné" of
    // the field. The two texts differ so that a test can tell which of them spoke.
    QString problem() override { return row()[bbb_nazev].isEmpty() ? "bez názvu" : ""; }
    QDate date_{1931, 2, 28};
};

// Both columns are ordered by name, so hits in the town column also follow one another by name.
// Its seek looks inside the text, that of the name column from the start.
ListDefinition subjectList() {
    return {.caption = "Subjekty",
            .table = bb_oss,
            .rights = Area::os,
            .owner = bbb_prac,
            .order = bbbnazev,
            .columns = {{.header = "Název", .text = bbb_nazev, .order = bbbnazev, .seek = {"Hlenaz"}},
                        {.header = "Obec", .text = bbb_obec, .order = bbbnazev, .seek = {"Hleobec", 0, Seek::inside}}},
            .details = {{"Obec", bbb_obec}},
            .card = subjectCard,
            .deletion = {.question = "Smazat?", .title = bbb_nazev}};
}

class Kit : public WindowTest {
protected:
    Kit() {
        addList(desk.o_startform, subjects, subjectList);
        addPickList(desk.o_startform, subjectPick, subjectList);
        desk.o_startform.add<SubjectCard>(subjectCard);
        // An empty window that is not modal stands for the calendar, as the tests need no more
        // than its name and its being in front.
        desk.o_startform.add(form::kalendar, [](Desk& desk, QDate) { return new Window(desk, {.modal = false}); });
    }

    Row add(const QString& name, const QString& town = {}, const QString& owner = "SPR") {
        return db.save(newRow(db, bb_oss)->set(bbb_nazev, name).set(bbb_obec, town).set(bbb_prac, owner));
    }
    QString currentName() const { return currentRow()[bbb_nazev]; }
};

TEST_F(Kit, RecordsAreEnteredOneAfterAnotherByKeyboard) {
    open(subjects);
    press(Qt::ALT | Qt::Key_V);
    // Two line breaks lead from the name past the parent to the town, and two tabs past the date
    // to the note, which takes five characters: "příliš dlouhé" is cut to "příli".
    type("Čáp\n\nBrno\t\tpříliš dlouhé");
    // Saves this record and goes on to a new card, where "Adam" is typed next.
    press(Qt::ALT | Qt::Key_D);
    type("Adam");
    // The answer is laid ready first, because closing the changed card asks at once.
    answer({Answer::yes});
    press(Qt::ALT | Qt::Key_K);
    EXPECT_THAT(messages(), ElementsAre("Chcete uložit provedené změny ?"));
    EXPECT_EQ(currentName(), "Adam");
    press(Qt::Key_Down);
    EXPECT_EQ(text("bbb_obec"), "Brno");
    EXPECT_EQ(currentRow()[bbb_pozn], "příli");
    EXPECT_EQ(currentRow()[bbb_prac], "SPR");
}

TEST_F(Kit, ALeaveCheckRunsOnceAndNotOnTheWayToStornoOrAnotherWindow) {
    add("Adam");
    open(subjectCard, *newRow(db, bb_oss));
    type("Adam");
    // The name is a duplicate, so leaving the field for good would bring "už je". Going to another
    // window must not.
    press(Qt::Key_F9);
    EXPECT_EQ(frontName(), "kalendar");
    press(Qt::Key_Escape); // so it can be used, although the card is modal
    EXPECT_EQ(frontName(), "subjectCard");
    EXPECT_THAT(messages(), IsEmpty());

    fill("bbb_nazev", "");
    press(Qt::ALT | Qt::Key_U);
    press(Qt::Key_Tab);
    // The field's message comes once although two keys follow each other, and "bez názvu" comes
    // from the save.
    EXPECT_THAT(messages(), ElementsAre("povinné", "bez názvu"));
    fill("bbb_nazev", "Adam\t");
    EXPECT_THAT(messages(), ElementsAre("už je"));
    fill("bbb_nazev", "");
    // The name is empty again, but cancelling must not complain about input that is being thrown
    // away.
    click("ButStorno");
    EXPECT_EQ(frontName(), "");
    EXPECT_EQ(db.from(bb_oss).count(), 1);
}

TEST_F(Kit, ABadDateKeepsTheFocusAndALongTextIsNotCut) {
    // It is longer than an ordinary name, and just its last letter is deleted. A field that cut
    // the text would lose more than that one.
    const QString longName(120, u'ž');
    const auto result = open(subjectCard, add(longName));
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    // February has no 31st, so both the save and the Tab are refused with a message, and the focus
    // stays.
    fill("date", "31.2.26");
    press(Qt::ALT | Qt::Key_U);
    press(Qt::Key_Tab);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(focusName(), "date");
    // The year is missing and is filled in as 26.
    fill("date", "1.3.\t");
    EXPECT_EQ(text("date"), "01.03.26");
    click("ButUlozit");
    click("ButKonec");
    EXPECT_EQ(result->saved.value()[bbb_nazev], longName.chopped(1));
}

TEST_F(Kit, ALookupKeepsItsRecordUntilTheTextChanges) {
    add("Novák");
    const Row namesake = add("Novák");
    open(subjectCard, add("Adam"));
    // Two records begin with "Nov", so the look-up cannot decide and opens the pick list.
    fill("bbb_odd", "Nov\t");
    EXPECT_EQ(frontName(), "subjectPick");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    focus("bbb_odd");
    // The field still says "Novák", which fits both records. A new look-up by text could fall back
    // on the first of them, so the choice has to be kept.
    press(Qt::ALT | Qt::Key_U);
    // Adam was added third and has the id 3.
    EXPECT_EQ(db.get(bb_oss, Id(3))[bbb_ico], namesake.id().text().trimmed());

    fill("bbb_odd", "nikdo");
    press(Qt::ALT | Qt::Key_U);
    // Nobody fits "nikdo", and Escape leaves the pick list without a choice. Text and stored id
    // must then both be empty, not keep the namesake.
    press(Qt::Key_Escape);
    EXPECT_EQ(text("bbb_odd"), "");
    EXPECT_EQ(db.get(bb_oss, Id(3))[bbb_ico], "");
}

TEST_F(Kit, AFailureIsShownAndLoggedAndLosesNothing) {
    const Row subject = add("Adam");
    const auto other = anotherStation();
    std::optional<Lock> theirs = other->db.lock(bb_oss, subject.id());
    open(subjectCard, subject);
    // The first change needs the record's lock, which the other station holds. The letter is
    // refused and the field keeps "Adam".
    type("x");
    EXPECT_THAT(messages(), ElementsAre("error 109"));
    EXPECT_EQ(text("bbb_nazev"), "Adam");

    theirs.reset();
    fill("bbb_nazev", "Eva");
    // Editing has now taken the lock for this station.
    EXPECT_FALSE(other->db.tryLock(bb_oss, subject.id()));
    // The record vanishes beneath the open card, so the save finds nothing to update. The typed
    // name still has to stay in its field.
    db.remove(subject);
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre("error 5"));
    EXPECT_EQ(text("bbb_nazev"), "Eva");
    EXPECT_TRUE(QFile::exists(folder.errorLog()));
}

TEST_F(Kit, ALongListIsReadInPiecesAndFollowsOtherStations) {
    Rows rows;
    // The names run from S0001 to S1500, so a name also tells the position of its row.
    for (const Id id : newIds(db, bb_oss, 1500))
        rows.push_back(Row(bb_oss, id).set(bbb_nazev, QString::asprintf("S%04lld", id.number())));
    db.insert(rows);
    open(subjects);
    // From S0001, 130 steps down lead to S0131. Later, 60 steps up from S1500 lead to S1440.
    for (int i = 0; i < 130; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(currentName(), "S0131");
    press(Qt::Key_End);
    for (int i = 0; i < 60; ++i)
        press(Qt::Key_Up);
    EXPECT_EQ(currentName(), "S1440");
    // Of the 1500 rows the model holds fewer than 500, even after a visit to both ends.
    EXPECT_LT(grid().model()->rowCount(), 500);

    type("s07");
    const int line = grid().rowViewportPosition(grid().currentIndex().row());
    const auto other = anotherStation();
    // All 699 rows before the current one go, and the two copies inserted below sort before it
    // again. The refreshed list has to stay on S0700 and find its neighbours anew.
    other->db.from(bb_oss).where(bbb_nazev < "S0700").remove();
    other->db.from(bb_oss).update({{bbb_obec, "Zlín"}});
    other->db.insert(Rows{rows[0].copyAs(Id(2001)), rows[1].copyAs(Id(2002))});
    tick("Refresh");
    EXPECT_EQ(currentName(), "S0700");
    EXPECT_EQ(text("bbb_obec"), "Zlín");
    // With just two rows left above it, the current row may move up on the screen but not down.
    EXPECT_LE(grid().rowViewportPosition(grid().currentIndex().row()), line);

    click("ButKonec");
    // The list is opened anew and returns to the row on which it was closed.
    open(subjects);
    EXPECT_EQ(currentName(), "S0700");
}

TEST_F(Kit, ScrollingFarAwayKeepsTheCurrentRowAndTheSliderReachesBothEnds) {
    db.transaction([&] {
        for (int i = 1000; i < 2000; ++i)
            add(QString::number(i));
    });
    open(subjects);
    QScrollBar& bar = *grid().verticalScrollBar();
    // The names are the numbers from 1000 to 1999, so the text in the top corner tells how far the
    // list has been scrolled.
    const auto topLine = [&] { return grid().indexAt({1, 1}).data().toInt(); };
    const auto dragTo = [&](int position) {
        run([&] {
            // The slider is pressed, moved and released as by a mouse, since the list may act
            // differently during a drag.
            bar.setSliderDown(true);
            bar.setSliderPosition(position);
            bar.setSliderDown(false);
        });
    };
    for (int turn = 0; turn < 100; ++turn)
        run([&] {
            // An angle of 240 is two notches of 120, so 100 turns make 200 notches. At three lines
            // a notch the top row is then 1600.
            QWheelEvent wheel({}, {}, {}, {0, -240}, {}, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid().viewport(), &wheel);
        });
    EXPECT_EQ(topLine(), 1000 + 200 * QApplication::wheelScrollLines());
    // Leaving the grid and coming back must not make a visible row current in place of 1000, which
    // is now far out of sight.
    focus("Hlenaz");
    focus("TabHled");
    EXPECT_EQ(currentName(), "1000");

    dragTo(bar.maximum());
    EXPECT_GT(topLine(), 1950);
    dragTo(0);
    EXPECT_EQ(topLine(), 1000);
}

TEST_F(Kit, AFailedSearchReturnsToWhereItBeganOrInAPickListToItsLastHit) {
    for (const char* name : {"Adam", "Chalupa", "Hrubý"})
        add(name);
    open(subjects);
    // "ch" leads to Chalupa, but nothing begins with "chx", so the list goes back to Adam, where
    // the search began.
    fill("Hlenaz", "chx");
    EXPECT_TRUE(isVisible("Nenal"));
    EXPECT_EQ(currentName(), "Adam");

    const auto picked = open(subjectPick, {"hr"});
    EXPECT_EQ(currentName(), "Hrubý");
    // In the pick list the same search stays on Chalupa, the last hit, and the line breaks then
    // choose it. It was opened on Hrubý, so neither the start of the search nor the first row can
    // be mistaken for the result.
    fill("Hlenaz", "chx\n\n");
    EXPECT_EQ(picked->value()[bbb_nazev], "Chalupa");
}

TEST_F(Kit, HitsInsideATextAreSteppedThrough) {
    add("A", "Brno");
    add("B", "Český BROD");
    add("C", "Zlín");
    add("D", "Havlíčkův Brod");
    open(subjects);
    // Case does not count, so B and D are hits. Stepping back from the first leads round to the
    // second, and stepping on from there leads round to B again.
    fill("Hleobec", "brod\t");
    EXPECT_EQ(currentName(), "B");
    type("-");
    EXPECT_EQ(text("Celkem"), "2 / 2");
    type("+");
    EXPECT_EQ(currentName(), "B");
    fill("Hleobec", "Praha\n");
    EXPECT_TRUE(isVisible("Nenal"));
    EXPECT_EQ(text("Celkem"), "0 / 0");
}

TEST_F(Kit, RightsDecideWhatIsListedOpenedAndDeleted) {
    add("Cizí");
    add("Moje", "", "NOV");
    logInAs("NOV", {bur_os_ss, bur_os_ok, bur_os_od});
    open(subjects);
    EXPECT_FALSE(isEnabled("ButNova"));
    // The current row is "Cizí", which belongs to SPR. NOV may see it, but neither open nor delete
    // it, and after one step down the same button works on his own record.
    press(Qt::Key_Return);
    click("ButSmazat");
    press(Qt::Key_Down);
    answer({Answer::yes});
    click("ButSmazat");
    EXPECT_THAT(messages(),
                ElementsAre("Nemáte právo editovat tuto větu", "Nemáte právo vymazat tuto větu", "Smazat?"));
    EXPECT_EQ(currentName(), "Cizí");

    dismissAll();
    logInAs("DVO", {bur_os_os});
    open(subjects);
    // DVO owns none of the records and with this right sees none, so the list has no current row.
    EXPECT_FALSE(grid().current());
}

TEST_F(Kit, AWindowOpensOnceAndAMissingOneIsReported) {
    open(subjects);
    open(subjects);
    EXPECT_EQ(desk.o_startform.openWindows().size(), 1);
    open(Form<>{"unknown"});
    EXPECT_THAT(messages(), ElementsAre("Soubor formu neexistuje."));
}

TEST_F(Kit, AWindowThatWaitsForItsCardStaysBehindIt) {
    open(subjects);
    press(Qt::ALT | Qt::Key_V);
    // The list is already open and waits for its card. Asking for it again must not bring it in
    // front of the card, which has to be finished first.
    open(subjects);
    EXPECT_EQ(frontName(), "subjectCard");
    click("ButStorno");
    EXPECT_EQ(frontName(), "subjects");
}

TEST_F(Kit, AWindowThatATimerOpensOverAMessageBoxOutlivesIt) {
    run([&] {
        QTimer::singleShot(0, [&] {
            // The timer fires while the message box runs its own event loop. The box is looked up
            // before the new window opens, as that one might otherwise be taken for it.
            QWidget* box = QApplication::activeModalWidget();
            desk.o_startform.DoForm(subjects);
            box->close();
        });
        SystemDesktop().messageBox(nullptr, {"Hotovo"});
    });
    EXPECT_EQ(frontName(), "subjects");
}

TEST_F(Kit, EscapeAnswersNoOnlyWhereThatIsTheSafeAnswer) {
    const auto answerTo = [&](Answer preselected) {
        // A value that neither button gives, so a box that closed without an answer would be
        // noticed.
        Answer given = Answer::ok;
        run([&] {
            given = SystemDesktop().messageBox(nullptr, {.buttons = Buttons::yesNo, .preselected = preselected});
        });
        // With yes preselected, Escape must do nothing and Return then answers yes. With no
        // preselected, Escape already closes the box, and the second key finds none.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
            if (QWidget* box = QApplication::activeModalWidget())
                run([&] { QTest::keyClick(box, key); });
        return given;
    };
    EXPECT_EQ(answerTo(Answer::yes), Answer::yes);
    EXPECT_EQ(answerTo(Answer::no), Answer::no);
}

TEST_F(Kit, TheWayBackSkipsOnlyTheChecksOfAnUntouchedField) {
    add("Adam");
    open(subjectCard, *newRow(db, bb_oss));
    // The name is empty and required, but nobody has touched it, so going back brings no message.
    press(Qt::CTRL | Qt::Key_PageUp);
    EXPECT_THAT(messages(), IsEmpty());
    fill("bbb_odd", "Adam");
    press(Qt::CTRL | Qt::Key_PageUp);
    // A field that was changed is checked on the way back too: the look-up has run and stored
    // Adam's id.
    EXPECT_NE((*front().currentRecord())[bbb_ico], "");
}

TEST_F(Kit, OnlyWebAddressesAreOpened) {
    open(subjects);
    for (const char* address :
         {"www.urad.example/a", "http://urad.example", "/bin/sh", "file:///etc/passwd", "c:\\a.exe"})
        front().openWebAddress(address);
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl("https://www.urad.example/a"), QUrl("http://urad.example")));
    EXPECT_EQ(messages().size(), 3);
}

TEST(Placement, KeepsAPopUpOnTheScreen) {
    // The window opens 5 to the right of the given column. Where it would not fit, 1022 less its
    // width of 300 and the same 5 gives 717, and one wider than the screen starts at 0. Rows have
    // no such margin: 768 less 300 is 468.
    EXPECT_EQ(V_SLOUPEC(100, 300, 1022), 105);
    EXPECT_EQ(V_SLOUPEC(1000, 300, 1022), 717);
    EXPECT_EQ(V_SLOUPEC(1000, 1100, 1022), 0);
    EXPECT_EQ(V_RADEK(600, 300, 768), 468);
}

} // namespace
} // namespace merkana
