/*
 * Turns the station's configuration into mail settings and sends mail by them. sendOfficeMail()
 * has the mail checked before it is handed over. mailLogToSupport() does without that check, fills
 * in a missing sender or server itself, and answers with a text for the user in every case instead
 * of a Result.
 */
#include "gateway/office_mail.h"

#include "station/station.h"

#include <QFile>

namespace merkana {

MailSettings mailSettings(const Station& station) {
    const Configuration& config = station.config;
    // The member `sendmail` is not named here, so its default applies and findSendmail() runs on
    // each call.
    return {.way = mailWay(config.bbcem_jak, config.out_jak),
            .sender = config.bbcem_od,
            .server = config.bbcim_ser,
            .user = config.bbcim_uzi,
            .password = config.bbcim_pas,
            .port = config.bbcim_po,
            .ssl = config.bbcim_ssl,
            .network = networkOf(station.folder)};
}

Result<> sendOfficeMail(const Station& station, const Mail& mail) {
    // Read once, so that the check and the sending go by the same settings.
    const MailSettings settings = mailSettings(station);
    if (const QString problems = em_ano(settings, mail); !problems.isEmpty())
        return Failure{problems};
    return SendMail(settings, mail);
}

QString mailLogToSupport(const Station& station, const QString& message) {
    const QString support = station.folder.setting("maker/support");
    if (support.isEmpty())
        return "Nepodařilo se odeslat zprávu\n\nV souboru merkana.ini není uvedena adresa podpory (maker/support).";

    MailSettings settings = mailSettings(station);
    if (!startMailing(settings))
        return "Outlook není správně nainstalován";
    // An office that has no sender set up can still report an error: the support address then
    // stands as both sender and recipient.
    if (settings.sender.isEmpty())
        settings.sender = support;
    if (settings.server.isEmpty()) {
        // The office's login is not for another server's eyes.
        settings.server = station.folder.setting("maker/mail_server");
        settings.user.clear();
        settings.password.clear();
    }

    const QString log = station.folder.errorLog();
    // A missing log becomes an empty path, which is passed over as an attachment, so the message
    // goes out without it.
    const Result<> sent = SendMail(settings, {.recipient = support,
                                              .subject = QString("Merkana (v.%1)-zpráva").arg(mer_verze),
                                              .body = message.trimmed(),
                                              .attachments = {QFile::exists(log) ? log : ""}});
    return sent ? mailConfirmation(settings.way).trimmed() : sent.error();
}

} // namespace merkana
