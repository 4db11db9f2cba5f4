#pragma once

#include "support/window_test.h"

namespace merkana {

/// Gives the office a document store and numbered post, and its administrator a scan folder that is emptied by filing.
void equipForPost(Station& station);

/// The scans of one letter by their names, the main document first. Each has a content of its own.
using Scans = std::map<QString, QByteArray>;
Scans letterScans();

void putIntoScanFolder(const Station& station, const Scans& scans);
Scans inScanFolder(const Station& station);

/// What the files hold at which the stored item and its attachments point.
Scans filedWith(Database& db, const Row& item);

/// A person who is ready to be saved.
Row newPerson(Station& station, const QString& surname);

} // namespace merkana
