/*
 * Writes the log of sent mails and finds its rows again. ODES_NOV() completes and saves a row,
 * while countSent() and visibleMessages() narrow a filter that about() builds from record keys and
 * a message ID. Keys have to come from recordKey() on both sides, or a record will not find its
 * rows.
 */
#include "messaging/log.h"

#include "base/error.h"
#include "data/messaging.h"
#include "station/counters.h"
#include "station/station.h"

namespace merkana::messaging {

QString recordKey(const QString& alias, Id id) {
    // Lower case gives the same key however the caller spells the alias.
    return alias.toLower() + id.text();
}

Filter about(const QStringList& recordKeys, const QString& messageId) {
    std::vector<QString> keys;
    for (const QString& key : recordKeys)
        if (!key.trimmed().isEmpty())
            keys.push_back(key);
    // With no key left the filter matches nothing, so a message ID alone still finds its rows, and
    // no input at all does not select the whole log.
    const Filter byKey = keys.empty() ? Filter::nothing() : oneOf(bbo_aliid, keys);
    return messageId.trimmed().isEmpty() ? byKey : byKey || bbo_dm_id == messageId.trimmed();
}

int countSent(Database& db, const Filter& about, const QString& type) {
    return db.from(bb_odes).where(about && bbo_typz == type).count();
}

Rows visibleMessages(Station& station, const Filter& about) {
    // An empty Filter adds no condition; without the right, only rows logged under the user's own
    // key remain.
    const Filter whose = station.rights.all(Area::hi, Act::list) ? Filter() : bbo_prac == station.user.dik_uzizjm;
    return station.db.from(bb_odes).where(about && whose).all();
}

Result<> ODES_NOV(Station& station, Row entry, const Mail& mail) {
    entry.set(bbo_datum, station.clock.now()).set(bbo_prac, station.user.dik_uzizjm);
    entry.set(bbo_jak, station.config.bbcem_jak).set(bbo_email, mail.recipient);
    entry.set(bbo_subj, mail.subject).set(bbo_text, mail.body);
    entry.set(bbo_popil, int(mail.attachments.size()));
    // Each path ends with a line feed, the last one too.
    entry.set(bbo_napil, mail.attachments.isEmpty() ? QString() : mail.attachments.join('\n') + '\n');

    // The error dialog would only advise trying again, and the addressee would get the mail twice.
    QString reason = "v databázi chybí čítač BBO";
    try {
        // An id that tests false means there is no key to save under, and reason keeps its initial
        // text.
        if (const Id id = NewID(station.db, bb_odes)) {
            station.db.save(entry.set(bb_odes.key(), id));
            return Done{};
        }
    } catch (const Error& error) {
        reason = QString("chyba %1").arg(error.number());
    }
    return Failure{QString("Zpráva pro %1 odešla, ale nepodařilo se ji zapsat do evidence odeslaných zpráv (%2). "
                           "Neposílejte ji znovu.")
                       .arg(mail.recipient, reason)};
}

} // namespace merkana::messaging
