#pragma once

#include "store/database.h"

namespace merkana {

/// A step of deleting a client, another subject, a contact or a user: deletes the notification recipients of the
/// record's own data box, and the record as a recipient for other boxes.
void deleteNotificationLinksOf(Database& db, const Row& record);

} // namespace merkana
