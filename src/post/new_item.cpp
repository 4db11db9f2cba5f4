/*
 * Builds rows for new received and sent items: blank, under a given id, as a copy or as a reply.
 * Where newRow yields no row, the caller gets an empty optional. What a new row takes over is set
 * by field lists drawn from the two twins. The last item is held in the station's memory, where
 * copyOf and replyTo replace it and savedLast reads it.
 */
#include "post/new_item.h"

#include "gateway/code_tables.h"
#include "post/parties.h"
#include "station/counters.h"

namespace merkana::post {

namespace {

// Keyed by the twin's area, so received and sent post each keep their own last item.
struct SavedLast {
    std::map<Area, Row> items;
};

std::optional<Row> itemOfOffice(Station& station, const Twin& twin) {
    std::optional<Row> item = newRow(station.db, twin.table);
    if (item)
        setOffice(station, item->set(twin.date, station.today()));
    return item;
}

std::optional<Row> itemWithId(const Table& table, Id id) {
    return id ? std::optional(Row(table, id)) : std::nullopt;
}

// Includes the party's id, unlike fieldsOfReply; it is used where source and target are rows of
// the same table.
FieldList allOf(const Party& party) {
    return {party.kind, party.id, party.name, party.uli, party.cipo, party.psc, party.obec, party.box};
}

/// What a reply takes over, in the same order for both twins. The parties' ids are not among it.
FieldList fieldsOfReply(const Twin& t) {
    // replyTo pairs the two lists by index, so a field added here needs a counterpart of the same
    // kind in both twins.
    FieldList fields{t.vec,  t.klinaz, t.kliid,  t.jakode, t.drupo, t.kauza, t.cj,    t.spz,
                     t.jecj, t.jespz,  t.jeprac, t.jeodd,  t.jetel, t.jefax, t.jemail};
    for (const Party& party : {t.ours, t.theirs})
        fields.insert(fields.end(), {party.kind, party.name, party.uli, party.cipo, party.psc, party.obec, party.box});
    return fields;
}

// An empty type counts as "V", and a type not named here, such as "K", is answered with "K".
QString replyType(const QString& received) {
    if (received == "I" || received == "A")
        return "O";
    return received == "V" || received.isEmpty() ? "V" : "K";
}

} // namespace

std::optional<Row> POPI_NOV(Station& station) {
    return itemOfOffice(station, receivedPost);
}

std::optional<Row> POVY_NOV(Station& station) {
    return itemOfOffice(station, sentPost);
}

std::optional<Row> nextSentItem(Station& station) {
    std::optional<Row> item = newRow(station.db, bb_posvy);
    // Before the first save this takes over only the kind "D", as the row from savedLast is
    // otherwise blank on our side.
    if (item)
        item->take(savedLast(station, sentPost), allOf(sentPost.ours));
    return item;
}

std::optional<Row> POPI_NOPD(Id id) {
    return itemWithId(bb_pospi, id);
}

std::optional<Row> POVY_NOPD(Id id) {
    return itemWithId(bb_posvy, id);
}

std::optional<Row> copyOf(Station& station, const Row& item) {
    // Done before the row is made, so the item becomes the last one even when no copy can be
    // created.
    rememberAsSavedLast(station, item);
    std::optional<Row> copy = newRow(station.db, item.table());
    if (!copy)
        return copy;
    const Twin& t = twinOf(item);
    copy->take(item, allOf(t.ours)).take(item, allOf(t.theirs));
    copy->take(item, {t.jakode, t.kliid, t.klinaz, t.kauza, t.drupo, t.sk_zn, t.sk_lh, t.vec, t.cj, t.spz});
    copy->take(item, {t.kruce, t.vlruka, t.fikce, t.z_zak, t.z_rok, t.z_par, t.z_ods, t.z_pis});
    return copy->take(item, t.isSent() ? FieldList{bby_ds_ovm, bby_dm_typ} : FieldList{bbi_od_typ});
}

std::optional<Row> replyTo(Station& station, const Row& received) {
    rememberAsSavedLast(station, received);
    std::optional<Row> reply = newRow(station.db, bb_posvy);
    if (!reply)
        return reply;
    const FieldList from = fieldsOfReply(receivedPost);
    const FieldList to = fieldsOfReply(sentPost);
    for (size_t i = 0; i < from.size(); ++i)
        reply->setValue(to[i], received.value(from[i]));
    if (goesByDataBox(received))
        reply->set(bby_dm_typ, replyType(received[bbi_dm_typ]));
    return reply;
}

void startItem(Station& station, Row& item) {
    const Twin& twin = twinOf(item);
    item.set(twin.date, station.today()).set(twin.prac, station.user.dik_uzizjm);
    // A kind brought in by a copy or a reply is kept.
    if (item[twin.ours.kind].isEmpty())
        item.set(twin.ours.kind, "D");
    if (twin.isSent())
        item.set(bby_dm_st, message_state::draft);
    // Comes after the kind is filled in, because the kind decides whose boxes are offered.
    settleBoxes(station.db, item);
}

Row savedLast(Station& station, const Twin& twin) {
    const auto& items = station.remembered<SavedLast>().items;
    if (const auto found = items.find(twin.area); found != items.end())
        return found->second;
    return Row(twin.table).set(twin.ours.kind, "D").set(twin.theirs.kind, "N");
}

void rememberAsSavedLast(Station& station, const Row& item) {
    station.remembered<SavedLast>().items.insert_or_assign(twinOf(item).area, item);
}

} // namespace merkana::post
