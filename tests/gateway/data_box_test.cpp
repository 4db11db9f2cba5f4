/*
 * Drives the data box client against a test service in the same process and checks both ends: what
 * the client returns or writes to disk, and what the service recorded. Each DataBox test starts
 * with its own service, scratch folder and a client logged in as the office. Tests steer the
 * service by editing its world, or by queueing a fault or a whole answer, which is meant for the
 * next matching request and so is set right before the call under test. The closing tests need no
 * service.
 */
#include "base/files.h"
#include "gateway/certificate_store.h"
#include "gateway/data_box_client.h"
#include "gateway/service_call.h"
#include "gateway/wire.h"
#include "results.h"
#include "support/data_box_service.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace merkana {
namespace {

using namespace stand_in;
using testing::ElementsAre;

constexpr char readMessageId[] = "1408211"; // in the office's box, with two documents
constexpr char newMessageId[] = "1415663";  // in the office's box, not accepted yet

// Gives the byte values 0 to 255 in order, repeated, so everyByte(2000) is 512,000 bytes. They
// include zero bytes, line ends and sequences that are not valid UTF-8, which any text conversion
// on the way would damage.
QByteArray everyByte(int times) {
    QByteArray bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes.repeated(times);
}

/// An answer written by hand, in the default namespace.
HttpResponse answer(const QByteArray& operation, const QByteArray& content, const QByteArray& prolog = {}) {
    // The prolog goes before the envelope because XML allows a DOCTYPE only ahead of the root
    // element. HTTP 200 and status 0000 both report success, so a failure a test expects must come
    // from the content or the prolog.
    return {200, prolog + "<S:Envelope xmlns:S='http://schemas.xmlsoap.org/soap/envelope/'><S:Body>\n<" + operation +
                     "Response xmlns='http://isds.czechpoint.cz/v20'>" + content +
                     "<dmStatus><dmStatusCode>0000</dmStatusCode><dmStatusMessage>OK</dmStatusMessage></dmStatus></" +
                     operation + "Response></S:Body></S:Envelope>"};
}

// The message ID equals readMessageId, so the answer fits the request the tests make and only the
// attachments vary.
HttpResponse downloadOf(const QByteArray& files) {
    return answer("MessageDownload", "<dmReturnedMessage><dmDm><dmID>1408211</dmID><dmFiles>" + files +
                                         "</dmFiles></dmDm><dmMessageStatus>6</dmMessageStatus></dmReturnedMessage>");
}

// Members are initialised in the order they are declared. The office client logs in to service,
// and store is a path inside scratch, so service and scratch must stay above them.
struct DataBox : testing::Test {
    // Overrides only the time limit of the service's route. The stall test passes 2 seconds; the
    // default of 120 keeps a slow machine from failing the others.
    DataBoxClient loggedIn(const QString& box, int timeoutSeconds = 120) {
        ServiceRoute route = service.route();
        route.network.timeout = std::chrono::seconds(timeoutSeconds);
        DataBoxClient client;
        valueOf(client.DoToho(service.login(box), route));
        return client;
    }

    // Priloz takes a path, so each content is first written to the scratch folder under its name.
    // The order of the list is the order of attachment, which the receiving side is later compared
    // with.
    OutgoingDocuments documents(const std::vector<std::pair<QString, QByteArray>>& files = {{"Dopis.pdf", "%PDF"}}) {
        OutgoingDocuments documents;
        for (const auto& [name, content] : files) {
            writeFile(scratch.filePath(name), content);
            valueOf(documents.Priloz(scratch.filePath(name)));
        }
        return documents;
    }

