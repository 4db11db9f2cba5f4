#pragma once

#include "station/station.h"

// A backup is a plain SQLite data folder, whichever engine the office runs on. Each text that comes back is a refusal;
// an empty one means that there is none.

namespace merkana::shell {

QString refusalForOtherLogins(Database& db);
QString refusalOfTarget(const Station& station, const QString& folder);
QString refusalOfSource(const Station& station, const QString& folder);

/// Reads the whole backup, and refuses one that is damaged or of another version.
QString refusalOfContent(const Station& station, const QString& folder);

// Both keep others from logging in meanwhile, and call `breathe` every now and then.

QString backUp(Station& station, const QString& folder, const std::function<void()>& breathe);

/// All or nothing. Afterwards the station is registered again and has the restored settings and rights.
QString restore(Station& station, const QString& folder, const std::function<void()>& breathe);

/// Whether the data have the logged-in user, which restored ones need not.
bool knowsLoggedInUser(Station& station);

} // namespace merkana::shell
