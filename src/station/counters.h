#pragma once

#include "store/database.h"

// Record ids and reference numbers, which all stations draw from shared counters. A counter that another station keeps
// locked is ErrorCode::counterInUse. What is drawn is never handed out again, unless its transaction fails.
//
// Inside a transaction the wait for a locked counter is short and holds up the lock's holder, so draw before it begins
// where a counter is also used as a lock.

namespace merkana {

/// The next id of an alias; none when the alias has no counter.
Id NewID(Database& db, const QString& alias);
Id NewID(Database& db, const Table& table);

/// So many consecutive ids at once; none when the table has no counter.
std::vector<Id> newIds(Database& db, const Table& table, int count);

/// An empty row with a new id, not stored yet; nothing when the table has no counter.
std::optional<Row> newRow(Database& db, const Table& table);

/// Takes an alias's counter as a lock between stations; nothing when there is no such counter. Its holder can still
/// draw ids from it, and nobody else.
std::optional<Lock> JELOK(Database& db, const QString& alias);

/// The row of pb_auto for a kind and a year. A missing one is added, standing at 0.
Row yearlyCounter(Database& db, const QString& kind, int year);

/// The next reference number (číslo jednací) of a kind and a year. Year 0, which an empty date has, is the current one.
int NewCJ(Database& db, const QString& kind, int year = 0);

/// The next number of the default kind; nothing when its counter is in use.
std::optional<int> gen_cj(Database& db);

} // namespace merkana
