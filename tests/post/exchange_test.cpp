#include "post_office.h"

#include "data/filing.h"
#include "gateway/box_account.h"
#include "post/queue.h"
#include "post/saving.h"
#include "post/send_checks.h"
#include "post/sending.h"
#include "post/stage.h"
#include "support/data_box_service.h"

#include <thread>

using testing::AllOf;
using testing::ElementsAre;

namespace merkana::post {

using namespace stand_in;

namespace {

const char question[] = "Zpráva už možná odešla. Odeslat znovu ?";

/// Sends as a station without windows would.
QString sendAt(
    Station& station, Id id, std::function<void(const QString&)> progress = [](const QString&) {}) {
    // Taken before the row is read, so that what goes out is the row as it stands under the lock.
    // The lock lasts until send() has returned its report.
    const Lock lock = station.db.lock(bb_posvy, id);
    Row item = station.db.get(bb_posvy, id);
    const Result<BoxAccount> account = DS_ZATLUC(*DS_SET(station, officeBox, "D", officeId), {});
    return send({station, **connectToBox(station, *account), item, progress});
}

/// Once armed, it acts when the time is next asked for, which a send does between the answer and its commit.
struct TripClock : Clock {
    // The trip runs before the time is taken, and nothing here disarms it, so it is repeated at
    // each later call. A trip must therefore either not return or bear being run again, as
    // emptying a table does.
    QDateTime now() const override {
        if (isArmed)
            trip();
        return QDateTime::currentDateTime();
    }
    std::function<void()> trip;
    bool isArmed = false;
};

} // namespace

class DataMessages : public PostOffice {
protected:
    explicit DataMessages(EngineKind engine = EngineKind::sqlite) : PostOffice(engine) {
        service.attach(folder);
        db.save(service.account(station, officeBox, "bbc", officeId));
        db.setPatience({});
    }

    Row draft() {
        Row item = POVY_NOV(station).value().set(bby_jakode, "ds").set(bby_dm_typ, "V").set(bby_vec, "Podání");
        startItem(station, item);
        Dossier dossier{item.set(bby_ds_adr, taxOfficeBox).set(bby_jmsoub, scan("podání.pdf"))};
        do_trezoru(station.config, dossier).keep();
        return commit(db, dossier).item;
    }

    /// The bakery's initiating message, as the filing room hands it over.
    Row received() {
        // The number has to be that of a message which the service already holds, because the
        // reference number below is read from that message's envelope.
        Row item = POPI_NOV(station).value().set(bbi_jakode, "ds").set(bbi_dm_id, "1413405").set(bbi_dm_st, 5);
        item.set(bbi_dm_typ, "I").set(bbi_dm_tdo, clock.now()).set(bbi_vec, "Podklady");
        item.set(bbi_jecj, service.world().message("1413405")->envelope["dmSenderRefNumber"]);
        return db.save(item.set(bbi_ds_adr, officeBox).set(bbi_ds_od, bakeryBox).set(bbi_volod, "N"));
    }

    size_t messagesSent() const { return service.world().messages.size() - messagesAtStart; }