    // Needs at least one recorded request of this operation, with a body that readSoap can parse;
    // neither is checked here.
    XmlElement lastRequest(const QString& operation) { return *readSoap(service.requests(operation).back().body); }
    // Hidden entries and subfolders count too, so a leftover temporary file would show. A folder
    // that does not exist gives an empty list.
    QStringList storedFiles() { return QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    DataBoxService service;
    QTemporaryDir scratch;
    // Only a path: the fixture does not create the folder, and one test puts a plain file there
    // instead.
    const QString store = scratch.filePath("store");
    DataBoxClient office = loggedIn(officeBox);
};

TEST_F(DataBox, DocumentsArriveInAnotherBoxByteForByte) {
    // XML 1.0 cannot carry the character \x01, which arrives as a space, while <, & and > must
    // survive escaping. The escape ends before the "o" because that is no hex digit. The second
    // document is empty, to cover content of length zero.
    const Sending sending = office.PosliDM({.om_ds_adr = taxOfficeBox, .om_vec = "Žádost <&>\x01o posečkání"},
                                           documents({{"Žádost.pdf", everyByte(2000)}, {"prázdný.txt", ""}}));
    ASSERT_EQ(sending.outcome, Sending::sent) << sending.error.toStdString();
    const QString id = sending.messageId;
    // The two trailing spaces must not matter. State 4 with no acceptance time is the starting
    // point; the same query further down must give 6.
    EXPECT_EQ(valueOf(office.UkazOby(id + "  ")).state, 4);
    EXPECT_EQ(valueOf(office.UkazOby(id)).accepted, QDateTime());
    EXPECT_EQ(valueOf(office.UkazTyp(id)), "");

    const DataBoxClient authority = loggedIn(taxOfficeBox);
    // The same download succeeds below, once the recipient has fetched its list of received
    // messages, so these calls cannot be reordered.
    EXPECT_THAT(authority.UkazDM(id, store).error(), Says("nebyla doručena"));
    const QDate today = QDate::currentDate();
    // The period starts a day early, so a message sent just before midnight is still found when
    // today is read just after it.
    EXPECT_EQ(valueOf(authority.UkazIsez(today.addDays(-1), today, 1, 1000)).at(0).om_dm_id, id);
    const DataMessage message = valueOf(authority.UkazDM(id, store));
    EXPECT_EQ(message.om_vec, "Žádost <&> o posečkání");
    EXPECT_EQ(message.om_odes, "Daňová kancelář Javorná s.r.o.");
    EXPECT_EQ(boxTypeCode(message.om_od_typ), "PO");
    EXPECT_THAT(message.files, ElementsAre("Žádost.pdf", "prázdný.txt"));
    // om_jmsoub must name the first document here, since the other one is empty.
    EXPECT_EQ(readFile(joinPath(store, message.om_jmsoub)), everyByte(2000));

    const Delivery delivery = valueOf(office.UkazOby(id));
    EXPECT_EQ(delivery.state, 6);
    EXPECT_LT(qAbs(delivery.accepted.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(valueOf(authority.UkazObi(id)).delivered, delivery.delivered);
    // A null start date must be accepted and still find the message.
    EXPECT_EQ(valueOf(office.UkazYsez({}, today, 1, 1)).at(0).om_dm_id, id);

    const QString path = signedFilePath(store, id, SignedFile::message);
    valueOf(authority.UlozSIM(id, path));
    // The sender's and the recipient's signed copies go to different paths, so that they can be
    // compared byte for byte.
    valueOf(office.UlozSDM(id, path + "2"));
    EXPECT_TRUE(readFile(path).contains(everyByte(2000).toBase64()));
    EXPECT_EQ(readFile(path), readFile(path + "2"));
    // The path already holds the signed message, so saving must replace an existing file.
    valueOf(office.UlozSAcc(id, path));
    EXPECT_TRUE(readFile(path).contains("dmEvents"));
}

TEST_F(DataBox, EnvelopeFieldsKeepTheirMeaningOnTheWire) {
    const DataMessage envelope{.om_ds_adr = taxOfficeBox,
                               .om_dm_typ = "O",
                               .om_kruce = "Ing. Malá",
                               .om_fikce = true,
                               .om_z_zak = 280,
                               .om_z_par = "89",
                               .om_z_ods = "1",
                               .om_z_pis = "b",
                               .om_a_spz = "jejich sz",
                               .om_a_cj = "jejich čj",
                               .om_o_spz = "naše sz",
                               .om_o_cj = "naše čj",
                               .om_o_ojc = "0"};
    // The envelope is checked twice, as sent and as read back. Two fields swapped in both
    // directions would come back unchanged, and only the recorded request would reveal it.
    const DataMessage back = valueOf(office.UkazBOK(office.PosliDM(envelope, documents()).messageId));
    const XmlElement sent = lastRequest("CreateMessage")["dmEnvelope"];
    // The element names are easy to pair wrongly: om_z_par with "89" belongs in dmLegalTitleSect,
    // and om_z_ods with "1" in dmLegalTitlePar.
    const std::pair<const char*, QString DataMessage::*> texts[]{
        {"dmLegalTitleSect", &DataMessage::om_z_par},    {"dmLegalTitlePar", &DataMessage::om_z_ods},
        {"dmLegalTitlePoint", &DataMessage::om_z_pis},   {"dmRecipientIdent", &DataMessage::om_a_spz},
        {"dmRecipientRefNumber", &DataMessage::om_a_cj}, {"dmSenderIdent", &DataMessage::om_o_spz},
        {"dmSenderRefNumber", &DataMessage::om_o_cj},    {"dmToHands", &DataMessage::om_kruce}};
    for (const auto& [element, field] : texts) {
        EXPECT_EQ(sent[element].text, envelope.*field) << element;
        EXPECT_EQ(back.*field, envelope.*field) << element;
    }
    // The envelope gives "0" in om_o_ojc and names no recipient unit or year. Each of these
    // elements must be marked nil instead of carrying a zero.
    for (const char* element : {"dmSenderOrgUnitNum", "dmRecipientOrgUnitNum", "dmLegalTitleYear"})
        EXPECT_TRUE(sent[element].nil) << element;
    EXPECT_EQ(sent["dmAllowSubstDelivery"].text, "true");
    EXPECT_EQ(std::tuple(back.om_fikce, back.om_vlruka, back.om_z_zak, back.om_dm_typ),
              std::tuple(true, false, 280, "O"));
}

TEST_F(DataBox, SendingClaimsOnlyWhatItKnowsAndIsNeverRepeated) {
    // Each row holds the fault, the outcome the client may claim and the number of messages the
    // service really took. After rubbish or maintenance nothing was taken, after cutOff or
    // dropAnswer one was, but the client cannot tell these apart and must say unknown. Only a
    // clear refusal allows notSent.
    const std::tuple<Fault, Sending::Outcome, size_t> cases[]{{Fault::refuse, Sending::notSent, 0},
                                                              {Fault::rubbish, Sending::unknown, 0},
                                                              {Fault::maintenance, Sending::unknown, 0},
                                                              {Fault::cutOff, Sending::unknown, 1},
                                                              {Fault::dropAnswer, Sending::unknown, 1}};
    for (size_t attempts = 0; const auto& [fault, outcome, accepted] : cases) {
        const size_t before = service.world().messages.size();
        service.failNext(fault);
        EXPECT_EQ(office.PosliDM({bakeryBox}, documents()).outcome, outcome) << int(fault);
        EXPECT_EQ(service.world().messages.size() - before, accepted) << int(fault);
        // Exactly one more request per call: after the fifth fault there are five. A silent retry
        // after dropAnswer would deliver the message twice.
        EXPECT_EQ(service.requests("CreateMessage").size(), ++attempts);
    }
    // Reports success but carries no message ID, so the client cannot claim that the message was
    // sent.
    service.answerNext("CreateMessage", answer("CreateMessage", ""));
    EXPECT_EQ(office.PosliDM({bakeryBox}, documents()).outcome, Sending::unknown);

    // Only the first element spells out its type; the bare braces take theirs from it. They fill
    // DataMessage in declaration order, so a field added at its front would change what these
    // cases test.
    for (const DataMessage& envelope : {DataMessage{closedBox}, {"abc"}, {bakeryBox, QString(256, 'x')}})
        EXPECT_EQ(office.PosliDM(envelope, documents()).outcome, Sending::notSent);
    // The client still holds the old password. A rejected login is a definite refusal, hence
    // notSent and not unknown.
    service.change([](World& world) { world.box(officeBox)->password = "Jine.heslo.1"; });
    EXPECT_EQ(office.PosliDM({bakeryBox}, documents()).outcome, Sending::notSent);
}

TEST_F(DataBox, AnOversizedMessageIsAnOrdinaryRefusal) {
    // 21 << 20 is 22,020,096 bytes, which Base64 turns into 29,360,128 characters. Even for so
    // long an upload the outcome must be a definite notSent.
    const Sending sending = office.PosliDM({bakeryBox}, documents({{"sken.pdf", QByteArray(21 << 20, 'x')}}));
    EXPECT_EQ(sending.outcome, Sending::notSent);
    EXPECT_THAT(sending.error, Says("příliš velká"));
}

TEST_F(DataBox, NothingWasSentToAServiceThatIsDown) {
    // Held by pointer so that the service can be destroyed in the middle of the test, after the
    // login has succeeded. The client then has an address where nobody listens, and a connection
    // that was never made proves that nothing was sent.
    auto other = std::make_unique<DataBoxService>();
    valueOf(office.DoToho(other->login(officeBox), other->route()));
    other.reset();
    EXPECT_EQ(office.PosliDM({bakeryBox}, documents()).outcome, Sending::notSent);
}

TEST_F(DataBox, BrokenAnswersGiveAClearErrorAndLeaveNoFile) {
    const std::pair<Fault, const char*> cases[]{{Fault::refuse, "Zkuste to později"},
                                                {Fault::maintenance, "dočasně nedostupná"},
                                                {Fault::rubbish, "nesrozumitelná"},
                                                {Fault::cutOff, "nepřišla celá"},
                                                {Fault::dropAnswer, "přerušeno"}};
    for (const auto& [fault, text] : cases) {
        // Naming the operation ties the fault to the download itself, whatever else the call
        // requests.
        service.failNext(fault, "MessageDownload");
        EXPECT_THAT(office.UkazDM(readMessageId, store).error(), Says(text));
        service.failNext(fault, "SignedMessageDownload");
        EXPECT_THAT(office.UlozSIM(readMessageId, joinPath(store, "a.zfo")).error(), Says(text));
    }
    // The first document is valid, as QQ== decodes to "A", and the second is not Base64. The good
    // one must not stay on disk when its neighbour fails.
    service.answerNext("MessageDownload", downloadOf("<dmFile><dmEncodedContent>QQ==</dmEncodedContent></dmFile>"
                                                     "<dmFile><dmEncodedContent>?!</dmEncodedContent></dmFile>"));
    EXPECT_FALSE(office.UkazDM(readMessageId, store));
    // The entity would expand to valid Base64, so the refusal has to come from the entity or its
    // DOCTYPE and not from the content.
    service.answerNext("GetSignedDeliveryInfo", answer("GetSignedDeliveryInfo", "<dmSignature>&e;</dmSignature>",
                                                       "<!DOCTYPE x [<!ENTITY e 'QQ=='>]>"));
    EXPECT_FALSE(office.UlozSAcc(readMessageId, joinPath(store, "a.zfo")));
    // Checked once after all the failures above, so a file left by any of them is caught. It must
    // precede the next step, which creates a file at this very path.
    EXPECT_THAT(storedFiles(), ElementsAre());

    writeFile(store, "a file where the folder should be");
    EXPECT_THAT(office.UkazDM(readMessageId, store).error(), Says("nelze zapsat"));
}

TEST_F(DataBox, AStallEndsInTimeWhileTheEventLoopRuns) {
    // Logs in before the fault is queued, or the login would be the request that stalls.
    const DataBoxClient impatient = loggedIn(officeBox, 2);
    int ticks = 0;
    QTimer timer;
    timer.callOnTimeout([&] { ++ticks; });
    timer.start(10);
    service.failNext(Fault::stall);
    const Sending sending = impatient.PosliDM({bakeryBox}, documents());
    EXPECT_EQ(sending.outcome, Sending::unknown);
    EXPECT_THAT(sending.error, Says("časovém limitu"));
    // The timer belongs to the waiting thread and fires only if the call keeps the event loop
    // running. Two seconds at 10 ms allow about 200 ticks; asking for more than 5 tolerates a busy
    // machine.
    EXPECT_GT(ticks, 5);
}

TEST_F(DataBox, NamesFromOutsideStayInTheirFolderAndApart) {
    // Slashes become underscores, and A.PDF gets a number because it differs from a.pdf only in
    // case. 1408211.zfo is numbered although no other document has that name: it is the message's
    // own ID with the ending used for signed files.
    service.change([](World& world) {
        world.message(readMessageId)->files = {
            {"../../x.pdf", "a/b", "1"}, {"a.pdf", "a/b", "2"}, {"A.PDF", "a/b", "3"}, {"1408211.zfo", "a/b", "4"}};
    });
    // The second download must arrive at the same names and overwrite the files. Counting on to
    // "(3)" would leave more than the four expected below.
    for (int download = 0; download < 2; ++download)
        EXPECT_THAT(valueOf(office.UkazDM(readMessageId, store)).files,
                    ElementsAre(".._.._x.pdf", "a.pdf", "A (2).PDF", "1408211 (2).zfo"));
    EXPECT_EQ(storedFiles().size(), 4);
    EXPECT_EQ(QFileInfo(messageFolder(store, "..")).path(), store);
    // The slash in the ID turns into an underscore, the trailing space goes, and the slash ending
    // the folder is not doubled.
    EXPECT_EQ(signedFilePath(store + '/', "../1 ", SignedFile::receipt), store + "/.._1-doručenka.zfo");
}

TEST_F(DataBox, InlineXmlBecomesAFileAndTheMainDocumentComesFirst) {
    // The file must hold exactly this text after the XML declaration: prefixes, the escaped
    // ampersand and the inner default namespace stay, and the namespace of the surrounding answer
    // is not added.
    const QByteArray inner =
        R"(<p:Podání xmlns:p="urn:p" rok="2026"><p:a>1 &amp; 2</p:a><b xmlns="urn:b">x</b></p:Podání>)";
    // The line break and space inside the Base64 must be skipped, leaving QUJD, which is "ABC".
    // The main document is listed second, yet om_jmsoub has to name it.
    service.answerNext("MessageDownload",
                       downloadOf("<dmFile dmFileDescr='b.txt'><dmEncodedContent>QU\n JD</dmEncodedContent></dmFile>"
                                  "<dmFile dmFileDescr='a.xml' dmFileMetaType='main'><dmXMLContent>" +
                                  inner + "</dmXMLContent></dmFile>"));
    EXPECT_EQ(valueOf(office.UkazDM(readMessageId, store)).om_jmsoub, "a.xml");
    EXPECT_EQ(QString(readFile(joinPath(store, "a.xml"))),
              R"(<?xml version="1.0" encoding="UTF-8"?>)" + QString(inner));
    EXPECT_EQ(readFile(joinPath(store, "b.txt")), "ABC");
}

TEST_F(DataBox, LargeMessagesComeFromTheirOwnEndpoint) {
    // Starts with a line end and two dashes, as a multipart boundary does, and ends with a line
    // end. A reader that splits on these alone would cut the content short.
    const QByteArray content = "\r\n--" + everyByte(8000) + "\r\n";
    service.change([&](World& world) {
        world.message(readMessageId)->large = true;
        world.message(readMessageId)->files[1].content = content;
    });
    const DataMessage message = valueOf(office.UkazDM(readMessageId, store));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print two million bytes on failure.
    EXPECT_TRUE(readFile(joinPath(store, message.files.at(1))) == content);
    valueOf(office.UlozSIM(readMessageId, joinPath(store, "in.zfo")));
    valueOf(loggedIn(taxOfficeBox).UlozSDM(readMessageId, joinPath(store, "out.zfo")));
    EXPECT_TRUE(readFile(joinPath(store, "out.zfo")).contains(content.toBase64()));
}

TEST_F(DataBox, OnlyTheListDeliversAndItsDaysCountWhole) {
    const QDate day(2026, 7, 15);
    // The two times lie at the very ends of the day, so a period from day to day must reach from
    // midnight past 23:59:59 to find both.
    service.change([&](World& world) {
        world.message(readMessageId)->delivered = QDateTime(day, QTime(23, 59, 59, 900));
        world.message(newMessageId)->delivered = day.startOfDay();
    });
    // Asking about the delivery leaves the state at 4; after the list it is 6.
    EXPECT_EQ(valueOf(office.UkazOby(newMessageId)).state, 4);
    const auto listed = valueOf(office.UkazIsez(day, day, 1, 1000));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].om_deltim, QDateTime(day, QTime(23, 59, 59)));
    EXPECT_EQ(listed[1].om_deltim.time(), QTime(0, 0));
    EXPECT_EQ(listed[1].om_dm_st, 6);
    EXPECT_TRUE(listed[1].om_ovm);
    EXPECT_EQ(lastRequest("GetListOfReceivedMessages")["dmFromTime"].text, "2026-07-15T00:00:00.000+02:00");
    // 22:59:59.99991 UTC is 23:59:59 in Central European winter time. The fraction must be cut
    // off, as rounding would move the result into February. The expected value is local time, so
    // the test relies on the process running in that zone.
    EXPECT_EQ(readTime({"t", "2026-01-31T22:59:59.99991Z"}), QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
}

TEST_F(DataBox, FindsBoxesAndTheirOwners) {
    const BoxOwner owner = valueOf(office.KdoTam(insurerBox));
    EXPECT_EQ(QStringList({owner.ow_db_type, owner.ow_number, owner.ow_nummunic}), QStringList({"OVM-PO", "14", "2"}));
    EXPECT_EQ(valueOf(office.KdoTam(joinerBox)).name(), "Řezníček Jiří");
    EXPECT_THAT(office.KdoTam("zzzzzzz").error(), Says("nebyla nalezena"));
    EXPECT_EQ(valueOf(office.NajdiDB({.ow_db_type = "OVM-PO", .ow_zipcode = "569 91"})).owners.size(), 1u);
    EXPECT_TRUE(valueOf(office.NajdiDB({.ow_db_type = "PO", .ow_firmname = "Nikdo"})).owners.empty());
    EXPECT_TRUE(valueOf(office.JeSchopna(bakeryBox)));
    EXPECT_FALSE(valueOf(office.JeSchopna(closedBox)));
    // An unknown box is a plain no here, while KdoTam reports it as an error.
    EXPECT_FALSE(valueOf(office.JeSchopna("zzzzzzz")));

    // Fills the world up to 70 boxes with copies of the last one, so the search finds more than
    // one answer lists. The client must say that the result is cut and still return the owners it
    // got.
    service.change([](World& world) { world.boxes.resize(70, Box(world.boxes.back())); });
    const BoxHits many = valueOf(office.NajdiDB({.ow_db_type = "PO", .ow_firmname = "Kučera"}));
    EXPECT_TRUE(many.cut && !many.owners.empty());
}

TEST_F(DataBox, ReadsAndChangesItsOwnSettings) {
    const DataBoxClient bakery = loggedIn(bakeryBox);
    EXPECT_EQ(valueOf(bakery.CoSmim()), Privileges("00011111"));
    // There are two levels: valueOf fails if the call failed, and an empty value inside means that
    // the password does not expire.
    EXPECT_EQ(valueOf(bakery.Hexpi()), std::nullopt);
    EXPECT_EQ(valueOf(office.Hexpi())->date(), QDate::currentDate().addDays(75));
    // An unreadable date must be an error; taken as empty, it would look like a password that
    // never expires.
    service.answerNext("GetPasswordInfo", answer("GetPasswordInfo", "<pswExpDate>brzy</pswExpDate>"));
    EXPECT_FALSE(office.Hexpi());

    valueOf(office.ClearOa());
    EXPECT_FALSE(valueOf(office.UkazInfo()).ow_db_opaddr);
    valueOf(office.SetOa());
    EXPECT_TRUE(valueOf(office.UkazInfo()).ow_db_opaddr);

    EXPECT_THAT(office.HeGan("Spatne.heslo", "Nove.heslo.1").error(), Says("není aktuální"));
    valueOf(office.HeGan(service.login(officeBox).password, "Nove.heslo.1"));
    // The service changes the password but its answer is lost. The client can only say that the
    // result is unknown and gives up its login, as it cannot tell which password holds.
    service.failNext(Fault::dropAnswer);
    EXPECT_THAT(office.HeGan("Nove.heslo.1", "Nove.heslo.2").error(), Says("Není známo"));
    EXPECT_EQ(service.login(officeBox).password, "Nove.heslo.2");
    EXPECT_EQ(office.JaJsem(), "");
}

TEST_F(DataBox, AFailedLoginLeavesNoneAndNoPasswordGoesAstray) {
    BoxLogin wrong = service.login(officeBox);
    wrong.password = "Spatne.heslo";
    // The fixture had already logged this client in, so a failed attempt must also end the earlier
    // login.
    EXPECT_THAT(office.DoToho(wrong, service.route()).error(), Says("odmítla přihlášení"));
    EXPECT_EQ(office.JaJsem(), "");
    EXPECT_FALSE(office.UkazInfo());

    // The three attempts below must fail before any request is made, because a request would carry
    // the password. The unchanged count at the end proves it.
    const size_t requests = service.requests().size();
    BoxLogin login = service.login(officeBox);
    EXPECT_THAT(office.DoToho(login, {{}, service.address()}).error(), Says("není důvěryhodný"));
    // Reaches the same service under a name its certificate is not accepted for.
    const QString otherName = service.address().replace("127.0.0.1", "localhost");
    EXPECT_THAT(office.DoToho(login, {service.route().network, otherName}).error(), Says("není důvěryhodný"));
    // Begins like a real address but belongs to another domain, so comparing only the start would
    // let it through.
    login.address = "www.datovka.gov.cz.example";
    EXPECT_THAT(office.DoToho(login, service.route()).error(), Says("nepatří datovým schránkám"));
    EXPECT_EQ(service.requests().size(), requests);
}

TEST_F(DataBox, LogsInWithACertificateFromAFileOrTheStore) {
    const ScratchUserFolders userFolders;
    BoxLogin login = service.login(adviserBox);
    EXPECT_FALSE(office.DoToho(login, service.route()));
    login.certificateFile = service.certificates().clientPfx;
    EXPECT_THAT(office.DoToho(login, service.route()).error(), Says("certifikát nelze použít"));
    login.passPhrase = Certificates::passPhrase;
    valueOf(office.DoToho(login, service.route()));

    // The store folder does not exist yet, which must count as an empty store and not as an error.
    EXPECT_THAT(valueOf(Certici()), ElementsAre());
    makeFolder(certificateStoreFolder());
    copyFile(service.certificates().clientPem, joinPath(certificateStoreFolder(), "moje.pem"));
    ASSERT_THAT(valueOf(Certici()), ElementsAre(Certificates::clientSubject));
    // Starts from a fresh login so that the certificate file and pass phrase used above cannot
    // help; only the subject selects the certificate.
    login = service.login(adviserBox);
    login.certificateSubject = Certificates::clientSubject;
    valueOf(office.DoToho(login, service.route()));
    EXPECT_EQ(office.JaJsem(), adviserBox);
}

TEST_F(DataBox, ACertificateFileMayUseOldCiphers) {
    BoxLogin login = service.login(adviserBox);
    login.certificateFile = scratch.filePath("starý.pfx");
    // RC2 for the certificate and 3DES for the key.
    ASSERT_EQ(QProcess::execute("openssl", {"pkcs12", "-export", "-legacy", "-in", service.certificates().clientPem,
                                            "-out", login.certificateFile, "-passout", "pass:Žluťoučký.1"}),
              0);
    login.passPhrase = "jiné";
    EXPECT_THAT(office.DoToho(login, service.route()).error(), Says("certifikát nelze použít"));
    login.passPhrase = "Žluťoučký.1";
    valueOf(office.DoToho(login, service.route()));
}

/// A tunnelling proxy for "jana" with "tajne". It lives on the test's thread, which a waiting call keeps running.
void tunnel(QTcpSocket* client) {
    // As a child of client, this socket is destroyed together with it.
    auto* server = new QTcpSocket(client);
    QObject::connect(server, &QTcpSocket::readyRead, client, [=] { client->write(server->readAll()); });
    QObject::connect(client, &QTcpSocket::readyRead, server, [=] {
        const QByteArray bytes = client->readAll();
        // Closed means that the bytes are still the request to the proxy. connectToHost opens the
        // socket at once, so whatever follows is passed on unread and queued until the connection
        // stands.
        if (server->isOpen()) {
            server->write(bytes);
        } else if (bytes.contains("Proxy-Authorization: Basic " + QByteArray("jana:tajne").toBase64())) {
            server->connectToHost(QHostAddress::LocalHost,
                                  QString(bytes).section(' ', 1, 1).section(':', 1).toUShort());
            client->write("HTTP/1.1 200 OK\r\n\r\n");
        } else {
            // The zero length tells the client that the answer is complete, so it can repeat the
            // request with a login on the same connection.
            client->write("HTTP/1.1 407 No\r\nProxy-Authenticate: Basic realm=\"x\"\r\nContent-Length: 0\r\n\r\n");
        }
    });
}

TEST_F(DataBox, GoesThroughTheProxyWithItsLogin) {
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] { tunnel(proxy.nextPendingConnection()); });
    BoxLogin login = service.login(officeBox);
    login.proxy = {QString("127.0.0.1:%1").arg(proxy.serverPort()), "jana", "spatne"};
    EXPECT_THAT(office.DoToho(login, service.route()).error(), Says("Proxy server odmítl přihlašovací"));
    login.proxy.password = "tajne";
    valueOf(office.DoToho(login, service.route()));
}

// Other tests count on the service to refuse malformed requests. Each mistake spoils one fresh,
// valid request, so mistakes do not add up, and callService sends it without the client's own
// methods.
TEST_F(DataBox, TheStandInRejectsWhatTheSchemaWould) {
    const std::function<void(std::vector<XmlElement>&)> mistakes[]{
        [](auto& fields) { std::swap(fields[0], fields[1]); }, [](auto& fields) { fields.pop_back(); },
        [](auto& fields) { fields[0].nil = false; }, [](auto& fields) { fields[1].text = "OVM-PO"; },
        [](auto& fields) { fields[2].space = "urn:other"; }};
    for (const auto& mistake : mistakes) {
        XmlElement request = searchRequest({.ow_db_type = "OVM"});
        mistake(request.children[0].children);
        EXPECT_THAT(callService(Service::search, request, service.login(officeBox), service.route()).error(),
                    Says("ohlásila chybu"));
    }
}

// An empty address means the public service and "demo" the test one. A certificate changes both
// host and path, from ws1 to ws2c and to /certds, and the kind of service picks the last part.
TEST(ServiceUrl, FollowsTheAddressAndTheKindOfLogin) {
    EXPECT_EQ(valueOf(serviceUrl(Service::messages, {}, {})), "https://ws1.datovka.gov.cz/DS/dz");
    EXPECT_EQ(valueOf(serviceUrl(Service::access, {"www.mojedatovaschranka.cz"}, {})),
              "https://ws1.datovka.gov.cz/DS/DsManage");
    EXPECT_EQ(valueOf(serviceUrl(Service::largeMessages, {.address = "demo", .certificateFile = "a.pfx"}, {})),
              "https://ws2c.datovka-test.gov.cz/certds/DS/vodz");
    EXPECT_FALSE(serviceUrl(Service::search, {}, {.redirect = "http://127.0.0.1"}));
}

// A code without an entry gives an empty text. A single space is a code in its own right, not
// missing input.
TEST(CodeTables, GiveTheFirstMatchOrNothing) {
    EXPECT_EQ(messageTypeText("e"), "externě dotovaná");
    EXPECT_EQ(messageTypeText(" "), "veřejná");
    EXPECT_EQ(messageTypeText("Q"), "");
    EXPECT_EQ(messageStateText(-2), "zprávu se nepodařilo odeslat");
    EXPECT_EQ(boxTypeCode(0), "");
}

} // namespace
} // namespace merkana
