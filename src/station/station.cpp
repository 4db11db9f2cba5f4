/*
 * Puts one running program together: it makes sure the database exists, opens it, and ties the
 * logged-in user to the rights and the author of stamps.
 */
#include "station/station.h"

#include "base/text.h"
#include "data/new_database.h"
#include "data/schema.h"

namespace merkana {

namespace {

Location preparedLocation(const ProgramFolder& folder, const Clock& clock) {
    const Location location = locationOf(folder);
    Database::createIfMissing(location, schema, clock, [&](Database& db) { fillNewDatabase(db, folder); });
    return location;
}

} // namespace

// The order in which the header declares the members matters: folder and clock must be ready
// before preparedLocation() uses them.
Station::Station(const ProgramFolder& programFolder, const Clock& stationClock)
    : folder(programFolder), clock(stationClock), db(preparedLocation(folder, clock), clock), secrets(folder.keyFile()),
      periods(MER_MIM(today())), mer_datum(today()) {}

void Station::bbc_nap() {
    config = loadConfiguration(db, secrets);
}

void Station::logIn(const Row& userRow) {
    rights = rip_set(db, userRow.id());
    // Needed because takeFrom() leaves dik_pd_pr alone, and the previous user's value would stay.
    user = {};
    refreshUser(userRow);
}

void Station::refreshUser(const Row& userRow) {
    user.takeFrom(userRow);
    db.setAuthor({user.dik_idbbu, user.dik_uzijm});
}

bool Station::may(Area area, Act act, const QString& owner) const {
    return rights.all(area, act) || (rights.own(area, act) && trimEnd(owner) == user.dik_uzizjm);
}

} // namespace merkana
