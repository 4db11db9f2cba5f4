/*
 * Builds the filters and date tests by which received and sent items are singled out, aged and
 * deleted. problemMessages and isProblemMessage state one condition twice, for the database and
 * for a loaded row, so they must change together. The functions that write only narrow the query
 * they are given.
 */
#include "post/listing.h"

#include "gateway/code_tables.h"
#include "post/stage.h"

namespace merkana::post {

bool isDeadlineNear(const Row& item, QDate today, int days) {
    const Twin& twin = twinOf(item);
    const QDate deadline = item[twin.termin];
    return !item[twin.vyriz] && deadline >= today && deadline <= today.addDays(days);
}

Filter initiatingMessages() {
    return bbi_jakode == dataBoxWay && oneOf(bbi_dm_typ, {"I", "A"});
}

void expireInitiatingMessages(Station& station, const Query& listed) {
    Database& db = station.db;
    db.transaction([&] {
        const std::vector<Id> onCards = db.lockedElsewhere(bb_pospi); // a card applies the same rule itself
        for (Row& item : listed.where(initiatingMessages() && !oneOf(id_bbi, onCards)).all()) {
            expireInitiating(item, station.today());
            // Unchanged rows are skipped, so only messages whose type really turned are written.
            if (item.isChanged())
                db.save(item, Stamping::no);
        }
    });
}

Filter problemMessages() {
    return bby_jakode == dataBoxWay && (bby_dm_st == message_state::failed || bby_stav != "");
}

bool isProblemMessage(const Row& sent) {
    return goesByDataBox(sent) && (sent[bby_dm_st] == message_state::failed || !sent[bby_stav].isEmpty());
}

Filter incompleteMessages() {
    return bby_jakode == dataBoxWay && bby_dm_ok == "" && bby_dm_st > message_state::queued;
}

const AnyField& ageField(const Twin& twin) {
    if (twin.isSent())
        return bby_datvyt;
    return bbi_dm_tdr;
}

QDate dayOfAge(const Row& item) {
    return twinOf(item).isSent() ? item[bby_datvyt] : item[bbi_dm_tdr].date();
}

void deleteOlder(Station& station, const Query& listed, const Row& limit) {
    const Twin& twin = twinOf(limit);
    const AnyField& age = ageField(twin);
    // Without the first condition an item with no date could pass as older. The limit itself
    // stays. Received items compare by time, so with a limit of 10:00 one delivered at 9:00 the
    // same day goes.
    Filter older = Filter::compare(age, Filter::Op::greater, age.emptyValue()) &&
                   Filter::compare(age, Filter::Op::less, limit.value(age));
    // Without the right to delete everything in the area, only the user's own items are left.
    if (!station.rights.all(twin.area, Act::remove))
        older = older && twin.prac == station.user.dik_uzizjm;
    if (twin.isSent())
        older = older && !waitingInQueue();
    listed.where(older).remove(Stamping::no);
}

} // namespace merkana::post
