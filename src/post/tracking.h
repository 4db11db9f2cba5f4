#pragma once

#include "post/message_call.h"

// Following a data message at the service: its state, and the documents that prove what became of it. A failure of the
// service is kept in the item's `stav` until the next success.

namespace merkana::post {

// Of a received message

QString fetchReceivedState(const MessageCall& call);
QString downloadDocuments(const MessageCall& call);
QString downloadSignedReceived(const MessageCall& call);
QString downloadReceivedReceipt(const MessageCall& call);

/// Whether the service still has the content of a message in this state.
bool isDownloadable(int state);

// Of a sent message

QString fetchSentState(const MessageCall& call);
QString downloadSignedSent(const MessageCall& call);
QString downloadDeliveryDocument(const MessageCall& call);

/// All three at once, shortly after the message has gone.
QString followUpSending(const MessageCall& call);

/// The document that proves delivery, or its failure, in this state.
std::optional<SignedFile> deliveryDocumentOf(int state);

/// The letter that stands in `dm_ul` once the document is stored.
QChar letterOf(SignedFile kind);

/// Stores what an operation has changed in the item, without stamps.
Row storeTracked(Database& db, Row item);

} // namespace merkana::post
