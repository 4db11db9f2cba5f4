/*
 * Covers the mails sent about an item of post: the files they carry, their log entries, who may
 * see these, and the templates. The tests work the windows by the names of their controls and
 * compare the messages shown with the mails that reached the test server and the rows in the
 * database. The fixture's constructor adds the windows, so a test can open them at once.
 */
#include "base/files.h"
#include "data/clients.h"
#include "data/messaging.h"
#include "data/rights.h"
#include "forms/grid.h"
#include "messaging/item_mail.h"
#include "messaging/log.h"
#include "messaging/ui/related_messages.h"
#include "messaging/ui/windows.h"
#include "station/counters.h"
#include "support/mail_server.h"
#include "support/matchers.h"
#include "support/window_test.h"

namespace merkana::messaging {
namespace {

using namespace testing;

class Messaging : public WindowTest {
protected:
    Messaging() { addWindows(desk.o_startform); }

    QString addFile(const QStringList& names) {
        const QString path = joinPath(station.folder.path(), names);
        makeFolder(QFileInfo(path).path());
        writeFile(path, "obsah");
        return path;
    }

    // ASSERT_TRUE leaves just this function, so the calling test goes on after an entry that
    // failed.
    void log(const QString& addressee, const QString& key, const QString& messageId = {}) {
        const Row entry = Row(bb_odes).set(bbo_nazev, addressee).set(bbo_aliid, key).set(bbo_dm_id, messageId);
        ASSERT_TRUE(ODES_NOV(station, entry, {.subject = "Pro " + addressee}));
    }
};

TEST_F(Messaging, SignedFilesAreSoughtWhereTheirKindOfItemKeepsThem) {
    const QString store = station.folder.path();
    const QString inStore = addFile({"55.zfo"});
    const QString inFolder = addFile({"55", "55.zfo"});
    const QString receipt = addFile({"55", "55-doručenka.zfo"});
    const Enclosures all{true, true, true};
    MailedItem item{.alias = "bby", .isDataMessage = true, .messageId = "55", .documents = {"", " a.pdf"}};
    // 55.zfo lies both in the store and in the folder 55: for bby the one in the store is taken,
    // for bbi the one in the folder. The empty document is dropped and the blank before a.pdf
    // trimmed.
    EXPECT_THAT(merem_fip(store + '/', item, all), ElementsAre(inStore, receipt, "a.pdf"));
    item.alias = "bbi";
    EXPECT_THAT(merem_fip(store, item, {.signedMessage = true}), ElementsAre(inFolder));
    item.isDataMessage = false;
    // An item that is no data message gets no signed files even when all are asked for, and 120
    // documents are cut to 99.
    item.documents = QStringList(120, "a.pdf");
    EXPECT_EQ(merem_fip(store, item, all), QStringList(99, "a.pdf"));
}

TEST_F(Messaging, TheClientIsInformedAndOnlyAMailThatWentIsLogged) {
    const MailServer server;
    server.attach(station);
    const Row client = db.save(newRow(db, bb_fyz)->set(bbf_email, "jiri@example.cz"));
    const MailedItem item{"bbi", Id(3), true, "55", client.id(), "Řezníček Jiří", {"", addFile({"Výměr.pdf"})}};
    open(form::pi_kli, item);
    click("eco_p_dor");
    click("ButOdeslat");
    // The receipt of message 55 does not exist here, so the window names it and closes, with
    // nothing sent or logged.
    EXPECT_THAT(messages(), ElementsAre(Says("55-doručenka.zfo")));
    EXPECT_EQ(frontName(), "");
    EXPECT_FALSE(db.from(bb_odes).exists());

    open(form::pi_kli, item);
    fill("eco_text", "Příliš žluťoučký");
    click("eco_p_pis");
    click("ButOdeslat");
    EXPECT_THAT(messages(), ElementsAre("Zpráva byla odeslána"));
    ASSERT_THAT(server.mails(), SizeIs(1));
    EXPECT_EQ(server.mails()[0].body.trimmed(), "Příliš žluťoučký");
    EXPECT_THAT(server.mails()[0].fileNames, ElementsAre("Výměr.pdf"));
    EXPECT_EQ(countSent(db, about({recordKey("BBI", Id(3))}), type::receivedClientInfo), 1);
    EXPECT_EQ(db.from(bb_odes).first().value()[bbo_napil].trimmed(), item.documents[1]);
}

TEST_F(Messaging, RelatedMessagesAreFoundByKeyOrMessageAndByRight) {
    log("Adam", "bbi     3");
    log("Chalupa", "bpi", "55");
    log("Hora", "lpi     3");
    log("Cizí", "");
    constexpr Form<> card{"card"};
    desk.o_startform.add(card, [](Desk& desk) {
        auto* window = new Window(desk, {});
        window->addActions({sentMessagesButton(*window, AskedFrom::postCard, [] {
            return about({"bbi     3", "lpi     3", ""}, "55");
        })});
        return window;
    });
    // The last entry has neither key nor message, yet empty values in a query must not match it.
    // The card above passes an empty key as well and still lists three rows: two by key, one by
    // message 55.
    EXPECT_THAT(visibleMessages(station, about({""}, "")), IsEmpty());
    open(card);
    click("ButEchoAll");
    QHeaderView& header = *grid().horizontalHeader();
    doubleClick(*header.viewport(), {header.sectionViewportPosition(3) + 20, 5});
    EXPECT_EQ(text("bbo_subj"), "Pro Adam");
    press(Qt::Key_Home);
    EXPECT_EQ(text("bbo_subj"), "Pro Chalupa");
    EXPECT_EQ(grid().model()->rowCount(), 3);
    click("ButKonec");

    logInAs("NOV");
    click("ButEchoAll");
    EXPECT_THAT(messages(), ElementsAre("Nejsou evidovány žádné zprávy odeslané uživatelem NOV k této větě"));
}

TEST_F(Messaging, TemplatesAreLockedWhileEditedAndSavedAcrossFilters) {
    const auto other = anotherStation();
    open(form::texty);
    click("ButDP");
    EXPECT_EQ(grid().model()->rowCount(), 4);
    fill("bbt_text1", "Do");
    // The first change locks the record. The lock and the unsaved text outlast the change of
    // filter that follows.
    EXPECT_THAT(other->db.lockedElsewhere(bb_texty), ElementsAre(Id(5)));

    click("ButPosta");
    const Lock theirs = other->db.lock(bb_texty, currentRow().id());
    focus("bbt_subj");
    type("x");
    EXPECT_EQ(text("bbt_subj"), "V podatelně na Vás čeká pošta");
    answer({Answer::yes});
    click("ButKonec");
    // The other station's lock refuses the typed x with error 109. The question on closing is
    // about record 5, which gets saved although the filter has changed since.
    EXPECT_THAT(messages(), ElementsAre("error 109", "Chcete uložit provedené změny ?"));
    EXPECT_EQ(db.get(bb_texty, Id(5))[bbt_text1], "Do");
    // `theirs` is still held: lockedElsewhere() leaves out the locks of the station that asks.
    EXPECT_THAT(other->db.lockedElsewhere(bb_texty), IsEmpty());

    logInAs("NOV", {bur_tx_ss});
    open(form::texty);
    fill("bbt_text1", "x");
    EXPECT_EQ(text("bbt_text1"), db.get(bb_texty, Id(1))[bbt_text1]);
    EXPECT_FALSE(isEnabled("ButUlozit"));
}

} // namespace
} // namespace merkana::messaging
