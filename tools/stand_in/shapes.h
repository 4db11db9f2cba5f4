#pragma once

#include "gateway/xml.h"
#include "stand_in/world.h"

// The shapes of the service's elements. A shape lists an element's children in their order: "name?" may be absent,
// "name*" repeats, and "name~" must be present but may be nil.

namespace merkana::stand_in {

extern const QString ownerShape;
extern const QString outgoingEnvelopeShape;

/// What is wrong with an element of a request or anything in it; empty when nothing is.
QString shapeProblem(const XmlElement& element, const QString& shape);

/// The children of that shape, with the given values.
std::vector<XmlElement> elementsOf(const QString& shape, const Fields& values);

/// The children that have a value.
Fields fieldsOf(const XmlElement& element);

} // namespace merkana::stand_in
