/*
 * Sets up a fresh office for a test and logs users in at its stations. Each station goes through
 * start(), which looks the login name up in that station's own database, so the user must be
 * stored there first. addUser() fills three tables, and logInAs() passes the row it returns to the
 * office's first station.
 */
#include "support/test_office.h"

#include "data/new_database.h"
#include "data/rights.h"
#include "station/counters.h"

namespace merkana {

namespace {

void start(Station& station, const QString& loginName) {
    station.db.setPatience(Database::Wait(20));
    station.bbc_nap();
    station.logIn(station.db.from(bb_uzi).where(bbu_pjmeno == loginName).first().value());
}

} // namespace

TestOffice::TestOffice(EngineKind engine) : folder(engine) {
    start(station, "spravce");
}

Row TestOffice::addUser(const QString& shortName, const FieldList& rights) {
    Row user = newUser(NewID(db, bb_uzi));
    user = db.save(user.set(bbu_zjmeno, shortName).set(bbu_pjmeno, shortName).set(bbu_prijm, shortName));
    Row role = newRow(db, bu_role).value();
    for (const AnyField& right : rights)
        role.setValue(right, right.type() == FieldType::flag ? Value(true) : Value(2));
    db.save(role.set(bur_nazev, "Role " + shortName));
    // The link is saved last because it needs the ids of both the user and the role.
    db.save(newRow(db, r_ur).value().set(rur_idbbu, user.id()).set(rur_idbur, role.id()));
    return user;
}

Row TestOffice::logInAs(const QString& shortName, const FieldList& rights) {
    const Row user = addUser(shortName, rights);
    station.logIn(user);
    return user;
}

std::unique_ptr<Station> TestOffice::anotherStation(const QString& loginName) {
    auto other = std::make_unique<Station>(folder, clock);
    start(*other, loginName);
    return other;
}

} // namespace merkana
