#pragma once

#include "store/database.h"

// Which rows a client's tax table (bb_plat) holds, and how they are made.

namespace merkana::tax {

/// A tax year that starts on 1 January and lasts twelve months. Any other is a business year.
bool isCalendarYear(QDate first, int months);

/// The rows of bb_dkal that this row of bb_fyz gets into his tax table, in the order of their dates.
Rows calendarOf(Database& db, const Row& client);

/// The client's row for a due date of the calendar, not stored yet.
Row tableRow(Id id, Id client, const Row& calendarRow);

enum class Correction { corrective, supplementary };

/// Whether the row is corrective or supplementary. Only such a row may be deleted on its own.
bool isCorrection(const Row& row);

/// Only a regular return, or the payment that goes with a yearly one, can be corrected.
bool mayBeCorrected(const Row& row);

/// The correction of a row, not stored yet.
Row correctionOf(Id id, const Row& row, Correction kind);

} // namespace merkana::tax
