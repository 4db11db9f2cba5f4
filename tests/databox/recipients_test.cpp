/*
 * Follows the recipients who are told by e-mail about the items of a data box, from the list where
 * they are kept to the mails and their log. A recipient row belongs to a box and an owner, and
 * links to a subject or a user whose address it copies. The first tests therefore watch how the
 * copy is made, refreshed and cleared in the window. The others send mails to a server of the
 * tests and compare what arrived with the rows in bb_odes.
 */
#include "base/files.h"
#include "data/databox.h"
#include "data/messaging.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "databox/notifications.h"
#include "databox/recipients.h"
#include "databox/ui/windows.h"
#include "forms/catalogue/databox.h"
#include "forms/grid.h"
#include "registers/ui/windows.h"
#include "station/counters.h"
#include "support/mail_server.h"
#include "support/matchers.h"
#include "support/window_test.h"

namespace merkana::databox {
namespace {

using namespace testing;

constexpr char box[] = "k7mq2xa";
// An owner's key is the alias and the id, padded with spaces to nine characters. The log uses the
// same form, as in "bby     7".
constexpr char owner[] = "bbc     1";

class Recipients : public WindowTest {
protected:
    Recipients() {
        addWindows(desk.o_startform);
        registers::addWindows(desk.o_startform);
    }

    Row addSubject(const QString& name, const QString& email) {
        return db.save(newRow(db, bb_oss)->set(bbb_nazev, name).set(bbb_email, email));
    }

    // Given flags replace the default ones, so a caller that wants more has to name brl_use again.
    Row addRecipient(const Row& source, const FieldList& flags = {brl_use}) {
        // The kind follows from the table of the source, told by its address: "prac" for a user,
        // "ost" for a subject.
        Row recipient = linky_nov(db, box, owner)->set(brl_voladr, &source.table() == &bb_uzi ? "prac" : "ost");
        linkRecipient(recipient, source);
        for (const AnyField& flag : flags)
            recipient.setValue(flag, true);
        return db.save(recipient);
    }

