#pragma once

#include "station/station.h"

// What the main window's task timer does at start and on each new day.

namespace merkana::shell {

/// Moves every client whose tax year (daňový rok) has ended on by one period. One who is locked waits for the next run.
void GenDanrok(Database& db, QDate today);

/// What waits for the user in the filing room; empty when nothing does.
QString JsouDM(Station& station);

} // namespace merkana::shell
