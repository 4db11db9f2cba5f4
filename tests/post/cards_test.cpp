/*
 * Works the cards of received and sent post as a user would and checks what ends up in the tables,
 * the item's folder and the scan folder. Changes and attachments stay in the card until a save;
 * Storno throws them away and closing asks about them. A save has to keep copied files and
 * database rows in step, so some tests make one of the two fail and look at both. shownItem()
 * tells what the card holds, stored() what the database has.
 */
#include "post_office.h"

#include "data/messaging.h"
#include "forms/grid.h"
#include "post/parties.h"
#include "post/saving.h"
#include "post/stage.h"
#include "support/mail_server.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace merkana::post {

class ReceivedPost : public PostOffice {
protected:
    // The item is not in the table yet: a test that needs a stored one passes it through
    // db.save().
    Row letter() { return POPI_NOV(station).value().set(bbi_prac, "SPR"); }

    // With these settings a scan leaves the folder once a save has filed it, and stays there as
    // long as saving fails.
    void useScanFolder() {
        station.user.dik_oscan = scans;
        station.user.dik_scadel = true;
    }
};

TEST_F(ReceivedPost, AScannedLetterIsFiledAndNumbered) {
    useScanFolder();
    for (int age = 0; const char* name : {"c.pdf", "b.pdf", "dopis.pdf"}) {
        QFile file(scan(name));
        ASSERT_TRUE(file.open(QFile::ReadWrite));
        // Each file is made a second older than the one before: c.pdf by 1, b.pdf by 2, dopis.pdf
        // by 3. The oldest becomes the main document and the others follow by age; by name, b.pdf
        // would have come first. setFileTime() needs an open file.
        file.setFileTime(clock.now().addSecs(--age), QFile::FileModificationTime);
    }
    db.save(fresh(bb_drupo).set(bbr_znazev, "VYZ").set(bbr_nazev, "Výzva").set(bbr_sk_zn, "S").set(bbr_sk_lh, "10"));
    const Row item = letter();
    const auto result = open(form::popi_kar, item);
    enter("klinaz", "-CZ123");
    enter("druh", "VYZ");
    EXPECT_EQ(text("Drup_nazev"), "Výzva");
    enter("Cob_odes", "f");
    EXPECT_EQ(focusName(), "EBox_Vec");
    type("Výzva k doplnění");
    click("ButScan");
    EXPECT_EQ(text("scan_nad"), "Soubory v adresáři " + scans + " ( 3 )");
    click("ButOK");
    click("ButGencj");
    EXPECT_FALSE(isEnabled("ButGencj") || isEnabled("cj"));
    EXPECT_FALSE(isVisible("mer_prax"));
    click("ButDalsi");

    EXPECT_EQ(result->exit, Exit::next);
    const Row saved = stored(item);
    const QString itemFolder = store + "/pp/pi000001/";
    EXPECT_EQ(saved[bbi_kliid], client.id());
    EXPECT_EQ(saved[bbi_od], "FÚ Javorná");
    EXPECT_EQ(saved[bbi_ds_od], "f2ur7wn");
    EXPECT_EQ(saved[bbi_sk_zn] + saved[bbi_sk_lh], "S10");
    EXPECT_EQ(saved[bbi_cj], "DK-1/2026");
    EXPECT_EQ(saved[bbi_dm_tdr], station.today().startOfDay());
    EXPECT_EQ(saved[bbi_jmsoub], itemFolder + "dopis.pdf");
    EXPECT_THAT(db.from(bp_pris).values(bps_nazev), ElementsAre(itemFolder + "b.pdf", itemFolder + "c.pdf"));
    // scan() writes a file's own name as its content, so the content shows which scan was copied.
    EXPECT_EQ(readFile(itemFolder + "c.pdf"), "c.pdf");
    EXPECT_THAT(scannedFiles(scans), IsEmpty());

    // In a new card, F4 brings the client of the card before it.
    open(form::popi_kar, letter());
    focus("klinaz");
    press(Qt::Key_F4);
    EXPECT_EQ(shownItem()[bbi_kliid], client.id());
}

