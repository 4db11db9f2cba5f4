#pragma once

#include "post/message_call.h"

// Sending a data message. It is a legal filing, so at every moment the stored item says either the truth or that the
// outcome is not known.

namespace merkana::post {

/// Sends a saved item that stillUnsent() has let through, and stores what became of it. Afterwards the call's item is
/// as it is stored, and has a message ID exactly when all went well. Returns what the user is to be told.
QString send(const MessageCall& call);

/// Stores why a message was not sent. That an earlier attempt may have gone stays on record.
Row storeFailure(Database& db, Row item, const QString& reason);

} // namespace merkana::post
