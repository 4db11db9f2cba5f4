/*
 * Removes both kinds of link in one query, by a joined text or by two separate fields.
 */
#include "data/notification_links.h"

#include "data/databox.h"

namespace merkana {

void deleteNotificationLinksOf(Database& db, const Row& record) {
    // Links hold the alias in small letters, while tables declare it in capitals.
    const QString alias = record.table().alias().toLower();
    db.from(bb_rlinks)
        .where(brl_safid == alias + record.id().text() || (brl_ali == alias && brl_aliid == record.id()))
        .remove(Stamping::no);
}

} // namespace merkana
