#pragma once

#include "forms/catalogue/messaging.h"
#include "gateway/mail.h"

// What all e-mails about an item of post share, and the one that informs its client.

namespace merkana {
class Database;
class Station;
} // namespace merkana

namespace merkana::messaging {

struct Wording {
    QString subject;
    QString text;
};

/// The template of a type of message; empty when there is none.
Wording templateOf(Database& db, const QString& type);

/// Which of an item's files go with a mail.
struct Enclosures {
    bool signedMessage = false;
    bool receipt = false;
    bool documents = false;
};

/// The paths of those files, at most 99. Only a data message has the signed ones.
QStringList merem_fip(const QString& store, const MailedItem& item, Enclosures wanted);

/// The row for ODES_NOV() of a mail about the item, still without its addressee.
Row logEntry(const MailedItem& item, const QString& type, Enclosures wanted);

QString clientInfoType(const MailedItem& item);

/// Checks, sends and logs the mail, and returns what to tell the user.
QString informClient(Station& station, const MailedItem& item, const QString& address, const Wording& wording,
                     Enclosures wanted);

} // namespace merkana::messaging
