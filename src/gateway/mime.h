#pragma once

#include "gateway/records.h"
#include "gateway/result.h"

// An e-mail as the bytes that go to a server, to sendmail or into a draft.

namespace merkana {

/// The bare ASCII address in "jana@example.cz" or "Jana <jana@example.cz>". Fails unless that is exactly one mailbox.
Result<QString> mailboxOf(const QString& address);

struct MimeMessage {
    QString from; ///< a result of mailboxOf(), or empty
    QString to;   ///< a result of mailboxOf()
    QString subject;
    QString body;
    std::vector<Document> attachments;

    /// UTF-8 in seven bits, with CR LF. No line break of a subject or a file name reaches a header.
    QByteArray bytes() const;
};

} // namespace merkana
