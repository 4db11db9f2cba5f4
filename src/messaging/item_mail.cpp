/*
 * Mails the files of an item of post to its client and prepares the row for the log.
 * informClient() collects the paths with merem_fip(), sends, and only then logs with ODES_NOV(),
 * so a mail that failed leaves no row. The same Enclosures value picks the files and sets the
 * flags in the log, which keeps the two in step.
 */
#include "messaging/item_mail.h"

#include "base/text.h"
#include "data/messaging.h"
#include "gateway/message_files.h"
#include "gateway/office_mail.h"
#include "messaging/log.h"
#include "station/station.h"

#include <QFileInfo>

namespace merkana::messaging {

namespace {

constexpr int mostAttachments = 99;

/// A sent message's file lies in the store itself, unless it was downloaded into a folder like a received one.
QString signedFile(const QString& store, const MailedItem& item, SignedFile kind) {
    const QString messageId = item.messageId.trimmed();
    const QString inStore = signedFilePath(store, messageId, kind);
    const QString inOwnFolder = signedFilePath(messageFolder(store, messageId), messageId, kind);
    // A sent item uses its own folder only if the file is there and not in the store; if it is in
    // neither, the store path is returned. A received item gets the folder path in any case, so
    // the result need not exist.
    return item.isSent() && (QFileInfo::exists(inStore) || !QFileInfo::exists(inOwnFolder)) ? inStore : inOwnFolder;
}

} // namespace

Wording templateOf(Database& db, const QString& type) {
    // A missing template becomes a blank row, so the fields below can be read without a test.
    const Row found = db.from(bb_texty).where(bbt_typ == type).first().value_or(Row(bb_texty));
    return {found[bbt_subj].trimmed(), found[bbt_text]};
}

QStringList merem_fip(const QString& store, const MailedItem& item, Enclosures wanted) {
    QStringList paths;
    if (item.isDataMessage && wanted.signedMessage)
        paths << signedFile(store, item, SignedFile::message);
    if (item.isDataMessage && wanted.receipt)
        paths << signedFile(store, item, SignedFile::receipt);
    for (const QString& document : item.documents)
        if (wanted.documents && !document.trimmed().isEmpty())
            paths << document.trimmed();
    // Surplus paths fall off the end, which is why the signed files go first: two of them and 100
    // documents make 102 paths, and the last 3 documents are dropped.
    return paths.mid(0, mostAttachments);
}

Row logEntry(const MailedItem& item, const QString& type, Enclosures wanted) {
    Row entry(bb_odes);
    entry.set(bbo_typz, type).set(bbo_aliid, recordKey(item.alias, item.id)).set(bbo_dm_id, item.messageId.trimmed());
    entry.set(bbo_p_dm, item.isDataMessage && wanted.signedMessage);
    return entry.set(bbo_p_dor, item.isDataMessage && wanted.receipt).set(bbo_p_pis, wanted.documents);
}

QString clientInfoType(const MailedItem& item) {
    return item.isSent() ? type::sentClientInfo : type::receivedClientInfo;
}

QString informClient(Station& station, const MailedItem& item, const QString& address, const Wording& wording,
                     Enclosures wanted) {
    const Mail mail{address.trimmed(), wording.subject, wording.text, merem_fip(station.config.bbcdsulo, item, wanted)};
    if (const Result<> sent = sendOfficeMail(station, mail); !sent)
        return sent.error();
    Row entry = logEntry(item, clientInfoType(item), wanted);
    // The mail has gone by now, so the text of a failed log entry is added to the confirmation
    // instead of replacing it.
    const Result<> logged = ODES_NOV(station, entry.set(bbo_typadr, "kli").set(bbo_nazev, item.clientName), mail);
    return joinFilled({mailConfirmation(mailSettings(station).way), logged.error()}, "\n");
}

} // namespace merkana::messaging
