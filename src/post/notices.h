#pragma once

#include "forms/catalogue/messaging.h"
#include "post/documents.h"

// The e-mails and tasks that concern an item.

namespace merkana::post {

/// The counters of a card.
struct Notices {
    int recipients = 0;    ///< who is to be notified of the post of our box
    int notifications = 0; ///< how many such e-mails have gone
    int invitations = 0;   ///< the filing room's calls to take a received item over
    int clientMails = 0;
    int tasks = 0;
    int tasksDone = 0;
};

Notices countNotices(Database& db, const Row& item);

/// The item's rows of the log of sent messages.
Filter mailsAbout(const Row& item);

/// What a card says on closing when nobody was notified; empty when there is nothing to say.
QString reminderOf(const Notices& notices, const Row& item);

MailedItem mailedItem(const Dossier& dossier);

} // namespace merkana::post
