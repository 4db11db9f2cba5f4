#pragma once

#include "station/station.h"
#include "support/scratch_folder.h"

namespace merkana {

/// A new office on Tuesday 10 March 2026 at 9:30, with a station at which `spravce` is logged in.
struct TestOffice {
    explicit TestOffice(EngineKind engine = EngineKind::sqlite);

    /// Stores a user who holds one role with the given rights: `addUser("NOV", {bur_pi_os, bur_pi_ok})`. The short name
    /// is also his login name and surname. A three-way right among them is 2, "own".
    Row addUser(const QString& shortName, const FieldList& rights = {});

    /// Logs `station` in as a new user with these rights.
    Row logInAs(const QString& shortName, const FieldList& rights = {});

    /// One more station of this office, set up as the first.
    std::unique_ptr<Station> anotherStation(const QString& loginName = "spravce");

    ScratchFolder folder;
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
    Station station{folder, clock};
    Database& db = station.db;
};

} // namespace merkana
