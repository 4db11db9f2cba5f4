/*
 * Checks an item before it is saved, fills in the fields that follow from others, and reconciles a
 * user's edits with what other stations have stored. For a sent item, rebased() comes before
 * commit(), which derives the remaining fields and then writes. A switch from paper to data box is
 * handled in followWay() and again in commit(), so the stored state is right even if only the
 * latter ran.
 */
#include "post/saving.h"

#include "data/clients.h"
#include "data/registers.h"
#include "data/rights.h"
#include "gateway/code_tables.h"
#include "post/stage.h"

namespace merkana::post {

namespace {

/// The label of the first field that names nothing in its register.
QString unknownCode(Database& db, const Row& item) {
    const Twin& twin = twinOf(item);
    // An empty field passes, so this check makes no code obligatory.
    const auto lacks = [&](const TextField& code, const TextField& field) {
        return !item[field].isEmpty() && !db.from(code.table()).where(code == item[field]).exists();
    };
    const QString client = item[twin.klinaz].trimmed();
    if (lacks(bbg_znazev, twin.jakode))
        return "Způsob doručení";
    // The beginning of a name is enough: "Nov" passes as long as some client's name starts with
    // it.
    if (!client.isEmpty() && !db.from(bb_fyz).where(startsWith(bbf_nazev, client)).exists())
        return "Klient";
    if (lacks(bbr_znazev, twin.drupo))
        return "Druh";
    if (lacks(bbz_znazev, twin.kauza))
        return "Kauza";
    return lacks(bbu_zjmeno, twin.prac) ? "Pracovník" : "";
}

/// State 0 means "posted" on paper but "in the filing room" in a data message, so it must not survive the switch.
void makeDraftIfSwitched(Row& sent) {
    // original() gives the values before the pending changes, so only a switch made since then
    // counts. An item with a message ID keeps its state.
    if (!goesByDataBox(sent) || goesByDataBox(sent.original()) || !sent[bby_dm_id].isEmpty())
        return;
    sent.set(bby_dm_st, message_state::draft).clear({bby_datode, bby_dm_tod});
}

void deriveSent(Row& item) {
    makeDraftIfSwitched(item);
    markIfComplete(item);
    if (goesByDataBox(item))
        return;
    // On paper the date follows the time, so emptying the time empties the date too.
    item.set(bby_datode, item[bby_dm_tod].date());
    if (item[bby_dm_tod].isValid())
        item.set(bby_dm_st, 0);
}

/// The list orders and deletes by these times.
void deriveReceived(Row& item) {
    if (!item.isNew() || !item[bbi_datpri].isValid())
        return;
    for (const TimeField* time : {&bbi_dm_tin, &bbi_dm_tdo, &bbi_dm_tdr})
        if (!item[*time].isValid())
            item.set(*time, item[bbi_datpri].startOfDay());
}

} // namespace

QStringList saveProblems(Station& station, const Dossier& dossier) {
    // A wrong code is reported alone; the documents are looked at only when all codes are known.
    if (const QString label = unknownCode(station.db, dossier.item); !label.isEmpty())
        return {" Pole '" + label + "' není správně vyplněno      "};
    return documentProblems(station.config, dossier);
}

void followWay(Row& sent) {
    makeDraftIfSwitched(sent);
    if (!goesByDataBox(sent))
        sent.clear({bby_dm_typ});
    else if (sent[bby_dm_typ].isEmpty())
        sent.set(bby_dm_typ, "V");
}

void followDateReceived(Row& received) {
    const QDateTime midnight = received[bbi_datpri].startOfDay();
    received.set(bbi_dm_tdo, midnight).set(bbi_dm_tdr, midnight);
    if (received[bbi_pd_ai].isEmpty())
        received.set(bbi_dm_tin, midnight);
}

std::optional<Row> rebased(Database& db, const Dossier& edited) {
    const Row& item = edited.item;
    if (item.isNew())
        return item;
    // Building on the stored row keeps what others have changed in fields that the user left
    // alone. Where both changed a field that is not fixed, the user's value wins.
    Row stored = db.get(bb_posvy, item.id());
    const bool isEnvelopeFixed = hasFixedEnvelope(stored);
    if (isEnvelopeFixed && edited.attachments.isChanged())
        return std::nullopt;
    for (const AnyField* field : bb_posvy.fields()) {
        if (!item.isChanged(*field) || item.value(*field) == stored.value(*field))
            continue;
        // isFixed() does not name the state, so it is refused here; otherwise an outdated draft
        // state could overwrite that of a message already on its way.
        const bool isState = field == &bby_dm_st || field == &bby_datode;
        if (isFixed(stored, *field) || (isEnvelopeFixed && isState))
            return std::nullopt;
        stored.setValue(*field, item.value(*field));
    }
    return stored;
}

Dossier commit(Database& db, Dossier dossier) {
    Row& item = dossier.item;
    const Twin& twin = twinOf(item);
    if (twin.isSent())
        deriveSent(item);
    else
        deriveReceived(item);
    if (goesByDataBox(item) && !item[twin.dm_id].isEmpty() && item[twin.dm_typ].isEmpty())
        item.set(twin.dm_typ, "V");
    // Braces are evaluated from left to right, so the item is written before its attachments.
    return db.transaction([&] { return Dossier{db.save(item), db.save(dossier.attachments)}; });
}

} // namespace merkana::post
