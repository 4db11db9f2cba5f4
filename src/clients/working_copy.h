#pragma once

#include "clients/tax_year.h"
#include "store/database.h"

// The calendar of a client with a business year: the rows of bb_dkal that follow his tax year, and their dates.

namespace merkana::clients {

/// The sorts of due dates that depend on the tax year.
enum class Sort { taxReturn, advance, socialOverview, healthOverview };

/// Nothing for a date that is the same in every tax year.
std::optional<Sort> sortOf(const QString& tax, const QString& periodCode, const QString& month);
std::optional<Sort> sortOf(const Row& calendarRow);

/// A client's calendar as his card is going to store it. Its rows remember the dates with which they were read.
struct WorkingCopy {
    TaxYear stored;   ///< the client's year when the rows were read
    TaxYear year;     ///< the year for which they are dated
    bool fromGeneral; ///< they are general rows, of which he has no copies yet
    RowSet built;
    RowSet rows = built; ///< with the user's edits

    bool isEdited() const { return rows.rows() != built.rows(); }

    /// Whether it was built for the client as he now stands on the card.
    bool suits(const Row& client) const;
};

/// The date that a row of the copy had when it was read (původní datum); none for a row that the user has added.
QDate puv_datum(const Row& row);

/// Chooses (vybrat) the rows of the copy, and dates them when the client's tax year is not the stored one.
WorkingCopy fyz_k_vyb(Database& db, const Row& client);

/// The only rows that the user may duplicate or delete.
bool isQuarterlyAdvance(const Row& row);

/// Adds a twin of the row, without its note. The id that is returned holds only within these rows.
Id duplicate(RowSet& rows, const Row& row);

Rows inDateOrder(Rows calendar);

} // namespace merkana::clients
