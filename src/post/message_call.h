#pragma once

#include "gateway/data_box_client.h"
#include "station/station.h"

namespace merkana::post {

/// What an operation on a data message works with. Its caller holds the item's lock.
struct MessageCall {
    Station& station;
    const DataBoxClient& client; ///< logged in to our box of the item
    Row& item;
    std::function<void(const QString& line)> progress;
};

/// An operation that changes the item, leaves storing it to its caller, and returns what the user is to be told.
using MessageAction = QString (*)(const MessageCall&);

} // namespace merkana::post
