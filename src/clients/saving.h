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

} // namespace merkana::clients
