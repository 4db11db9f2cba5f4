/*
 * Sends mail through SendMail by each of its ways and inspects what comes out: the message a local
 * SMTP server received, the draft saved in a folder, or the arguments and input handed to a
 * sendmail script. Failures are matched by their Czech text, and tests also check that a failed
 * mail left nothing behind. The last test covers em_ano, which checks settings and a mail without
 * sending.
 */
#include "base/files.h"
#include "gateway/mime.h"
#include "results.h"
#include "support/data_box_service.h"
#include "support/mail_server.h"

#include <QtNetwork/QTcpServer>

namespace merkana {
namespace {

using testing::ElementsAre;

struct Mailing : testing::Test {
    QString file(const QString& name, const QByteArray& content) {
        writeFile(scratch.filePath(name), content);
        return scratch.filePath(name);
    }

    // The script takes the place of the sendmail program and must be executable by its owner, or
    // it could not be started. Files it writes beside itself land in the scratch folder.
    MailSettings throughSendmail(const QByteArray& script) {
        const QString program = file("sendmail", "#!/bin/sh\n" + script);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        return {.way = mailWay("Outlook", "odeslat"), .sender = "my@javorna.example", .sendmail = program};
    }

    QTemporaryDir scratch;
    const Mail plain{"jana@klient.example", "Dobrý den", "Text"};
};

TEST_F(Mailing, CzechTextsAndFilesArriveIntactOverStartTlsWithALogin) {
    const MailServer server(MailServer::startTls);
    const QString subject = QString("Příliš žluťoučký kůň úpěl ďábelské ódy 😀").repeated(4);
    // Quotes, semicolon and percent sign all have a meaning in mail headers, so the name survives
    // only if it is properly encoded.
    const QString name = "Přiznání k dani; \"řádné\" 100%.pdf";
    // The length 7 is given because the literal starts with a zero byte, where a plain string
    // would end. A line with a lone dot ends a mail in SMTP, so it must be escaped on the way;
    // repeated, this makes 210,000 bytes.
    const QByteArray content = QByteArray("\0\xff\r\n.\r\n", 7).repeated(30'000);
    // The address is reduced to its bare mailbox, lone and paired carriage returns both become
    // line ends, and the empty file name is skipped.
    valueOf(SendMail(server.settings(), {" Jana <jana@klient.example> ",
                                         subject,
                                         "Vážená paní,\rřádek\r\n.\nkonec",
                                         {"", file(name, content), file("dopis.eml", "To: x\n")}}));

    const ReceivedMail mail = server.mails().at(0);
    EXPECT_TRUE(mail.encrypted && mail.loggedIn);
    EXPECT_EQ(mail.sender, MailServer::sender);
    EXPECT_THAT(mail.recipients, ElementsAre("jana@klient.example"));
    EXPECT_EQ(mail.subject, subject);
    EXPECT_EQ(mail.body, "Vážená paní,\nřádek\n.\nkonec");
    EXPECT_THAT(mail.fileNames, ElementsAre(name, "dopis.eml"));
    EXPECT_TRUE(mail.files == QByteArrayList({content, "To: x\n"}));
}

TEST_F(Mailing, Port465SpeaksTlsFromTheStart) {
    const MailServer server(MailServer::tls);
    // Binding port 465 may need special rights; without it there is nothing to test.
    if (!server.port())
        GTEST_SKIP() << "port 465 is not to be had here";
    valueOf(SendMail(server.settings(), plain));
    EXPECT_TRUE(server.mails().at(0).encrypted);
}

TEST_F(Mailing, EachFailureHasItsReasonAndNothingGoes) {
    const MailServer secure(MailServer::startTls), open;
    // Accepts connections at the system level but never sends a greeting, so only the time limit
    // can end the attempt.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const std::pair<std::function<void(MailSettings&, Mail&)>, const char*> cases[]{
        {[](auto& settings, auto&) { settings.password = "jiné"; }, "jméno nebo heslo"},
        {[](auto& settings, auto&) { settings.network = {}; }, "není důvěryhodný"},
        {[&](auto& settings, auto&) { settings.port = open.port(); }, "nenabízí zabezpečené"},
        {[](auto& settings, auto&) { settings.server = "x@127.0.0.1/y"; }, "nejsou platné"},
        {[](auto&, auto& mail) { mail.recipient = "nikdo@refused.example"; }, "kód 550"},
        {[&](auto& settings, auto&) {
             settings.port = silent.serverPort();
             settings.network.timeout = std::chrono::seconds(1);
         },
         "časovém limitu"}};
    for (const auto& [spoil, reason] : cases) {
        // Every case spoils its own copies, so exactly one thing is wrong each time.
        MailSettings settings = secure.settings();
        Mail mail = plain;
        spoil(settings, mail);
        EXPECT_THAT(SendMail(settings, mail).error(),
                    testing::AllOf(Says("Nepodařilo se odeslat zprávu\n\n"), Says(reason)));
    }
    EXPECT_EQ(secure.mails().size() + open.mails().size(), 0u);
}

TEST_F(Mailing, AMailThatIsNeverAnsweredIsUncertain) {
    const MailServer server;
    MailSettings settings = server.settings();
    settings.network.timeout = std::chrono::seconds(2);
    // The time runs out with the mail possibly accepted, so the error must add that the result is
    // unknown.
    EXPECT_THAT(SendMail(settings, {"jana@silent.example"}).error(), Says("limitu.\nNení známo"));
}

TEST_F(Mailing, AMailCarriesOnlyItsOwnFilesAndHeaders) {
    const MailServer server;
    // One file exists and one does not. The whole mail must be refused, and the existing file must
    // not turn up in the next one.
    const Mail refused{"a@klient.example", "", "", {file("cizí.pdf", "x"), scratch.filePath("chybí.pdf")}};
    EXPECT_THAT(SendMail(server.settings(), refused).error(), Says("Nepodařilo se přiložit písemnosti"));
    // The line break would start a header of its own; it has to become one space within the
    // subject.
    valueOf(SendMail(server.settings(), {"b@klient.example", "Věc\r\nBcc: c@klient.example", ""}));
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_THAT(server.mails()[0].fileNames, ElementsAre());
    EXPECT_EQ(server.mails()[0].subject, "Věc Bcc: c@klient.example");
    EXPECT_FALSE(server.mails()[0].headers.contains("Bcc"));
}

TEST_F(Mailing, AnAddressIsExactlyOneMailbox) {
    // Lists, separators, second brackets and line breaks must all be refused. So are letters with
    // accents before the @, while an accented domain is converted to its ASCII form below.
    for (const char* address : {"", "jana", "a@x.cz, b@x.cz", "a@x.cz;b@x.cz", "a@x.cz b@x.cz", "a@x.cz\r\nDATA",
                                "a@x.cz <b@x.cz>", "<a@x.cz> <b@x.cz>", "a@x.cz>", "žena@x.cz"})
        EXPECT_FALSE(mailboxOf(address)) << address;
    EXPECT_EQ(valueOf(mailboxOf("+420601123456@sms.háčky.cz")), "+420601123456@sms.xn--hky-ela4t.cz");
}

TEST_F(Mailing, OutlookSavesADraftAndJudgesEachMailAlone) {
    const ScratchUserFolders userFolders;
    const MailSettings settings{.way = mailWay("Outlook", "uložit"), .sender = "my@javorna.example"};
    EXPECT_THAT(SendMail(settings, {"a@klient.example", "", "", {"chybí.pdf"}}).error(),
                Says("Zpráva nebyla předána do aplikace Outlook\n\nSoubor neexistuje"));
    valueOf(SendMail(settings, plain));
    // Sending the same mail twice must give two drafts, so their file names may not collide. The
    // failed mail before them adds none.
    valueOf(SendMail(settings, plain));
    const QFileInfoList drafts = QDir(draftFolder()).entryInfoList({"*.eml"});
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_THAT(readFile(drafts[0].filePath()), Says("From: my@javorna.example\r\nTo: jana@klient.example\r\n"));
}

TEST_F(Mailing, OutlookSendsThroughSendmailWithoutAShell) {
    // The script writes its arguments and then its input to sendmail.out. The recipient looks like
    // an option and contains a shell command; it must arrive unchanged after the "--" that ends
    // the options.
    valueOf(SendMail(throughSendmail(R"(echo "$@" > "$0.out"; cat >> "$0.out")"), {"-X`id`@klient.example"}));
    const QString handed = readFile(scratch.filePath("sendmail.out"));
    EXPECT_THAT(handed, Says("-i -f my@javorna.example -- -X`id`@klient.example\nDate: "));

    // Both the exit code and the error output count: the program's own words must reach the user.
    EXPECT_THAT(SendMail(throughSendmail("echo fronta je plná >&2; exit 75"), plain).error(), Says("fronta je plná"));
    EXPECT_EQ(SendMail({.way = MailWay::outlookSend, .sendmail = ""}, plain).error(),
              "Zpráva nebyla předána do aplikace Outlook\n\nOutlook není správně nainstalován");
}

TEST_F(Mailing, TheCheckNamesEveryProblem) {
    // All problems are collected, not just the first. A single space counts as blank, and of the
    // two files only the named one is reported.
    EXPECT_EQ(em_ano({}, {" ", "", "", {"", "/chybí.pdf"}}),
              "odesílající e-mailová adresa musí být vyplněna (v nabídce Správa-Konfigurace)\n"
              "server SMTP musí být vyplněn (v nabídce Správa-Konfigurace)\n"
              "e-mailová adresa příjemce zprávy musí být vyplněna\n\n"
              "soubor, který má být přiložen, není dostupný\n\n/chybí.pdf");
    // A draft needs no SMTP server, and an empty text means that nothing is wrong.
    EXPECT_EQ(em_ano({.way = MailWay::outlookDraft, .sender = "my@javorna.example"}, plain), "");
}

} // namespace
} // namespace merkana
