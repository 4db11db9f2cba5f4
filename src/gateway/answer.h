#pragma once

#include "gateway/result.h"
#include "gateway/xml.h"

namespace merkana {

/// The service's well-formed answer to an operation, whatever its status says.
struct ServiceAnswer {
    XmlElement content;
    QMap<QString, QByteArray> attachments; ///< the parts of an MTOM answer, by content id

    QString statusCode() const;
    bool succeeded() const { return statusCode() == "0000"; }

    /// The status as the reason of a failure.
    Failure refusal() const;

    /// The bytes of an element that holds base64 or points to an attachment. Nothing when they are missing or damaged.
    std::optional<QByteArray> bytesOf(const XmlElement& element) const;
};

/// What is said of an answer that lacks what it should hold.
Failure unreadableAnswer();

/// Reads the HTTP response to an operation. A failure is certain only where the response proves that nothing was done.
Result<ServiceAnswer> readAnswer(const QString& operation, long httpStatus, const QByteArray& contentType,
                                 const QByteArray& body);

} // namespace merkana
