#pragma once

#include "post/twin.h"
#include "station/station.h"

// What the lists of post single out, and their bulk delete.

namespace merkana::post {

/// An open item whose deadline is today or at most so many days ahead.
bool isDeadlineNear(const Row& item, QDate today, int days);

/// Received messages that may still be answered at their sender's cost, unless their time has run out.
Filter initiatingMessages();

/// Stores the expired type of those listed initiating messages whose time has run out.
void expireInitiatingMessages(Station& station, const Query& listed);

/// Sent messages that failed or carry an error.
Filter problemMessages();
bool isProblemMessage(const Row& sent);

/// Sent messages whose signed copy or receipt is still to be fetched.
Filter incompleteMessages();

/// What an item's age goes by: the time of delivery, or the date made.
const AnyField& ageField(const Twin& twin);
QDate dayOfAge(const Row& item);

/// Deletes the listed items that are older than this one and that the user may delete, all or none, without stamps.
/// Items of unknown age stay, and so do messages that wait in the filing room.
void deleteOlder(Station& station, const Query& listed, const Row& limit);

} // namespace merkana::post
