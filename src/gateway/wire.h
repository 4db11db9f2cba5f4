#pragma once

#include "gateway/answer.h"
#include "gateway/records.h"

// Our records as the service's elements, and back. The order of elements is fixed by its schemas.

namespace merkana {

bool readFlag(const QString& text);

/// Local and to the second; empty when the element holds no time.
QDateTime readTime(const XmlElement& element);

/// Reads a record of a list, or anything that wraps an envelope in `dmDm`.
DataMessage readMessage(const XmlElement& message);

/// The documents of a downloaded message, the main one first. Nothing when any of them is damaged.
std::optional<std::vector<Document>> readDocuments(const ServiceAnswer& answer);

BoxOwner readOwner(const XmlElement& owner);

XmlElement searchRequest(const BoxOwner& pattern);
XmlElement listRequest(const QString& operation, const QString& unitElement, QDate from, QDate to, int offset,
                       int limit);

/// Fails for an envelope that the service's schema would reject.
Result<XmlElement> createMessageRequest(const DataMessage& envelope, const std::vector<Document>& documents);

} // namespace merkana
