#pragma once

#include "gateway/xml.h"
#include "stand_in/world.h"

// What the service does with a request of a logged-in box.

namespace merkana::stand_in {

struct Reply {
    std::vector<XmlElement> content;
    QString code = "0000";
    QString text = "Provedeno úspěšně.";
};

struct Call {
    World& world;
    Box& caller;
    const XmlElement& request;
};

struct Operation {
    const char* endpoint;
    const char* name;
    QString shape; ///< of its request
    Reply (*perform)(const Call&);
};

/// Nothing when that endpoint has no such operation.
const Operation* findOperation(const QString& endpoint, const QString& name);

/// Puts a message into a state, with the times that belong to it.
void moveTo(Message& message, int state);

} // namespace merkana::stand_in
