/*
 * Hands a mail to an SMTP server, a draft file or the sendmail program. SendMail leads the way:
 * startMailing refuses a missing sendmail, loadAttachments reads the files, and handOver parses
 * the addresses, builds the message and picks the way out. mailWay derives that way from two
 * setting texts. The problem functions and em_ano form a separate check of the input, which
 * SendMail does not run itself.
 */
#include "gateway/mail.h"

#include "base/files.h"
#include "base/text.h"
#include "gateway/local_files.h"
#include "gateway/mime.h"
#include "gateway/transfer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace merkana {

namespace {

constexpr int implicitTlsPort = 465;
constexpr char notHandedToOutlook[] = "Zpráva nebyla předána do aplikace Outlook";

QStringList filledPaths(const QStringList& paths) {
    QStringList filled;
    for (const QString& path : paths)
        if (!path.trimmed().isEmpty())
            filled << path.trimmed();
    return filled;
}

// Stops at the first file that cannot be read, so a mail does not leave with part of its
// attachments. Blank paths are skipped.
Result<std::vector<Document>> loadAttachments(const QStringList& paths) {
    std::vector<Document> files;
    for (const QString& path : filledPaths(paths)) {
        const Result<QByteArray> content = loadFile(path);
        if (!content)
            return content.failure();
        files.push_back({fileNameOf(path), mimeTypeOf(path), *content});
    }
    return files;
}

Result<> sendOverSmtp(const MailSettings& settings, const MimeMessage& message) {
    // handOver leaves the sender empty when none is set; this way cannot do without it, while
    // handToSendmail just omits -f.
    if (message.from.isEmpty())
        return Failure{senderProblem(settings)};
    QUrl url;
    // On port 465 TLS starts with the connection, which is what smtps means. On another port, say
    // 587, the connection starts plain, and CURLUSESSL_ALL makes the upgrade to TLS mandatory.
    url.setScheme(settings.ssl && settings.port == implicitTlsPort ? "smtps" : "smtp");
    url.setHost(settings.server.trimmed());
    url.setPort(settings.port);
    if (!url.isValid() || url.host().isEmpty())
        return Failure{"Adresa nebo port serveru SMTP nejsou platné."};

    Transfer transfer(url.toString(QUrl::FullyEncoded), settings.network);
    transfer.setNumber(CURLOPT_USE_SSL, settings.ssl ? CURLUSESSL_ALL : CURLUSESSL_NONE);
    if (!settings.user.trimmed().isEmpty()) {
        transfer.setText(CURLOPT_USERNAME, settings.user.trimmed());
        transfer.setText(CURLOPT_PASSWORD, settings.password.trimmed());
    }
    transfer.setText(CURLOPT_MAIL_FROM, '<' + message.from + '>');
    transfer.setList(CURLOPT_MAIL_RCPT, {'<' + message.to + '>'});
    transfer.setNumber(CURLOPT_UPLOAD, 1);
    const Result<> sent = transfer.run(message.bytes());
    if (sent)
        return sent;
    // An SMTP reply from 400 up is a refusal, which settles the doubt: an uncertain failure with
    // 550 becomes certain, one with 354 stays uncertain.
    const bool uncertain = sent.failure().uncertain && transfer.status() < 400;
    return Failure{sent.error() + (uncertain ? "\nNení známo, zda server zprávu přijal." : ""), uncertain};
}

Result<> saveDraft(const MimeMessage& message) {
    // Eight hex digits of a fresh UUID keep apart two drafts to one recipient within the same
    // second. The recipient is cut to 100 characters to bound the length of the name.
    const QString name = QDateTime::currentDateTime().toString("yyyy-MM-dd HH.mm.ss ") + message.to.left(100) + ' ' +
                         QUuid::createUuid().toString(QUuid::Id128).left(8) + ".eml";
    // The header makes a mail program open the file for sending rather than for reading.
    return storeFile(joinPath(draftFolder(), safeFileName(name)), "X-Unsent: 1\r\n" + message.bytes());
}

Result<> handToSendmail(const MailSettings& settings, const MimeMessage& message) {
    const QStringList sender = message.from.isEmpty() ? QStringList() : QStringList{"-f", message.from};
    QProcess sendmail;
    // -i keeps a line with a single dot from ending the message, and -- keeps an address that
    // begins with a dash from being read as an option.
    sendmail.start(settings.sendmail, QStringList{"-i"} + sender + QStringList{"--", message.to});
    if (!sendmail.waitForStarted())
        return Failure{"Program sendmail nelze spustit."};
    sendmail.write(message.bytes().replace("\r\n", "\n"));
    // The end of input tells sendmail that the message is complete; without it the program would
    // wait for more.
    sendmail.closeWriteChannel();

    const QDeadlineTimer deadline(settings.network.timeout);
    // Waits in steps of 30 ms so that windows are repainted in between; user input is held back,
    // or a click could start something else in the middle. The state is tested first because
    // waitForFinished also returns false for a process that has already ended.
    while (sendmail.state() != QProcess::NotRunning && !sendmail.waitForFinished(30)) {
        if (deadline.hasExpired()) {
            // sendmail may have accepted the message already, hence the uncertain failure. The
            // wait after the kill lets the process end before its QProcess is destroyed.
            sendmail.kill();
            sendmail.waitForFinished();
            return Failure{"Program sendmail neodpověděl v časovém limitu.", true};
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The exit code counts only after a normal exit, so a crash is a failure whatever the code.
    if (sendmail.exitStatus() == QProcess::NormalExit && sendmail.exitCode() == 0)
        return Done{};
    const QString complaint = QString::fromLocal8Bit(sendmail.readAllStandardError()).simplified().left(300);
    return Failure{
        joinFilled({QString("Program sendmail zprávu odmítl (kód %1).").arg(sendmail.exitCode()), complaint})};
}

Result<> handOver(const MailSettings& settings, const Mail& mail, const std::vector<Document>& attachments) {
    // A blank sender passes as an empty text, while a filled one has to parse. When both addresses
    // are bad, the sender's failure is the one returned.
    const Result<QString> from = settings.sender.trimmed().isEmpty() ? QString() : mailboxOf(settings.sender);
    const Result<QString> to = mailboxOf(mail.recipient);
    if (!from || !to)
        return (from ? to : from).failure();
    const MimeMessage message{*from, *to, mail.subject, mail.body, attachments};
    if (settings.way == MailWay::direct)
        return sendOverSmtp(settings, message);
    return settings.way == MailWay::outlookDraft ? saveDraft(message) : handToSendmail(settings, message);
}

} // namespace

MailWay mailWay(const QString& bbcem_jak, const QString& out_jak) {
    // Anything but "Outlook", even an empty setting, means direct; the second setting matters only
    // after that.
    if (bbcem_jak.trimmed() != "Outlook")
        return MailWay::direct;
    return out_jak.trimmed() == "uložit" ? MailWay::outlookDraft : MailWay::outlookSend;
}

QString draftFolder() {
    return userFolder("drafts");
}

QString findSendmail() {
    // The system folders are searched as well because a user's PATH often lacks them.
    const QString onPath = QStandardPaths::findExecutable("sendmail");
    return onPath.isEmpty() ? QStandardPaths::findExecutable("sendmail", {"/usr/sbin", "/usr/lib"}) : onPath;
}

QString senderProblem(const MailSettings& settings) {
    const bool missing = settings.sender.trimmed().isEmpty();
    return missing ? "odesílající e-mailová adresa musí být vyplněna (v nabídce Správa-Konfigurace)" : "";
}

QString serverProblem(const MailSettings& settings) {
    const bool missing = settings.way == MailWay::direct && settings.server.trimmed().isEmpty();
    return missing ? "server SMTP musí být vyplněn (v nabídce Správa-Konfigurace)" : "";
}

QString recipientProblem(const QString& recipient) {
    return recipient.trimmed().isEmpty() ? "e-mailová adresa příjemce zprávy musí být vyplněna" : "";
}

QStringList missingAttachments(const QStringList& paths) {
    QStringList missing = filledPaths(paths);
    // A folder counts as missing too, as isFile holds only for files.
    missing.removeIf([](const QString& path) { return QFileInfo(path).isFile(); });
    return missing;
}

QString em_ano(const MailSettings& settings, const Mail& mail) {
    QStringList paragraphs{
        joinFilled({senderProblem(settings), serverProblem(settings), recipientProblem(mail.recipient)}, "\n")};
    for (const QString& path : missingAttachments(mail.attachments))
        paragraphs << "soubor, který má být přiložen, není dostupný" << path;
    return joinFilled(paragraphs, "\n\n");
}

Result<> startMailing(const MailSettings& settings) {
    // Only outlookSend runs an outside program, so an empty path does not matter to the other
    // ways.
    if (settings.way == MailWay::outlookSend && settings.sendmail.isEmpty())
        return explained(notHandedToOutlook, {"Outlook není správně nainstalován"});
    return Done{};
}

Result<> SendMail(const MailSettings& settings, const Mail& mail) {
    if (const Result<> started = startMailing(settings); !started)
        return started;
    const bool direct = settings.way == MailWay::direct;
    const auto attachments = loadAttachments(mail.attachments);
    if (!attachments)
        return explained(direct ? "Nepodařilo se přiložit písemnosti - zpráva není odeslána" : notHandedToOutlook,
                         attachments.failure());
    if (const Result<> handed = handOver(settings, mail, *attachments); !handed)
        return explained(direct ? "Nepodařilo se odeslat zprávu" : notHandedToOutlook, handed.failure());
    return Done{};
}

QString mailConfirmation(MailWay way) {
    return way == MailWay::direct ? "Zpráva byla odeslána " : "Zpráva byla předána do aplikace Outlook";
}

QString batchSummary(MailWay way, int handedOver, int addresseesReached, int addresseesChosen) {
    const char* caption = way == MailWay::direct ? "Počet odeslaných zpráv: " : "Počet zpráv předaných Outlooku: ";
    // With 5 mails handed over and 4 of 6 chosen addressees reached, the numbers read 5, 4 and 2.
    return caption + QString("%1\n\nPočet adresátů: %2\n\nPočet neobeslaných adresátů: %3")
                         .arg(handedOver)
                         .arg(addresseesReached)
                         .arg(addresseesChosen - addresseesReached);
}

} // namespace merkana
