/*
 * Sends the notice about one box message to its recipients. notify first makes sure that mailing
 * can start at all, then goes through the recipients in use one by one: it builds each mail with
 * his own enclosures, has it checked and sent, and logs it. Errors are gathered as lines, and a
 * summary of the batch closes the text.
 */
#include "databox/notifications.h"

#include "base/text.h"
#include "data/databox.h"
#include "data/messaging.h"
#include "gateway/office_mail.h"
#include "messaging/log.h"
#include "station/station.h"

namespace merkana::databox {

namespace {

// The address and the attachments are both checked before sending, so one answer names all their
// problems and no mail leaves without a file it should carry.
Result<> sendChecked(const MailSettings& settings, const QString& name, const Mail& mail) {
    QStringList problems;
    if (const QString problem = recipientProblem(mail.recipient); !problem.isEmpty())
        problems << name + " - " + problem + '\n';
    for (const QString& path : missingAttachments(mail.attachments))
        problems << "soubor, který má být přiložen, není dostupný\n" + path + '\n';
    return problems.isEmpty() ? SendMail(settings, mail) : Failure{problems.join('\n')};
}

// Mailing is started only when the settings have no gap, as a side effect of this check. An empty
// text means that sending may begin.
QString obstacle(const MailSettings& settings) {
    const QString missing = joinFilled({senderProblem(settings), serverProblem(settings)}, "\n");
    return missing.isEmpty() ? startMailing(settings).error() : missing;
}

} // namespace

QString notificationType(const MailedItem& item) {
    return item.isSent() ? messaging::type::sentNotification : messaging::type::receivedNotification;
}

QString notify(Station& station, const MailedItem& item, const Rows& recipients, const messaging::Wording& wording) {
    const MailSettings settings = mailSettings(station);
    if (const QString problem = obstacle(settings); !problem.isEmpty())
        return problem;

    Rows inUse = recipients;
    std::erase_if(inUse, [](const Row& recipient) { return !recipient[brl_use]; });
    QStringList messages;
    int served = 0;
    for (const Row& recipient : inUse) {
        const QString name = recipient[brl_nazev].trimmed();
        const messaging::Enclosures wanted{recipient[brl_p_dm], recipient[brl_p_dor], recipient[brl_p_pis]};
        const Mail mail{recipient[brl_email].trimmed(), wording.subject, wording.text,
                        messaging::merem_fip(station.config.bbcdsulo, item, wanted)};
        if (const Result<> sent = sendChecked(settings, name, mail); !sent) {
            messages << sent.error();
            continue;
        }
        // Counted before logging, since the mail has gone by now. With three recipients in use and
        // only the second one failing, the summary gets 2 of 3.
        ++served;
        Row entry = messaging::logEntry(item, notificationType(item), wanted);
        entry.set(bbo_nazev, name).set(bbo_typadr, recipient[brl_voladr]);
        // A mail that cannot be logged ends the batch, or the rest would go out without a record.
        if (const Result<> logged = messaging::ODES_NOV(station, entry, mail); !logged) {
            messages << logged.error() + " Odesílání bylo ukončeno.\n";
            break;
        }
    }
    return (messages << batchSummary(settings.way, served, served, int(inUse.size()))).join('\n');
}

} // namespace merkana::databox