    void goToColumn(int column) {
        run([=, this] { grid().focusColumn(column); });
    }
};

TEST_F(Recipients, ARecipientIsLinkedByNameOrPickedAndLosesTheLinkWithHisKind) {
    addSubject("Advokát Malý", "maly@example.cz");
    addSubject("Banka", "banka@example.cz");
    open(form::linky, {.boxId = box, .ownerKey = owner});
    click("ButNova");
    goToColumn(1);
    press(Qt::Key_F12);
    EXPECT_THAT(messages(), ElementsAre("Nejdříve vyberte typ adresáta"));
    goToColumn(0);
    type("o\tBanka\n");
    EXPECT_EQ(currentRow()[brl_email], "banka@example.cz");

    // No subject has this name, so the register opens for a choice. Escape from there puts the
    // linked name back.
    type("Nikdo\n");
    EXPECT_EQ(frontName(), "oss_vs");
    press(Qt::Key_Escape);
    EXPECT_EQ(currentRow()[brl_nazev], "Banka");
    type("Adv");
    press(Qt::Key_F12);
    press(Qt::Key_Return);
    click("ButUlozit");
    EXPECT_EQ(db.from(bb_rlinks).first().value()[brl_email], "maly@example.cz");

    doubleClick(*grid().viewport(), grid().visualRect(grid().currentIndex().siblingAtColumn(1)).center());
    EXPECT_EQ(frontName(), "oss_vs");
    press(Qt::Key_Escape);
    EXPECT_EQ(frontName(), "linky");

    goToColumn(0);
    // A link to a subject makes no sense for a worker, so changing the kind clears the id and the
    // copied address together.
    type("p\t");
    EXPECT_EQ(currentRow()[brl_aliid], Id());
    EXPECT_EQ(currentRow()[brl_email], "");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Chcete uložit provedené změny ?"));
    // No yes was prepared for the question, so the change is dropped and the row keeps its former
    // kind.
    EXPECT_EQ(db.from(bb_rlinks).first().value()[brl_voladr], "ost");
}

TEST_F(Recipients, OpeningFollowsTheRegisters) {
    Row moved = addSubject("Banka", "stara@example.cz");
    Row worker = addUser("NOV");
    const Row gone = addSubject("Zaniklá", "");
    for (const Row& source : {moved, worker, gone})
        addRecipient(source);
    // A fourth row that is linked to nothing.
    db.save(*linky_nov(db, box, owner));
    db.save(moved.set(bbb_email, "nova@example.cz"));
    db.save(worker.set(bbu_noact, true));
    db.remove(gone);

    open(form::linky, {.boxId = box, .ownerKey = owner});
    // Opening the window has already stored the result: the new address is copied, while the rows
    // of the inactive user, of the deleted subject and without a link are gone.
    EXPECT_THAT(db.from(bb_rlinks).values(brl_email), ElementsAre("nova@example.cz"));
    answer({Answer::yes});
    click("ButSmazat");
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Opravdu chcete vymazat tuto větu ?"));
    EXPECT_FALSE(db.from(bb_rlinks).exists());
}

TEST_F(Recipients, EachGetsHisOwnFilesAndOnlyWhatWentIsLogged) {
    const MailServer server;
    server.attach(station);
    station.config.bbcdsulo = station.folder.path();
    const QString document = station.folder.inside("Výzva.pdf");
    writeFile(document, "pdf");
    addRecipient(addSubject("Vynechaný", "ne@example.cz"));
    addRecipient(addSubject("Bez adresy", ""));
    // Wants the delivery receipt, a file that is not in the folder, so this recipient gets no mail
    // at all.
    addRecipient(addSubject("Chce doručenku", "dor@example.cz"), {brl_use, brl_p_dor});
    addRecipient(addSubject("Odmítnutý", "kdo@refused.example"), {brl_use, brl_p_pis});
    addRecipient(addSubject("Banka", "banka@example.cz"), {brl_use, brl_p_pis});

    // The empty name among the documents must be skipped and not sent as a file.
    const MailedItem item{
        .alias = "bby", .id = Id(7), .isDataMessage = true, .messageId = "55", .documents = {"", document}};
    open(form::linky, {.boxId = box, .item = item});
    // Takes the first recipient out of this sending only. All five stay in use: one gets a mail,
    // three count as not reached, and the one left out is not counted.
    goToColumn(6);
    press(Qt::Key_Space);
    click("ButUlozit");
    click("ButOdeslat");
    EXPECT_THAT(messages(), ElementsAre(AllOf(Says("Bez adresy - e-mailová adresa"), Says("55-doručenka.zfo"),
                                              Says("odeslaných zpráv: 1"), Says("neobeslaných adresátů: 3"))));
    EXPECT_EQ(frontName(), "");
    EXPECT_EQ(countRecipientsInUse(db, box), 5);
    ASSERT_THAT(server.mails(), SizeIs(1));
    EXPECT_EQ(server.mails()[0].subject, "Oznámení o odeslané zprávě");
    EXPECT_THAT(server.mails()[0].fileNames, ElementsAre("Výzva.pdf"));
    const Rows log = db.from(bb_odes).all();
    // Only the mail that went out is logged, not the refused one.
    ASSERT_THAT(log, SizeIs(1));
    EXPECT_EQ(log[0][bbo_typz], "py-notif");
    EXPECT_EQ(log[0][bbo_aliid], "bby     7");
    EXPECT_EQ(log[0][bbo_popil], 1);
}

TEST_F(Recipients, AMailThatCannotBeLoggedEndsTheRun) {
    const MailServer server;
    server.attach(station);
    const Rows recipients{addRecipient(addSubject("A", "a@example.cz")), addRecipient(addSubject("B", "b@example.cz"))};
    const auto other = anotherStation();
    // While the colleague holds the counter of the log, no id can be drawn for a new log row. It
    // has to stay held until notify returns.
    const auto counter = JELOK(other->db, "BBO");
    EXPECT_THAT(notify(station, {.alias = "lpi", .id = Id(1)}, recipients, {}),
                AllOf(Says("a@example.cz odešla"), Says("neobeslaných adresátů: 1")));
    // The first mail is out before its logging fails. The run stops there, since a second one
    // would also go unrecorded.
    EXPECT_THAT(server.mails(), SizeIs(1));
}

} // namespace
} // namespace merkana::databox
