#pragma once

#include "clients/working_copy.h"

namespace merkana::clients {

struct SaveOutcome {
    std::optional<Row> saved; ///< none when nothing was stored
    QString message;          ///< why not, or else what became of the tax table
};

/// Stores a checked client, his own calendar and his tax table in one transaction. A new client gets his table, and
/// that of a stored one follows a change of his tax year or an edited calendar. A copy that does not suit the client is
/// passed over.
SaveOutcome saveClient(Database& db, const Row& client, const std::optional<WorkingCopy>& edited = {});

/// Rolls an ended tax year forward to the twelve months after it, without stamps. A business year that thereby becomes
/// the calendar year gets the general dates that follow its own. While another station holds the counter of their ids,
/// the client is left for the next time.
void startNextYear(Database& db, Row client);

} // namespace merkana::clients