// One card goes through three saves: the copy fails, then the commit, then both succeed. After a
// failure the card is still open with its contents, so the next click tries the same again.
TEST_F(ReceivedPost, AFailedCopyOrCommitLosesNeitherTheScanNorWhatWasTyped) {
    useScanFolder();
    const QString path = scan("dopis.pdf");
    const Row item = letter();
    open(form::popi_kar, item);
    enter("EBox_Vec", "Napsáno");
    desktop.paths.push_back({path});
    focus("EBox_jmsoub");
    press(Qt::Key_F12);

    makeFolder(store + "/pp/pi000001/dopis.pdf"); // the target exists, but cannot be written
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre(Says("error")));
    EXPECT_FALSE(db.from(bb_pospi).exists());
    QDir().rmdir(store + "/pp/pi000001/dopis.pdf");

    // A row with the item's id makes the new item collide with it at the commit. The card must
    // then still show the path of the scan, not one in the item's folder.
    db.save(Row(bb_pospi, item.id()));
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre(Says("Záznam se nepodařilo uložit")));
    EXPECT_EQ(text("EBox_jmsoub"), path);
    EXPECT_TRUE(QFile::exists(path));

    db.purge(bb_pospi);
    click("ButUlozit");
    EXPECT_EQ(stored(item)[bbi_vec], "Napsáno");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReceivedPost, OnlyASaveThatSucceedsReplacesAStoredDocument) {
    const QString itemFolder = store + "/pp/pi000001/";
    makeFolder(itemFolder + "příloha.pdf"); // stands in the way of the second copy
    writeFile(itemFolder + "sken.pdf", "uložený");
    const Row item = db.save(letter().set(bbi_jmsoub, itemFolder + "sken.pdf"));
    open(form::popi_kar, item);
    // Both documents are called sken.pdf, so the save has to overwrite the stored one. The content
    // tells them apart: "uložený" is the old one, "sken.pdf" the new.
    enter("EBox_jmsoub", scan("sken.pdf"));
    click("ButFdip");
    type(scan("příloha.pdf"));
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre(Says("error")));
    EXPECT_EQ(readFile(itemFolder + "sken.pdf"), "uložený");
    QDir().rmdir(itemFolder + "příloha.pdf");

    db.save(Row(bp_pris, Id(1))); // and this in the way of the commit
    click("ButUlozit");
    EXPECT_THAT(messages(), ElementsAre(Says("Změny se nepodařilo uložit")));
    EXPECT_EQ(readFile(itemFolder + "sken.pdf"), "uložený");

    db.purge(bp_pris);
    click("ButUlozit");
    EXPECT_EQ(readFile(itemFolder + "sken.pdf"), "sken.pdf");
    // The exact list also shows that the failed saves left no further files behind.
    EXPECT_THAT(QDir(itemFolder).entryList(QDir::Files), ElementsAre("příloha.pdf", "sken.pdf"));
}

TEST_F(ReceivedPost, TheCardIsWorkedFromTheKeyboard) {
    useScanFolder();
    scan("a.pdf");
    scan("b.pdf");
    open(form::popi_kar, letter());
    type("Pek\n");
    ASSERT_EQ(frontName(), "fyz_vs");
    press(Qt::Key_Return);
    EXPECT_EQ(shownItem()[bbi_kliid], client.id());
    // Return moves on from field to field. The limit of 60 ends the loop if the wanted field is
    // never reached.
    for (int fields = 0; fields < 60 && focusName() != "EBox_Vec"; ++fields)
        press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "EBox_Vec");
    EXPECT_EQ(text("cj"), "");
    press(Qt::ALT | Qt::Key_G);
    press(Qt::Key_F6);
    EXPECT_TRUE(isEnabled("cj"));

    press(Qt::ALT | Qt::Key_C);
    const auto name = [&](int row) { return grid().model()->index(row, 0).data().toString(); };
    // The names are read from the grid because the order of two scans made right after each other
    // is not certain. The keys below go down to row 1 and mark it as the main document, which
    // leaves row 0 as the further one.
    const QString main = scans + '/' + name(1);
    const QString further = scans + '/' + name(0);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Space, Qt::Key_F3})
        press(key);
    press(Qt::ALT | Qt::Key_P);
    focus("EBox_jmsoub");
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "TabPris");
    press(Qt::Key_F3);
    press(Qt::SHIFT | Qt::Key_F3);
    // F3 in the list of scans opened the main document, F3 on the card opened it again, and
    // Shift+F3 opened the attachment.
    EXPECT_THAT(desktop.opened,
                ElementsAre(QUrl::fromLocalFile(main), QUrl::fromLocalFile(main), QUrl::fromLocalFile(further)));

    answer({Answer::yes});
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_THAT(messages(), ElementsAre(Says("Opravdu chcete vymazat")));
    press(Qt::CTRL | Qt::Key_Plus);
    type(scan("c.pdf"));
    press(Qt::ALT | Qt::Key_U);
    EXPECT_THAT(db.from(bp_pris).values(bps_nazev), ElementsAre(store + "/pp/pi000001/c.pdf"));
}

