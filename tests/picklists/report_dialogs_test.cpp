/*
 * Opens dialogs that hand back a value instead of storing it. open() returns a holder that is
 * filled when OK is accepted and stays empty when there is nothing to print, so the tests read it
 * after the click.
 */
#include "data/tax.h"
#include "forms/catalogue/picklists.h"
#include "picklists/ui/windows.h"
#include "support/window_test.h"

namespace merkana::picklists {
namespace {

using testing::ElementsAre;

struct ReportDialogs : WindowTest {
    ReportDialogs() { addWindows(desk.o_startform); }

    // `option` counts from 0 over the radio buttons inside the group and is not checked against
    // their number.
    void chooseOption(const QString& group, int option) {
        run([&] { widget(group).findChildren<QRadioButton*>()[option]->click(); });
    }
};

TEST_F(ReportDialogs, ALabelPositionMustFitTheFormatAlsoAtOk) {
    const auto chosen = open(form::lb_vyb, {.letters = 1});
    fill("lb_poz", "22\t");
    EXPECT_EQ(focusName(), "lb_poz");
    chooseOption("OP_typsti", 1);
    type("\t");
    chooseOption("OP_typsti", 0);
    click("ButOK");
    // 22 is refused on leaving the field and again at OK, after the switch back to option 0.
    // Option 1 takes the same number.
    EXPECT_THAT(messages(), ElementsAre("Pozice musí být číslo od 1 do 21.", "Pozice musí být číslo od 1 do 21."));
    chooseOption("OP_typsti", 1);
    click("ButOK");
    EXPECT_EQ(chosen->value().pacy_lbpoz, 22);
    EXPECT_EQ(chosen->value().pacy_lbfrm, 2);
}

TEST_F(ReportDialogs, AnEmptySheetPrintsNothing) {
    const auto sheet = open(form::par_dat, 0);
    click("ButOK");
    const auto labels = open(form::lb_vyb);
    click("ButOK");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_FALSE(*sheet || *labels);
    EXPECT_EQ(frontName(), "");
}

TEST_F(ReportDialogs, HandBackAPaymentOrdersDayAndAnUnstoredCorrection) {
    const auto order = open(form::pk_poc, QDate(2026, 3, 25));
    type("20.3.");
    chooseOption("OP_zputis", 1);
    click("ButOK");
    EXPECT_EQ(order->value().due, QDate(2026, 3, 20));
    EXPECT_FALSE(order->value().withCopy);

    const auto added = open(form::oprxdod, {Row(bb_plat).set(bba_typ, "d").set(bba_datum, {2026, 1, 26}), "DPH"});
    chooseOption("OpgOpDo", 1);
    click("ButOK");
    // The type d becomes dD and the date stays. The row is not in the table: storing it is left to
    // the caller.
    EXPECT_EQ(added->value()[bba_typ], "dD");
    EXPECT_EQ(added->value()[bba_datum], QDate(2026, 1, 26));
    EXPECT_FALSE(db.find(bb_plat, added->value().id()));
}

} // namespace
} // namespace merkana::picklists