    DataBoxService service;
    const size_t messagesAtStart = service.world().messages.size();
};

TEST_F(DataMessages, AReplyGoesOutAndIsFollowedToItsReceipt) {
    const Row initiating = received();
    open(form::popi_kar, initiating);
    click("ButOdp");
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says("musí být přiložena písemnost")));
    enter("EBox_jmsoub", scan("odpověď.pdf"));
    click("ButFdip");
    type(scan("příloha.pdf"));
    // Runs while the click on ButIsds is still at work. By then the message's id is already in the
    // row, before the rest of the send is done, and the card accepts neither a second send nor an
    // edit.
    desktop.meanwhile = [&] {
        EXPECT_FALSE(isEnabled("ButIsds") || isEnabled("ButKopie") || isEnabled("EBox_Pozn"));
        EXPECT_NE(db.from(bb_posvy).first().value()[bby_dm_id], "");
    };
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says("Odeslaná zpráva podepsaná el. podpisem MV byla uložena")));

    ASSERT_EQ(messagesSent(), 1u);
    const stand_in::Message message = service.world().messages.back();
    const Row reply = shownItem();
    EXPECT_EQ(message.recipient() + message.type, QString(bakeryBox) + "O");
    ASSERT_EQ(message.files.size(), 2u);
    EXPECT_EQ(message.files[1].content, "příloha.pdf");
    EXPECT_EQ(stored(reply)[bby_dm_id], message.id);
    EXPECT_EQ(stored(reply)[bby_dm_ul], "SD");
    EXPECT_FALSE(isEnabled("ButIsds") || isEnabled("ButDatel") || isEnabled("EBox_Vec"));

    service.setState(message.id, 6);
    click("ButStav");
    click("ButGsd");
    EXPECT_THAT(messages(), ElementsAre("Stav byl aktualizován", Says("Doklad byl uložen")));
    EXPECT_EQ(stored(reply)[bby_dm_ok], "A");
    EXPECT_TRUE(stored(reply)[bby_dm_tdr].isValid());
    click("Im_zobr");
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl::fromLocalFile(store + '/' + message.id + "-doručenka.zfo")));
    click("ButKonec");
    EXPECT_EQ(text("dm_typ"), "iniciační zkonzumovaná");
    EXPECT_TRUE(QFile::exists(scans + "/odpověď.pdf"));
}

TEST_F(DataMessages, ADroppedAnswerStaysUnknownUntilAMessageIdComes) {
    const Row item = draft();
    open(form::povy_kar, item);
    // The message reaches the service and just the answer is lost, which is why messagesSent() is
    // 1 below although the station has no id.
    service.failNext(Fault::dropAnswer, "CreateMessage");
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says(unknownOutcome)));
    EXPECT_EQ(text("dm_st"), "výsledek odeslání není znám");

    click("ButIsds");
    click("ButDatel");
    EXPECT_THAT(messages(), ElementsAre(question, question));
    EXPECT_EQ(desktop.shown.back().preselected, Answer::no);
    EXPECT_EQ(messagesSent(), 1u);
    EXPECT_FALSE(db.from(bp_dsvy).exists());

    // Neither a refusal of the next attempt nor a failed login says anything of the first.
    service.failNext(Fault::refuse, "CreateMessage");
    // One yes for each of the next two clicks. The first attempt is refused by the service, the
    // second fails to log in because the account's password is changed in between.
    answer({Answer::yes, Answer::yes});
    click("ButIsds");
    db.from(bb_das).update({{bds_ds_hes, station.secrets.protect("Spatne.heslo")}});
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(question, Says("nepodařilo odeslat"), question, Says("navázat spojení")));
    // A later failure must leave the doubt about the first attempt in place, or the next click
    // would send again without asking.
    EXPECT_TRUE(mayHaveGone(stored(item)));
    EXPECT_EQ(messagesSent(), 1u);
}

TEST_F(DataMessages, ARefusedMessageIsSentAgainWithoutAQuestion) {
    const Row item = draft();
    // A stop row for the office's own box does not hold up the second attempt. That one goes out,
    // its report adds that the box is locked, and ButStav then cannot obtain the state.
    db.save(Row(bp_stop).set(bpo_ds_id, officeBox));
    open(form::povy_kar, item);
    service.failNext(Fault::refuse, "CreateMessage");
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says("Datovou zprávu se nepodařilo odeslat")));
    // A refusal is a certain outcome, kept as -2, so the next click sends without the question and
    // moves the state on to 1.
    EXPECT_EQ(stored(item)[bby_dm_st], -2);

    click("ButIsds");
    click("ButStav");
    EXPECT_THAT(messages(), ElementsAre(Says("byla odeslána Schránka je uzamčena"), Says("nelze zjistit stav")));
    EXPECT_EQ(messagesSent(), 1u);
    EXPECT_EQ(stored(item)[bby_dm_st], 1);
    EXPECT_EQ(stored(item)[bby_stav], "");
}

