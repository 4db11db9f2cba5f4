/*
 * Works out how far an item has come and what may still be done with it. stageOf() reduces the way
 * of delivery, the state and the time of sending to one Stage, on which isFixed() and
 * deleteObstacle() build. The stage comes from the values before pending edits, so an unsaved
 * change cannot unlock a field. mayHaveGone() and the texts for display read the current values
 * instead.
 */
#include "post/stage.h"

#include "gateway/code_tables.h"

namespace merkana::post {

namespace {

constexpr int daysToAnswerInitiating = 91;

bool isAmong(const AnyField& field, const FieldList& fields) {
    // Fields are compared by address, so a copy would match nothing. This also lets a list name
    // fields of both tables, as those of the other table simply do not match.
    return std::ranges::any_of(fields, [&](const AnyField& other) { return &other == &field; });
}

/// What the service holds of every data message.
bool isInEnvelope(const Twin& t, const AnyField& field) {
    return isAmong(field, {t.jakode, t.ours.kind, t.ours.id, t.ours.name, t.ours.box, t.theirs.box, t.vec, t.kruce,
                           t.vlruka, t.fikce, t.z_zak, t.z_rok, t.z_par, t.z_ods, t.z_pis, t.dm_tdo, t.dm_tdr}) ||
           isAmong(field, {bby_ds_ovm, bby_prac, bby_dm_tod});
}

/// What is known as well of a message that has passed through this program.
bool isInOwnMessage(const Twin& t, const AnyField& field) {
    return isAmong(field, {t.date, t.theirs.name, t.jmsoub, t.jecj, t.jespz}) ||
           isAmong(field, {bbi_dm_tin, bby_dm_typ, bby_voladr, bby_idadr}) || isAmong(field, sentPost.ours.address()) ||
           isAmong(field, sentPost.theirs.address());
}

bool isHeldByQueue(const AnyField& field) {
    return isAmong(field, {bby_klinaz, bby_kliid, bby_cj, bby_spz, bby_termin, bby_pozn, bby_drupo, bby_kauza}) ||
           isAmong(field, sentPost.contacts());
}

} // namespace

Stage stageOf(const Row& item) {
    const Row stored = item.original();
    const Twin& twin = twinOf(item);
    const int state = stored[twin.dm_st];
    if (!goesByDataBox(stored) || state < 0)
        return Stage::open;
    if (!twin.isSent())
        return state > 0 ? Stage::delivered : Stage::open;
    if (state == message_state::queued)
        return Stage::queued;
    // A message filed by send() has this time, which is stored together with its ID.
    return stored[bby_dm_tod].isValid() ? Stage::sent : Stage::sentElsewhere;
}

bool isFixed(const Row& item, const AnyField& field) {
    const Stage stage = stageOf(item);
    const Twin& twin = twinOf(item);
    // The fixed part grows with the stage: the envelope in all but open, the own message's fields
    // unless it was sent elsewhere, and the queue's fields while queued. So t.jespz can still be
    // edited on a message sent elsewhere, but t.vec cannot.
    return stage != Stage::open &&
           (isInEnvelope(twin, field) || (stage != Stage::sentElsewhere && isInOwnMessage(twin, field)) ||
            (stage == Stage::queued && isHeldByQueue(field)));
}

bool shapesMessage(const AnyField& field) {
    // These three are in neither list above, yet envelopeOf() sends them, so changing them alters
    // the message.
    return isInEnvelope(sentPost, field) || isInOwnMessage(sentPost, field) ||
           isAmong(field, {bby_cj, bby_spz, bby_jeodd});
}

bool mayHaveGone(const Row& item) {
    // A stored message ID ends the doubt, whatever the text says.
    return twinOf(item).isSent() && item[bby_dm_id].isEmpty() && item[bby_stav].startsWith(unknownOutcome);
}

QString stateText(const Row& item) {
    if (!goesByDataBox(item))
        return {};
    const int state = item[twinOf(item).dm_st];
    return state < 0 && mayHaveGone(item) ? "výsledek odeslání není znám" : messageStateText(state);
}

QString typeText(const Row& item) {
    return goesByDataBox(item) ? messageTypeText(item[twinOf(item).dm_typ].toUpper()) : QString();
}

void expireInitiating(Row& received, QDate today) {
    // A message delivered on day 0 still counts on day 91 and expires on day 92. Without a
    // delivery date nothing changes.
    const QDate delivered = received[bbi_dm_tdo].date();
    if (!goesByDataBox(received) || !delivered.isValid() || delivered.addDays(daysToAnswerInitiating) >= today)
        return;
    // Other types stay as they are, so a second run has no effect and an answered message keeps
    // its "Y".
    if (received[bbi_dm_typ] == "I")
        received.set(bbi_dm_typ, "X");
    else if (received[bbi_dm_typ] == "A")
        received.set(bbi_dm_typ, "C");
}

void markIfComplete(Row& sent) {
    const QString stored = sent[bby_dm_ul];
    // Both letters are needed; with "S" alone bby_dm_ok stays unchanged.
    if (sent[bby_dm_st] > message_state::delivered && stored.contains('S') && stored.contains('R'))
        sent.set(bby_dm_ok, "A");
}

QString deleteObstacle(Database& db, const Row& shown) {
    const Row stored = db.get(bb_posvy, shown.id());
    // Only a different stage or a different doubt counts as changed; edits to other fields do not
    // prevent deletion.
    if (stageOf(stored) != stageOf(shown) || mayHaveGone(stored) != mayHaveGone(shown))
        return changedElsewhere;
    return stageOf(stored) == Stage::queued ? " Zpráva je v podatelně. Nejprve ji odeberte z podatelny.   " : "";
}

Filter waitingInQueue() {
    // The state alone would not do, since a posted letter on paper has state 0 as well.
    return bby_jakode == dataBoxWay && bby_dm_st == message_state::queued;
}

} // namespace merkana::post
