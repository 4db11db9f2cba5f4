#pragma once

#include "gateway/records.h"
#include "gateway/result.h"

// The files of a data message on our side. Message ids and file names come from outside and never leave their folder.

namespace merkana {

/// The documents that the service signs.
enum class SignedFile { message, deliveryNote, receipt, nonDeliveryReceipt };

/// "ID.zfo", "ID-dodejka.zfo", "ID-doručenka.zfo" or "ID-nedoručenka.zfo" in the given folder.
QString signedFilePath(const QString& folder, const QString& messageId, SignedFile kind);

/// The message's own folder in the document store.
QString messageFolder(const QString& store, const QString& messageId);

/// Writes the documents and gives their file names. A name that an earlier document or one of the message's signed
/// files has gets a suffix, the same one on every download.
Result<QStringList> storeDocuments(const QString& folder, const QString& messageId,
                                   const std::vector<Document>& documents);

/// The files of one outgoing message, and of no other.
class OutgoingDocuments {
public:
    /// Reads and adds a file; the first is the main document. Without a MIME type, the extension decides.
    Result<> Priloz(const QString& path, const QString& mimeType = {});

    const std::vector<Document>& all() const { return documents_; }

private:
    std::vector<Document> documents_;
    qint64 size_ = 0;
};

} // namespace merkana
