/*
 * Enters a starting program in bb_pers and takes it out again when its Registration is destroyed.
 * Clearing, numbering and locking happen in one transaction under the counter lock BBP, so two
 * programs starting together cannot get the same order number. Clearing and listing share one test
 * of what is alive.
 */
#include "station/instances.h"

#include "base/error.h"
#include "data/shell.h"
#include "station/counters.h"

namespace merkana {

namespace {

Filter isAlive(Database& db) {
    return oneOf(bb_pers.key(), db.lockedHere(bb_pers)) || oneOf(bb_pers.key(), db.lockedElsewhere(bb_pers));
}

void forgetTheDead(Database& db) {
    db.from(bb_pers).where(!isAlive(db)).remove();
    if (db.lockedHere(bb_pers).empty() && db.lockedElsewhere(bb_pers).empty())
        db.purge(bb_pers);
}

// Goes one above the highest number in use and leaves gaps unfilled: beside 1 and 3 the next is 4.
int nextOrder(Database& db, const QString& shortName) {
    const auto last = db.from(bb_pers).where(bbp_u_zjm == shortName).orderBy(bbp_por).last();
    return last ? (*last)[bbp_por] + 1 : 1;
}

} // namespace

Registration::Registration(Database& db, Row row, Lock signOfLife)
    : db_(db), row_(std::move(row)), signOfLife_(std::move(signOfLife)) {}

// An exception leaving a destructor would end the program, so the error stops here. The lock is a
// member and is released only after this body, so the row is still locked while it is removed.
Registration::~Registration() {
    try {
        db_.remove(row_);
    } catch (const Error&) {
        // The next registration removes it.
    }
}

int Registration::bbppor() const {
    return row_[bbp_por];
}

std::unique_ptr<Registration> mer_ahoj(Database& db, const QString& shortName) {
    const auto turn = JELOK(db, "BBP");
    if (!turn)
        return nullptr;
    // The dead go first so that their numbers do not count: beside a live 1 and a dead 2, the new
    // entry gets 2.
    auto [row, signOfLife] = db.transaction([&] {
        forgetTheDead(db);
        Row entry(bb_pers);
        entry.set(bbp_cprih, db.clock().now()).set(bbp_u_zjm, shortName).set(bbp_por, nextOrder(db, shortName));
        entry = db.save(entry);
        return std::pair(entry, db.lock(bb_pers, entry.id())); // locked before anybody can see it
    });
    return std::make_unique<Registration>(db, std::move(row), std::move(signOfLife));
}

Rows liveInstances(Database& db) {
    return db.from(bb_pers).where(isAlive(db)).all();
}

} // namespace merkana
