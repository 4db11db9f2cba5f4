#pragma once

#include "gateway/data_box_client.h"
#include "store/row.h"

namespace merkana::post {

/// Checks that the other party's box can receive, and finds its owner. A failure is what the user is to be told.
Result<BoxOwner> ownerOfTheirBox(const DataBoxClient& client, const Row& item,
                                 const std::function<void(const QString& line)>& progress);

/// Fills those fields of the other party's address that are empty.
void completeTheirAddress(Row& item, const BoxOwner& owner);

} // namespace merkana::post