TEST_F(DataMessages, ThePassPhraseCanBeTypedWhileTheCardIsDisabled) {
    db.from(bb_das).update({{bds_ds_pri, 3}, {bds_cer_jm, service.certificates().clientPfx}});
    open(form::povy_kar, draft());
    click("ButIsds");
    ASSERT_EQ(frontName(), "cefipas");
    type(Certificates::passPhrase);
    click("ButOK");
    EXPECT_THAT(messages(), ElementsAre(Says("byla uložena")));
    EXPECT_EQ(messagesSent(), 1u);
}

TEST_F(DataMessages, AProgramKilledDuringTheSendLeavesTheWarning) {
    const Row item = draft();
    // The child sends for real up to the point between the answer and the commit, reports that it
    // is ready and hangs there with the item still locked.
    ChildProcess child([&](const std::function<void()>& ready) {
        TripClock tripClock;
        tripClock.trip = [&] {
            ready();
            ChildProcess::hang();
        };
        // On a thread without an event loop, because that of the main thread is shared with the parent process.
        std::thread([&] {
            Station dying(folder, tripClock);
            sendAt(dying, item.id(), [&](const QString&) { tripClock.isArmed = true; });
        }).join();
    });
    // From here on the service has the child's message while the child still holds the lock, so
    // the first click fails on the lock and does not get as far as the question.
    ASSERT_TRUE(child.waitUntilReady());
    open(form::povy_kar, item);
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says("Nepodařilo se uzamknout odesílaný záznam")));

    // The child's death frees the lock but leaves what was committed before the request went out,
    // and this brings up the question. The one message counted below is the child's.
    child.kill();
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(question));
    EXPECT_EQ(messagesSent(), 1u);
}

TEST_F(DataMessages, AnIdThatCannotBeStoredIsShown) {
    const Row item = draft();
    TripClock tripClock;
    // Emptying the table between the answer and the commit leaves no row to take the id, so the
    // report is the one place left to tell it.
    tripClock.trip = [&] { db.purge(bb_posvy); };
    // Another connection cannot get past the sender's lock, but emptying the table can.
    Station sender(folder, tripClock);
    const QString report = sendAt(sender, item.id(), [&](const QString&) { tripClock.isArmed = true; });
    ASSERT_EQ(messagesSent(), 1u);
    EXPECT_THAT(report, Says("Datová zpráva byla odeslána"));
    EXPECT_TRUE(report.contains(service.world().messages.back().id));
}

class TwoStations : public DataMessages, public testing::WithParamInterface<EngineKind> {
protected:
    TwoStations() : DataMessages(GetParam()) {}
};
ON_BOTH_ENGINES(TwoStations);

TEST_P(TwoStations, AnOpenCardYieldsToWhatAnotherStationHasDone) {
    const auto other = anotherStation();
    // These act between the opening of the card and the click. sent needs the id alone, as
    // sendAt() reads the row anew, and extended saves what PRIS_NOV makes for the item, not the
    // item itself.
    const auto sent = [&](const Row& item) { sendAt(*other, item.id()); };
    const auto queued = [&](const Row& item) { handOver(other->db, item); };
    const auto readdressed = [&](Row item) { other->db.save(item.set(bby_ds_adr, socialBox)); };
    const auto extended = [&](const Row& item) { other->db.save(PRIS_NOV(other->db, item, scan("x.pdf")).value()); };
    const std::pair<std::function<void(const Row&)>, const char*> cases[] = {
        {sent, "ButIsds"},     {sent, "ButDatel"},       {sent, "ButUlozit"},    {queued, "ButIsds"},
        {queued, "ButUlozit"}, {readdressed, "ButIsds"}, {extended, "ButDatel"},
    };
    for (const auto& [meanwhile, button] : cases) {
        const Row item = draft();
        open(form::povy_kar, item);
        enter("EBox_jmsoub", scan("jiné.pdf"));
        meanwhile(item);
        const Row theirs = stored(item);
        // Taken after the other station has acted, because the sent cases add a message
        // themselves.
        const size_t sentBefore = messagesSent();
        click(button);
        EXPECT_THAT(messages(), ElementsAre(changedElsewhere)) << button;
        EXPECT_EQ(stored(item), theirs);
        EXPECT_EQ(shownItem(), theirs);
        EXPECT_EQ(messagesSent(), sentBefore);
        EXPECT_FALSE(QFile::exists(itemFolder(station.config, item) + "/jiné.pdf"));
        dismissAll();
    }

    const Row item = draft();
    open(form::povy_kar, item);
    // A note alone does not clash with a send elsewhere. Saving puts it into the row, which keeps
    // the state 1 that the other station stored, while deleting on the strength of the stale row
    // is still refused.
    enter("EBox_Pozn", "Jen poznámka");
    sent(item);
    EXPECT_EQ(deleteObstacle(db, item), changedElsewhere);
    click("ButUlozit");
    EXPECT_EQ(stored(item)[bby_pozn], "Jen poznámka");
    EXPECT_EQ(stored(item)[bby_dm_st], 1);
    EXPECT_FALSE(isEnabled("ButIsds"));
}

