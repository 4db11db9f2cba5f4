#pragma once

#include "messaging/item_mail.h"

namespace merkana::databox {

QString notificationType(const MailedItem& item);

/// Mails each of these rows of bb_rlinks that is in use, with the files that he is set to get, and logs what went.
/// One recipient's failure does not keep the mail from the others. Returns what to tell the user.
QString notify(Station& station, const MailedItem& item, const Rows& recipients, const messaging::Wording& wording);

} // namespace merkana::databox
