#pragma once

#include "clients/working_copy.h"

// How a client's tax table (bb_plat) follows his calendar.

namespace merkana::clients {

struct TableChanges {
    RowSet table; ///< the stored rows, moved or removed
    Rows added;   ///< rows of the calendar that the table does not have yet

    /// Why nothing may be stored: a row is missing, or one that would go holds an amount.
    QString refusal;
};

/// Brings a stored table into line with the rows of a working copy. Each of them is matched against the table as it is
/// stored, and each row of the table is matched once, so that a row which has moved is not taken for another.
TableChanges fyz_a_ulo(const Rows& table, const WorkingCopy& copy, bool isPerson);

/// For a client who returns to the calendar year, whose own dates reach only about two years: the general rows that
/// are due more than a month after his last one of the same sort.
Rows generalRowsAfter(const TableChanges& changes, const Rows& general);

} // namespace merkana::clients