TEST_F(DataMessages, AQueuedMessageIsTakenBackOnlyWhileItWaits) {
    const Row item = draft();
    const Query queue = db.from(bp_dsvy);
    open(form::povy_kar, item);
    doubleClick(widget("ButDatel"), {5, 5}); // whose second click must not take it back
    EXPECT_EQ(db.get(bp_dsvy, item.id())[bpy_ds_adr], taxOfficeBox);
    EXPECT_FALSE(isEnabled("ButIsds") || isEnabled("ButUlozit") || isEnabled("cj"));
    EXPECT_THAT(deleteObstacle(db, stored(item)), Says("je v podatelně"));

    // Plays the part of whoever works off the queue. At ex the item is just being sent and at OK
    // the card is out of date, so both clicks leave it at 0. At ne it can still be taken back,
    // which removes the queue row, stores -1 and lets the item be queued again.
    queue.update({{bpy_pd_st, "ex"}});
    click("ButDatel");
    queue.update({{bpy_pd_st, "OK"}});
    click("ButDatel");
    EXPECT_THAT(messages(), ElementsAre(Says("Právě probíhá odesílání"), changedElsewhere));
    EXPECT_EQ(stored(item)[bby_dm_st], 0);

    queue.update({{bpy_pd_st, "ne"}});
    click("ButDatel");
    EXPECT_EQ(stored(item)[bby_dm_st], -1);
    EXPECT_FALSE(queue.exists());
    click("ButDatel");
    EXPECT_EQ(queue.count(), 1);
}

TEST_F(DataMessages, AnInfectedOrUndeliverableMessageOffersOnlyWhatItHas) {
    for (const int state : {3, 8}) {
        open(form::povy_kar, draft());
        desktop.meanwhile = [&] { service.setState(service.world().messages.back().id, state); };
        click("ButIsds");
        EXPECT_THAT(messages(), ElementsAre(Says(state == 3 ? "neprošla antivirovou kontrolou" : "byla uložena")));
        EXPECT_EQ(stored(shownItem())[bby_dm_st], state);
        EXPECT_FALSE(isEnabled("ButGss") || isEnabled("ButIsds"));
        EXPECT_EQ(isEnabled("ButGsd"), state == 8);
        if (state == 3)
            click("ButKonec");
    }
    focus("ButGsd");
    // Enter presses ButGsd, Tab moves on and the second Enter opens the stored document, so the
    // order of focus is checked as well.
    type("\n\t\n");
    EXPECT_THAT(messages(), ElementsAre(Says("-nedoručenka.zfo")));
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl::fromLocalFile(store + '/' + text("dm_id") + "-nedoručenka.zfo")));
}