TEST_F(ReceivedPost, AScanThatIsNotTakenIsNotTheMainOneEither) {
    scan("a.pdf");
    const auto choice = open(form::Phils, scans);
    // The two steps to the right reach the mark for taking a scan. The first Space leaves the scan
    // out, which also ends its being the main one; the second takes it again, but as a further
    // document.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Space})
        press(key);
    click("ButOK");
    EXPECT_EQ(choice->main, "");
    EXPECT_THAT(choice->further, ElementsAre(scans + "/a.pdf"));
}

TEST_F(ReceivedPost, WhatKeepsAnItemFromBeingSaved) {
    makeFolder(scans + "/jinde");
    // Nothing is saved here: saveProblems() judges the item and its attachments as they stand in
    // memory.
    const auto problems = [&](Row item, const QStringList& further = {}) {
        RowSet attachments;
        for (const QString& path : further)
            attachments.put(PRIS_NOV(db, item, path).value());
        return saveProblems(station, {item, attachments});
    };
    EXPECT_THAT(problems(letter().set(bbi_klinaz, "pekař")), IsEmpty());
    EXPECT_THAT(problems(letter().set(bbi_klinaz, "Řez").set(bbi_kauza, "X")), ElementsAre(Says("'Klient'")));
    EXPECT_THAT(problems(letter().set(bbi_prac, "NIKDO")), ElementsAre(Says("'Pracovník'")));
    EXPECT_THAT(problems(letter().set(bbi_jmsoub, "/nic.pdf")), ElementsAre(Says("hlavní písemností")));
    EXPECT_THAT(problems(letter().set(bbi_jmsoub, "/nic.pdf").set(bbi_dm_id, "7")), IsEmpty());
    EXPECT_THAT(problems(letter(), {"/první", "/druhý"}), ElementsAre(Says("/první")));
    // Names are compared without their folder and without regard to case, since both files would
    // land in the same item folder.
    EXPECT_THAT(problems(letter().set(bbi_jmsoub, scan("a.pdf")), {scan("jinde/A.PDF")}),
                ElementsAre(Says("Duplicitní")));
    QDir(store).removeRecursively();
    EXPECT_THAT(problems(letter()), IsEmpty());
    EXPECT_THAT(problems(letter(), {scan("a.pdf")}), ElementsAre(Says("úložiště písemností není dostupný")));
}

TEST_F(ReceivedPost, AttachmentsAreBufferedWithTheItemAndLockIt) {
    const Row item = db.save(letter());
    const auto other = anotherStation();
    other->db.setPatience({});
    open(form::popi_kar, item);
    // This lock is given back at the end of the statement. It shows that opening the card locks
    // nothing, and leaves the item free for the card to lock below.
    EXPECT_TRUE(other->db.tryLock(bb_pospi, item.id()));
    click("ButFdip");
    desktop.paths.push_back({scan("a.pdf")});
    press(Qt::Key_F12);
    EXPECT_FALSE(other->db.tryLock(bb_pospi, item.id()));
    click("Image75");
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl::fromLocalFile(scans + "/a.pdf")));
    click("ButStorno");
    EXPECT_FALSE(grid("TabPris").current());

    click("ButFdip");
    desktop.paths.push_back({scan("b.pdf")});
    doubleClick(*grid("TabPris").viewport(), {20, 8});
    answer({Answer::yes});
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre(Says("Chcete uložit")));
    EXPECT_THAT(db.from(bp_pris).values(bps_nazev), ElementsAre(store + "/pp/pi000001/b.pdf"));
}

