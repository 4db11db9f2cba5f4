#pragma once

#include "store/database.h"

// The filing room's queue of messages to send. An item's state and its row there change together.

namespace merkana::post {

/// Queues a saved item that stillUnsent() has let through, and returns it in state 0.
Row handOver(Database& db, Row item);

enum class TakingBack { done, beingSent, changedElsewhere };

/// Makes a queued item a draft again, and saves its pending changes with that.
TakingBack takeBack(Database& db, Row item);

} // namespace merkana::post
