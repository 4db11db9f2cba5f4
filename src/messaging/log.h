#pragma once

#include "gateway/mail.h"
#include "store/query.h"

// The log of sent messages, bb_odes: how a row is written, and how a record finds its rows.

namespace merkana {
class Station;
}

namespace merkana::messaging {

/// Types of message (bbo_typz).
namespace type {
inline constexpr char invitation[] = "pd-echo";
inline constexpr char receivedNotification[] = "pi-notif";
inline constexpr char sentNotification[] = "py-notif";
inline constexpr char receivedClientInfo[] = "pi-klient";
inline constexpr char sentClientInfo[] = "py-klient";
} // namespace type

/// How the log names a record (bbo_aliid): `recordKey("bby", id)`.
QString recordKey(const QString& alias, Id id);

/// The messages about any of these records, or about the data message. An empty key or id matches nothing.
Filter about(const QStringList& recordKeys, const QString& messageId = {});

/// The count that a card shows: the messages of one type, whoever sent them.
int countSent(Database& db, const Filter& about, const QString& type);

/// Those of the messages that the user may see.
Rows visibleMessages(Station& station, const Filter& about);

/// Logs a mail that has gone. `entry` is a new row of bb_odes with the addressee, the type and what the mail is about.
/// A failure is the text that tells the user that the mail did go.
Result<> ODES_NOV(Station& station, Row entry, const Mail& mail);

} // namespace merkana::messaging