TEST_F(ReceivedPost, LookingThroughACardChangesNoParty) {
    addBox("bbc", officeId, "kancel1");
    Row item = letter().set(bbi_volod, "O").set(bbi_od, "Ručně psaný").set(bbi_o_obec, "Brno");
    item = db.save(item.set(bbi_ds_od, "cizi123").set(bbi_ds_adr, "stara12"));
    open(form::popi_kar, item);
    click("ButStorno");
    // Passing through the fields without typing must not look up any party: the handwritten sender
    // and the boxes cizi123 and stara12 have to survive, although the office has the registered
    // box kancel1.
    for (const char* name : {"Cob_odes", "odes", "adr"}) {
        focus(name);
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(shownItem(), item);

    // Entering O, the value the item already had, counts as a new choice and empties the sender.
    enter("Cob_odes", "O");
    EXPECT_EQ(text("odes") + text("o_obec") + text("ds_od"), "");
}

TEST_F(ReceivedPost, AClientAsSenderBringsHisPostalAddressAndBoxes) {
    addBox("bbf", client.id(), "druha12", false);
    addBox("bbf", client.id(), "hlavni1");
    open(form::popi_kar, letter());
    enter("klinaz", "Pekařství");
    enter("Cob_odes", "X");
    EXPECT_THAT(messages(), ElementsAre("Vyberte jeden prvek ze seznamu"));
    enter("Cob_odes", "A");
    EXPECT_EQ(text("o_obec"), "Doručovací");
    EXPECT_EQ(text("jetel"), "500100200,600100200");
    EXPECT_EQ(text("ds_od"), "hlavni1");
    focus("ds_od_se");
    press(Qt::Key_Down);
    EXPECT_EQ(text("ds_od"), "druha12");

    enter("Cob_odes", "O");
    enter("odes", "Neznámý");
    ASSERT_EQ(frontName(), "oss_vs");
    // Leaving the search without a choice keeps the typed name, with no party linked to it and no
    // list of boxes.
    click("ButStorno");
    EXPECT_EQ(text("odes"), "Neznámý");
    EXPECT_FALSE(shownItem()[bbi_idode] || isVisible("ds_od_se"));
}

TEST_F(ReceivedPost, F2TakesTheAddresseeThroughWorkerAndClientBackToTheOffice) {
    const Row user =
        db.save(addUser("NOV", {bur_pi_oi}).set(bbu_prijm, "Novák").set(bbu_jmeno, "Jan").set(bbu_titul, "Ing."));
    station.logIn(user);
    addBox("bbu", user.id(), "novak12");
    EXPECT_FALSE(workerNamed(db, "Novák Janek"));
    open(form::popi_kar, db.save(letter()));
    EXPECT_FALSE(isEnabled("ButOdp"));
    focus("adr");
    press(Qt::Key_F2);
    press(Qt::Key_Tab);
    EXPECT_EQ(text("adr") + text("typadr") + text("ds_adr"), "Novák Jan-pracovník-novak12");
    click("ButUlozit");

    // The stored addressee is the worker, so F2 moves on to the client. None has been entered yet,
    // so the link stays empty until a name is typed, which then fills klinaz too.
    focus("adr");
    press(Qt::Key_F2);
    EXPECT_FALSE(shownItem()[bbi_idadr]);
    enter("adr", "Pekařství");
    EXPECT_EQ(shownItem()[bbi_idadr], client.id());
    EXPECT_EQ(text("klinaz") + text("a_obec") + text("ds_adr"), "PekařstvíSídlo");
    focus("adr");
    press(Qt::Key_F2);
    EXPECT_EQ(text("adr"), "Kancelář Lípa");
}

TEST_F(ReceivedPost, ADeliveredMessageIsFixedAndExpiresAfter91Days) {
    Row message = letter().set(bbi_jakode, "ds").set(bbi_dm_id, "77").set(bbi_dm_st, 6).set(bbi_dm_typ, "I");
    message = db.save(message.set(bbi_od, "Úřad").set(bbi_dm_tdo, clock.now().addDays(-91)));
    open(form::popi_kar, message);
    EXPECT_EQ(shownItem(), message);
    EXPECT_FALSE(isEnabled("odes") || isEnabled("EBox_Vec") || isEnabled("datpri"));
    enter("Cob_odes", "K");
    EXPECT_EQ(text("odes"), "Úřad");
    click("ButFdip");
    EXPECT_THAT(messages(), ElementsAre(Says("editace není povolena")));
    dismissAll();

    // At 91 days the card still shows the item as it was stored; one more day turns it into an
    // expired one.
    clock.set(clock.now().addDays(1));
    open(form::popi_kar, message);
    EXPECT_EQ(text("dm_typ"), "iniciační expirovaná");
}

TEST_F(ReceivedPost, ClosingRemindsOfNotificationsThatHaveNotGone) {
    db.save(fresh(bb_rlinks).set(brl_ds_id, "kancel1").set(brl_use, true));
    const Row item = db.save(letter().set(bbi_ds_adr, "kancel1").set(bbi_pd_ai, "lpi     1"));
    open(form::popi_kar, item);
    click("ButKonec");
    EXPECT_THAT(messages(), ElementsAre("Nejsou odeslané notifikace nastaveno 1 odesláno 0"));

    // The active link for box kancel1 asks for one notification, hence 1 set and 0 sent before.
    // This entry counts as that one because its key equals the item's bbi_pd_ai.
    db.save(fresh(bb_odes).set(bbo_typz, "pi-notif").set(bbo_aliid, "lpi     1"));
    open(form::popi_kar, item);
    EXPECT_EQ(text("popi_emo1"), "1");
    click("ButKonec");
    EXPECT_EQ(frontName(), "");
}

TEST_F(ReceivedPost, ACopyAndAReplyTakeOnlyWhatIsTheirs) {
    Row message = letter().set(bbi_jakode, "ds").set(bbi_dm_id, "77").set(bbi_cj, "1/2026").set(bbi_gencj, true);
    message.set(bbi_jecj, "F-9").set(bbi_od, "Úřad").set(bbi_ds_od, "urad123").set(bbi_dm_typ, "I");
    const Row copy = copyOf(station, message).value();
    EXPECT_EQ(copy[bbi_cj] + copy[bbi_ds_od], "1/2026urad123");
    EXPECT_EQ(copy[bbi_dm_id] + copy[bbi_dm_typ] + copy[bbi_jecj] + copy[bbi_prac], "");
    EXPECT_FALSE(copy[bbi_gencj]);

    for (const auto& [received, sent] : {std::pair{"I", "O"}, {"A", "O"}, {"", "V"}, {"Y", "K"}}) {
        const Row reply = replyTo(station, message.set(bbi_dm_typ, received)).value();
        EXPECT_EQ(reply[bby_dm_typ], sent);
        // Sender and addressee change places: the name in bbi_od goes to bby_adr and its box
        // urad123 to bby_ds_adr. F-9, which a copy drops, is carried over.
        EXPECT_EQ(reply[bby_odes] + reply[bby_adr] + reply[bby_ds_adr] + reply[bby_jecj],
                  "Kancelář LípaÚřadurad123F-9");
    }
}

using SentPost = PostOffice;

TEST_F(SentPost, APostedLetterSwitchedToTheDataBoxIsADraft) {
    const Row item = POVY_NOV(station).value().set(bby_adr, "Úřad").set(bby_a_psc, "60200").set(bby_a_obec, "Brno");
    open(form::povy_kar, item);
    enter("jakode", "do");
    focus("dm_tod");
    click("ButUlozit");
    EXPECT_EQ(stored(item)[bby_datode], station.today());
    EXPECT_EQ(stored(item)[bby_dm_st], 0);
    press(Qt::Key_F8);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Úřad\n\n602 00 Brno");

    enter("jakode", "ds");
    EXPECT_TRUE(isEnabled("ButIsds"));
    click("ButStorno");
    EXPECT_FALSE(isEnabled("ButIsds") || isEnabled("ButDatel"));

    enter("jakode", "ds");
    click("ButUlozit");
    EXPECT_EQ(stored(item)[bby_dm_st], -1);
    EXPECT_EQ(stored(item)[bby_dm_typ], "V");
    // The first save gave the letter today's date. As a draft it has not gone out, so both dates
    // are cleared and the state is -1.
    EXPECT_FALSE(stored(item)[bby_datode].isValid() || stored(item)[bby_dm_tod].isValid());
}

TEST_F(SentPost, BothCardsSendCountAndListTheirMails) {
    const MailServer server;
    server.attach(station);
    addBox("bbc", officeId, "kancel1");
    db.save(Row(client).set(bbf_email, "pekar@example.cz"));
    const Row bank = db.save(fresh(bb_oss).set(bbb_nazev, "Banka").set(bbb_email, "banka@example.cz"));
    db.save(fresh(bb_rlinks)
                .set(brl_ds_id, "kancel1")
                .set(brl_use, true)
                .set(brl_voladr, "ost")
                .set(brl_aliid, bank.id())
                .set(brl_p_pis, true));
    // Each round sends two mails, the notification and then the client's, so the counters read 1
    // and 1 and the list has 2 rows. The received card comes first, which makes mails()[2] the
    // notification from the sent one.
    for (const bool isSent : {false, true}) {
        const QString counter = isSent ? "povy_" : "popi_";
        open(isSent ? form::povy_kar : form::popi_kar, (isSent ? POVY_NOV : POPI_NOV)(station).value());
        click("ButKliInfo");
        click("ButEchoAll");
        EXPECT_THAT(messages(), ElementsAre(Says("Není vyplněn klient"), Says("Nejsou evidovány žádné zprávy")));
        enter("klinaz", "Pekařství");
        enter("EBox_jmsoub", scan("dopis.pdf"));
        click("ButUlozit");
        click("ButNotif");
        click("ButOdeslat");
        click("ButKliInfo");
        click("ButOdeslat");
        EXPECT_THAT(messages(), ElementsAre(Says("odeslaných zpráv: 1"), "Zpráva byla odeslána"));
        EXPECT_EQ(text(counter + "emo1") + text(counter + "emk"), "11");
        click("ButEchoAll");
        EXPECT_EQ(grid().model()->rowCount(), 2);
        click("ButKonec");
        click("ButKonec");
    }
    ASSERT_EQ(server.mails().size(), 4u);
    EXPECT_THAT(server.mails()[2].fileNames, ElementsAre("dopis.pdf"));
}

TEST_F(SentPost, ADoubleClickOnTheSenderGoesBackToHisDefaultBox) {
    addBox("bbf", client.id(), "druha12", false);
    addBox("bbf", client.id(), "hlavni1");
    open(form::povy_kar,
         POVY_NOV(station).value().set(bby_volod, "K").set(bby_idode, client.id()).set(bby_ds_od, "druha12"));
    focus("odes");
    press(Qt::Key_F12);
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    // Taking the same client from the list keeps the stored box druha12. The double click and
    // Return below look him up afresh and bring his default box, hlavni1.
    EXPECT_EQ(text("odes") + text("klinaz") + text("ds_od"), "PekařstvíPekařstvídruha12");
    doubleClick(widget("odes"), {5, 5});
    press(Qt::Key_Return);
    EXPECT_EQ(text("ds_od"), "hlavni1");
}

TEST_F(SentPost, OnlyADraftGetsRegisteredBoxes) {
    addBox("bbc", officeId, "kancel1");
    Row item = POVY_NOV(station).value().set(bby_jakode, "ds").set(bby_ds_od, "stara12").set(bby_ds_adr, "stara34");
    item = db.save(item.set(bby_ds_ovm, true).set(bby_fikce, true).set(bby_voladr, "F").set(bby_dm_st, -1));
    open(form::povy_kar, item);
    // For a draft, with state -1, the registered box replaces the stored stara12. The card is
    // dismissed without a save, so `item` still has the old boxes for the second half.
    EXPECT_EQ(text("ds_od"), "kancel1");
    EXPECT_FALSE(shownItem()[bby_ds_ovm] || shownItem()[bby_fikce]);
    dismissAll();

    open(form::povy_kar, db.save(item.set(bby_dm_st, 4).set(bby_dm_id, "77"))); // sent by other means
    click("ButStorno");
    enter("adr", "FÚ Javorná");
    EXPECT_EQ(text("A_obec"), "Javorná");
    // With state 4 a new addressee brings his address, but both boxes stay as they were stored.
    EXPECT_EQ(text("ds_od") + text("ds_adr"), "stara12stara34");
    EXPECT_TRUE(shownItem()[bby_ds_ovm]);
}

} // namespace merkana::post
