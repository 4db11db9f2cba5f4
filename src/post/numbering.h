#pragma once

#include "post/twin.h"
#include "station/station.h"

// Our reference numbers. Received and sent post draw from one yearly sequence.

namespace merkana::post {

/// Only the office's own post is numbered, and only when the settings say so.
bool isNumberedByOffice(const Configuration& config, const Row& item);

/// Gives the item the next number of its year, as "DK-12/2026". The number is used up even if the item is not saved.
void drawReferenceNumber(Station& station, Row& item);

} // namespace merkana::post