TEST_F(DataMessages, TheAddresseesBoxIsFoundAndChecked) {
    open(form::povy_kar, db.save(draft().set(bby_ds_adr, "").set(bby_adr, "Okresní")));
    press(Qt::ALT | Qt::Key_T);
    EXPECT_THAT(messages(), ElementsAre(Says("ID adresní schránky musí být dlouhé 7 znaků")));
    press(Qt::ALT | Qt::Key_H);
    click("ButHledej");
    click("ButPall");
    click("ButKonec");
    EXPECT_EQ(text("ds_adr") + text("Cob_adr"), QString(socialBox) + 'N');
    const Row found = shownItem();
    press(Qt::ALT | Qt::Key_T);
    ASSERT_EQ(frontName(), "db_ow");
    press(Qt::Key_Escape);
    EXPECT_EQ(shownItem(), found);
    click("ButIsds");
    EXPECT_THAT(messages(), ElementsAre(Says("byla uložena")));
    EXPECT_EQ(service.world().messages.back().recipient(), socialBox);
}

TEST_F(DataMessages, WhatKeepsAMessageFromGoing) {
    // ds_ano() returns the reasons as one text, which is empty when the message may go. Several
    // can come together, as for a reply to the own box that lacks the other side's reference
    // number.
    const auto refusal = [&](const Row& item) { return ds_ano(station, {item}); };
    const Row good = draft();
    EXPECT_EQ(refusal(good), "");
    EXPECT_THAT(refusal(Row(good).set(bby_jakode, "do")), Says("Není zvoleno odeslání přes datové schránky"));
    EXPECT_THAT(refusal(Row(good).set(bby_ds_adr, officeBox).set(bby_dm_typ, "O")),
                AllOf(Says("sám sobě"), Says("Jejich číslo jednací")));
    EXPECT_THAT(refusal(Row(good).set(bby_jmsoub, scan("vir.exe"))), Says("zakázaného typu"));

    const Row ofClient = Row(good).set(bby_volod, "K").set(bby_idode, client.id());
    // Without the right, the user is barred from clients' boxes altogether. With bur_fy_ds it
    // depends on the client, and the unchanged item passes once the client's saved row names NOV.
    logInAs("NIC");
    EXPECT_THAT(refusal(ofClient), Says("z datových schránek klientů"));
    logInAs("NOV", {bur_fy_ds});
    EXPECT_THAT(refusal(ofClient), Says("tohoto klienta"));
    db.save(Row(client).set(bbf_u_zjm, "NOV"));
    EXPECT_EQ(refusal(ofClient), "");
}

TEST_F(DataMessages, AReceivedMessageIsDownloadedAndItsSenderLookedUp) {
    const Row item = received();
    open(form::popi_kar, item);
    // Still unsaved when ButGss is clicked. The card is stored before the download, so the note is
    // kept even though the service refuses the request.
    enter("EBox_Pozn", "Rozepsáno");
    service.failNext(Fault::refuse, "SignedMessageDownload");
    click("ButGss");
    EXPECT_THAT(messages(), ElementsAre(Says("Nepodařilo se stáhnout originál")));
    EXPECT_TRUE(isVisible("ButDuvex"));
    EXPECT_EQ(stored(item)[bbi_pozn], "Rozepsáno");

    for (const char* button : {"ButPis", "ButGss", "ButGsr", "ButStav"})
        click(button);
    EXPECT_THAT(messages(), ElementsAre(Says("Písemnosti jsou uloženy"), Says("byla uložena"),
                                        Says("Doklad byl uložen"), "Stav je beze změny"));
    EXPECT_EQ(stored(item)[bbi_dm_ul] + stored(item)[bbi_stav], "PSR");
    EXPECT_THAT(QDir(store + "/1413405").entryList(QDir::Files),
                testing::UnorderedElementsAre("1413405.zfo", "1413405-doručenka.zfo", "Průvodní dopis.pdf",
                                              "Inventurní soupis.pdf"));

    service.setState("1413405", 9);
    click("ButPis");
    EXPECT_THAT(messages(), ElementsAre(Says("SMAZÁNO")));

    // A value typed by hand survives the lookup, which fills in what was not typed: the street
    // stays Vlastní and the town is supplied.
    enter("o_uli", "Vlastní");
    click("ButTep");
    ASSERT_EQ(frontName(), "db_ow");
    press(Qt::Key_Escape);
    EXPECT_EQ(text("o_uli") + text("o_obec"), "VlastníBřezová Lhota");
}

} // namespace merkana::post
