/*
 * Counts the logged e-mails, the tasks and the recipients that belong to an item, and prepares the
 * closing reminder and the data for an e-mail about it. For the e-mail counts a sent item is
 * matched by its key, a received one also by its origin and message id. reminderOf works on counts
 * already made and runs no query.
 */
#include "post/notices.h"

#include "data/tasks.h"
#include "databox/recipients.h"
#include "messaging/log.h"

namespace merkana::post {

using messaging::about;
using messaging::countSent;
namespace type = messaging::type;

namespace {

void countReceived(Database& db, const Row& item, Notices& notices) {
    const QString origin = item[bbi_pd_ai];
    const bool isDownloaded = goesByDataBox(item) && origin.startsWith("bpi");
    const Filter mails = about({keyOf(item), origin}, item[bbi_dm_id]);
    notices.notifications = countSent(db, mails, type::receivedNotification);
    notices.clientMails = countSent(db, mails, type::receivedClientInfo);
    // Invitations are looked up by message id for a downloaded message, and by the item's origin
    // otherwise; the item's own key plays no part.
    notices.invitations = countSent(db, isDownloaded ? about({}, item[bbi_dm_id]) : about({origin}), type::invitation);
    const Query tasks = db.from(bb_dip).where(bbw_aliid == keyOf(item));
    notices.tasks = tasks.count();
    notices.tasksDone = tasks.where(bbw_prov == true).count();
}

} // namespace

Notices countNotices(Database& db, const Row& item) {
    const Twin& twin = twinOf(item);
    Notices notices;
    // Without a box of ours the count stays 0, which also keeps reminderOf silent.
    if (const QString box = item[twin.ours.box]; !box.isEmpty())
        notices.recipients = databox::countRecipientsInUse(db, box);
    if (twin.isSent()) {
        notices.notifications = countSent(db, mailsAbout(item), type::sentNotification);
        notices.clientMails = countSent(db, mailsAbout(item), type::sentClientInfo);
    } else {
        countReceived(db, item, notices);
    }
    return notices;
}

Filter mailsAbout(const Row& item) {
    if (twinOf(item).isSent())
        return about({keyOf(item)});
    return goesByDataBox(item) ? about({keyOf(item)}, item[bbi_dm_id]) : about({keyOf(item), item[bbi_pd_ai]});
}

QString reminderOf(const Notices& notices, const Row& item) {
    // A data message without a message id has not gone out yet, so missing notifications are no
    // news.
    const bool isStillToGo = twinOf(item).isSent() && goesByDataBox(item) && item[bby_dm_id].isEmpty();
    if (isStillToGo || notices.recipients == 0 || notices.notifications > 0)
        return {};
    // The 0 can be fixed text, since this point is reached only when no notification was counted.
    return QString("Nejsou odeslané notifikace\n\nnastaveno %1\nodesláno  0").arg(notices.recipients);
}

MailedItem mailedItem(const Dossier& dossier) {
    const Row& item = dossier.item;
    const Twin& twin = twinOf(item);
    // The item's own document leads, and the attachments follow in the dossier's order.
    QStringList documents{item[twin.jmsoub]};
    for (const Row& attachment : dossier.attachments.rows())
        documents << attachment[bps_nazev];
    return {.alias = twin.table.alias().toLower(),
            .id = item.id(),
            .isDataMessage = goesByDataBox(item) && !item[twin.dm_id].isEmpty(),
            .messageId = item[twin.dm_id],
            .client = item[twin.kliid],
            .clientName = item[twin.klinaz],
            .documents = documents};
}

} // namespace merkana::post
