/*
 * Finds the parties of an item in the registers, copies their names, addresses and contacts into
 * the row, and settles their data boxes. Finders such as findCorrespondent only read; the record
 * they return goes to a function such as chooseCorrespondent, which changes the row and leaves
 * storing it to the caller. Kind and id must be in the row before boxes are offered, because
 * ownerOf derives the owner from them. Boxes are written through setBox, which does nothing for a
 * fixed envelope.
 */
#include "post/parties.h"

#include "base/address.h"
#include "base/text.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "post/stage.h"
#include "registers/subjects.h"

namespace merkana::post {

namespace {

constexpr int longestPhoneLine = 20;

/// What a record of a register gives to an item.
struct Correspondent {
    // correspondentOf fills these by position. All are strings, so a swapped pair would still
    // compile.
    QString name, uli, cipo, psc, obec, worker, department, phone, fax, email, box;
};

// Two numbers of 9 characters make 19 with the comma and fit; two of 11 make 23, so only the first
// is used. With both empty just the comma is left, which the size test turns into an empty text.
QString phoneLine(const Row& client) {
    const QString both = client[bbf_telef].trimmed() + ',' + client[bbf_mobil].trimmed();
    const QString line = both.size() > longestPhoneLine ? client[bbf_telef] : both;
    return line.size() < 2 ? QString() : line;
}

Correspondent correspondentOf(const Row& r) {
    const Table* table = &r.table();
    if (table == &bb_fyz)
        return {r[bbf_nazev],
                r[bbf_d_uli],
                r[bbf_d_cipo],
                r[bbf_d_psc],
                r[bbf_d_obec],
                {},
                {},
                phoneLine(r),
                r[bbf_fax],
                r[bbf_email],
                {}};
    // In this and the next two registers the empty third value is cipo; no separate house number
    // is read from them.
    if (table == &fuinter)
        return {r[fu_nazev], r[fu_ulice],  {},        r[fu_psc],   r[fu_mesto], {},
                {},          r[fu_telust], r[fu_fax], r[fu_email], r[fu_ds_id]};
    if (table == &cssz)
        return {r[sp_nazev], r[sp_ulice],   {},        r[sp_psc],   r[sp_mesto], {},
                {},          r[sp_telefon], r[sp_fax], r[sp_email], r[sp_ds_id]};
    if (table == &zpo)
        return {r[zp_nazev], r[zp_ulice],   {},        r[zp_psc],   r[zp_mesto], {},
                {},          r[zp_telefon], r[zp_fax], r[zp_email], r[zp_ds_id]};
    // A record of any other table is read as one with bbb_ fields, so a further register needs its
    // own branch above.
    const QString representative = joinFilled({r[bbb_titul], r[bbb_jmeno], r[bbb_prijm]});
    return {r[bbb_nazev], r[bbb_uli],   r[bbb_cipo], r[bbb_psc],   r[bbb_obec], representative,
            r[bbb_odd],   r[bbb_telef], r[bbb_fax],  r[bbb_email], r[bbb_ds_id]};
}

// The list must hold a value for each field of party.address(), in the same order, as it is read
// by the same index.
void setAddress(Row& item, const Party& party, const QStringList& streetNumberPostcodeTown) {
    const FieldList fields = party.address();
    for (size_t i = 0; i < fields.size(); ++i)
        item.setValue(fields[i], streetNumberPostcodeTown[i]);
}

// Compares which field it is, not what it holds. This picks out the sender's box of a sent item,
// the one that has an OVM mark beside it.
bool sendsFrom(const Party& party) {
    return &party.box == &bby_ds_od;
}

void setBox(Row& item, const Party& party, const QString& box, bool isAuthority = false) {
    if (hasFixedEnvelope(item))
        return;
    item.set(party.box, box);
    if (sendsFrom(party))
        setAuthority(item, isAuthority);
}

/// The owner's kind in bb_das.
QString ownerAlias(const QString& kind) {
    static const QMap<QString, QString> aliases{{"D", "bbc"}, {"P", "bbu"}, {"K", "bbf"}, {"A", "bbf"}};
    return aliases.value(kind);
}

// The office is known without an id in the row. Kinds with no alias, such as "F" or "N", have no
// owner here.
Id ownerOf(const Row& item, const Party& party) {
    return item[party.kind] == "D" ? officeId : ownerAlias(item[party.kind]).isEmpty() ? Id() : item[party.id];
}

void offerOurBoxes(Database& db, Row& item) {
    const Twin& twin = twinOf(item);
    // Once emptied, the box is replaced by the default one. A sent item's box is left for
    // offerBoxes to keep if the new party has it registered.
    if (!twin.isSent())
        clearBox(item, twin.ours);
    offerBoxes(db, item, twin.ours);
}

std::optional<Row> named(Database& db, const TextField& field, const QString& name) {
    return db.from(field.table()).where(field == name).first();
}

} // namespace

std::optional<Row> clientNamed(Database& db, const QString& name, Id meant) {
    const Query namesakes = db.from(bb_fyz).where(bbf_nazev == name);
    // Searches only among the namesakes, so an id that belongs to a client of another name is
    // passed over.
    const std::optional<Row> client = namesakes.find(meant);
    return client ? client : namesakes.first();
}

std::optional<Row> findClient(Database& db, const Twin& twin, const QString& text) {
    if (NAZxDIC(text) != 'D')
        return clientNamed(db, text);
    // "-123" looks for "123". A lone "-" leaves nothing and must not match a client whose tax id
    // is blank.
    const QString taxId = text.trimmed().mid(1);
    return twin.isSent() || taxId.isEmpty() ? std::nullopt : named(db, bbf_dic, taxId);
}

std::optional<Row> workerNamed(Database& db, const QString& text, Id meant) {
    std::optional<Row> found;
    // The added spaces make the match end at a whole word: a user shown as "A B" fits "A B" and "A
    // B Ing.", but not "A Bc". The first match holds unless a later one has the meant id.
    for (const Row& user : db.from(bb_uzi).all())
        if ((text + ' ').startsWith(displayName(user) + ' ') && (!found || user.id() == meant))
            found = user;
    return found;
}

Rows registeredBoxes(Database& db, const Row& item, const Party& party) {
    const Id owner = ownerOf(item, party);
    if (!owner)
        return {};
    const Query boxes = db.from(bb_das).where(bds_ali == ownerAlias(item[party.kind]) && bds_id_ali == owner);
    return boxes.orderBy(bds_defa, Direction::descending).orderBy(id_bds).all();
}

void offerBoxes(Database& db, Row& item, const Party& party) {
    const Rows boxes = registeredBoxes(db, item, party);
    const QString box = item[party.box];
    // A party without an owner also ends up here with no boxes. A registered box stays together
    // with its mark; otherwise the first row, the default, supplies both.
    if (boxes.empty())
        clearBox(item, party);
    else if (box.isEmpty() || std::ranges::none_of(boxes, [&](const Row& other) { return other[bds_ds_id] == box; }))
        setBox(item, party, boxes.front()[bds_ds_id], boxes.front()[bds_ds_ovm]);
}

void settleBoxes(Database& db, Row& item) {
    const Twin& twin = twinOf(item);
    // The owner is tested first because offerBoxes would empty the box of a party without one,
    // such as a tax office whose box came from its own register.
    for (const Party& party : {twin.ours, twin.theirs})
        if (ownerOf(item, party) && (twin.isSent() || (item.isNew() && item[party.box].isEmpty())))
            offerBoxes(db, item, party);
}

void clearBox(Row& item, const Party& party) {
    setBox(item, party, {});
}

void setAuthority(Row& item, bool isAuthority) {
    item.set(bby_ds_ovm, isAuthority);
    if (!isAuthority)
        item.set(bby_fikce, false);
}

void setOffice(const Station& station, Row& item) {
    const Party& ours = twinOf(item).ours;
    item.set(ours.kind, "D").set(ours.id, officeId).set(ours.name, station.config.bbcvnaz);
    setOfficeAddress(station, item);
}

void setOfficeAddress(const Station& station, Row& item) {
    const Configuration& office = station.config;
    setAddress(item, twinOf(item).ours, {office.bbcvuli, office.bbcvcipo, office.bbcvpsc, office.bbcvobec});
}

void chooseOffice(Station& station, Row& item) {
    setOffice(station, item);
    offerOurBoxes(station.db, item);
}

void chooseWorker(Station& station, Row& item, const Row& user) {
    const Party& ours = twinOf(item).ours;
    item.set(ours.kind, "P").set(ours.id, user.id()).set(ours.name, displayName(user));
    // A worker sends and receives under the office's address; only the name and id are his.
    setOfficeAddress(station, item);
    offerOurBoxes(station.db, item);
}

void chooseClient(Station& station, Row& item, const Row& client) {
    const Twin& twin = twinOf(item);
    item.set(twin.ours.kind, "K").set(twin.ours.id, client.id()).set(twin.ours.name, client[bbf_nazev]);
    setAddress(item, twin.ours, {client[bbf_ulice], client[bbf_cipop], client[bbf_psc], client[bbf_obec]});
    // On a sent item the client always follows the sender, while a received item keeps a client it
    // already names.
    if (twin.isSent() || item[twin.klinaz].isEmpty())
        item.set(twin.klinaz, client[bbf_nazev]).set(twin.kliid, client.id());
    if (twin.isSent())
        setAuthority(item, false);
    // Must follow the new kind and id, from which the owner of the boxes is worked out.
    offerOurBoxes(station.db, item);
}

void cycleOurKind(Station& station, Row& item) {
    const Twin& twin = twinOf(item);
    const Party& ours = twin.ours;
    const QString kind = item[ours.kind];
    // An empty kind steps to "K" on a received item, but to the office on a sent one. The former
    // name and address stay until a client is chosen.
    if (kind == "P" || (kind.isEmpty() && !twin.isSent())) {
        item.set(ours.kind, "K").set(ours.id, {});
        if (twin.isSent())
            clearBox(item, ours);
        return;
    }
    // Emptied first so that offerBoxes takes the new party's default box rather than keeping one
    // both have registered.
    clearBox(item, ours);
    if (kind == "D") {
        item.set(ours.kind, "P").set(ours.id, station.user.dik_idbbu).set(ours.name, station.user.dik_odes);
        setOfficeAddress(station, item);
    } else {
        setOffice(station, item);
    }
    offerBoxes(station.db, item, ours);
}

void recallOurParty(Database& db, Row& item, const Row& last) {
    const Twin& twin = twinOf(item);
    const Party& ours = twin.ours;
    item.take(last, {ours.kind, ours.id, ours.name}).take(last, ours.address());
    // The box and its mark are taken over without a look into bb_das, so the other item must be a
    // sent one too.
    if (twin.isSent())
        setBox(item, ours, last[ours.box], last[bby_ds_ovm]);
    else
        offerOurBoxes(db, item);
}

QString theirKindText(const QString& letter) {
    const auto found = std::ranges::find_if(theirKinds, [&](const PartyKind& kind) { return letter == kind.letter; });
    return found == std::end(theirKinds) ? QString() : found->text;
}

bool followsFromClient(const QString& kind) {
    return kind == "A" || kind == "F" || kind == "S" || kind == "Z";
}

std::optional<Row> correspondentOfClient(Database& db, const Row& item) {
    const Twin& twin = twinOf(item);
    const QString kind = item[twin.theirs.kind];
    // The id counts only while the item also names a client.
    const std::optional<Row> client = item[twin.klinaz].isEmpty() ? std::nullopt : db.find(bb_fyz, item[twin.kliid]);
    if (!client || kind == "A")
        return client;
    if (kind == "F")
        return registers::taxOfficeNumbered(db, (*client)[bbf_fu]);
    // Every kind other than "A", "F" and "S" ends in zpo, so callers should ask followsFromClient
    // first.
    return kind == "S" ? db.find(cssz, (*client)[bbf_idsp]) : db.find(zpo, (*client)[bbf_idzp]);
}

std::optional<Row> findCorrespondent(Database& db, const Row& item) {
    const Twin& twin = twinOf(item);
    const QString kind = item[twin.theirs.kind];
    const QString name = item[twin.theirs.name];
    if (name.isEmpty())
        return std::nullopt;
    // The id already in the item settles which of several namesakes is meant.
    if (kind == "A" || kind == "K")
        return NAZxDIC(name) == 'D' ? findClient(db, twin, name) : clientNamed(db, name, item[twin.theirs.id]);
    // Text that starts with a letter is a name, anything else an office number. The early return
    // for an empty name keeps front() valid.
    if (kind == "F")
        return name.front().isLetter() ? named(db, fu_nazev, name) : registers::taxOfficeNumbered(db, name);
    if (kind == "O")
        return named(db, bbb_nazev, name);
    if (kind == "S")
        return named(db, sp_nazev, name);
    return kind == "Z" ? named(db, zp_nazev, name) : std::nullopt;
}

void chooseCorrespondent(Database& db, Row& item, const Row& record) {
    const Twin& twin = twinOf(item);
    const Correspondent they = correspondentOf(record);
    const bool isClient = &record.table() == &bb_fyz;
    // Only a client's id is kept; for a record of another register the field is emptied, so no
    // former client's id lingers.
    item.set(twin.theirs.name, they.name).set(twin.theirs.id, isClient ? record.id() : Id());
    setAddress(item, twin.theirs, {they.uli, they.cipo, they.psc, they.obec});
    item.set(twin.jeprac, they.worker).set(twin.jeodd, they.department);
    item.set(twin.jetel, they.phone).set(twin.jefax, they.fax).set(twin.jemail, they.email);
    // A client's record brings no box, so his comes from bb_das. That works only if the item's
    // kind for them is already "A" or "K".
    if (isClient)
        offerBoxes(db, item, twin.theirs);
    else
        setBox(item, twin.theirs, they.box);
}

void clearTheirAddress(Row& item) {
    const Party& theirs = twinOf(item).theirs;
    // The name is left in place.
    clearBox(item.clear(theirs.address()).clear({theirs.id}), theirs);
}

QString postalAddress(const Row& sent) {
    QStringList lines{sent[bby_adr].trimmed()};
    // Added only when filled, so that an addressee without department or person leaves no blank
    // line.
    if (const QString whom = joinFilled({sent[bby_jeodd], sent[bby_jeprac]}, "\n"); !whom.isEmpty())
        lines << whom;
    lines << joinFilled({sent[bby_a_uli], sent[bby_a_cipo]});
    lines << postalCodeLine(sent[bby_a_psc], sent[bby_a_obec]);
    return lines.join('\n');
}

} // namespace merkana::post
