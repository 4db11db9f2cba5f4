#pragma once

#include "store/database.h"

namespace merkana {

/// Adds the rows without which an office could not start to work, and makes the folders that its settings name.
void fillNewDatabase(Database& db, const ProgramFolder& folder);

/// A user who is not stored yet, with the defaults.
Row newUser(Id id);

} // namespace merkana
