/*
 * Prepares the sheet of letters to be posted and its printed form. PostalSheet loads two lists,
 * the letters on the sheet and other items dated around today, and putOn and takeOff move rows
 * between them in memory only. setPosted then writes the posting day to the database and refreshes
 * the loaded rows, and reportData prints what is on the sheet at that moment.
 */
#include "post/postal_sheet.h"

#include "base/address.h"
#include "base/czech.h"
#include "base/text.h"
#include "data/registers.h"

namespace merkana::post {

namespace {

// A delivery way is matched by its name, which is what the item stores.
Filter goesOnSheet(Database& db) {
    return oneOf(bby_jakode, db.from(bb_z3p).where(bbg_podarc == true).values(bbg_znazev));
}

QString addressLine(const QString& name, const QString& street, const QString& houseNumber, const QString& postcode,
                    const QString& town) {
    // Name and street are joined before the house number is added, so the number still follows the
    // street.
    return joinFilled({streetLine(joinFilled({name, street}, ", "), houseNumber), postalCodeLine(postcode, town, "  ")},
                      ", ");
}

QString officeLine(const Configuration& c) {
    return addressLine(c.bbcvnaz, c.bbcvuli, c.bbcvcipo, c.bbcvpsc, c.bbcvobec);
}

QString senderLine(const Row& item) {
    return addressLine(item[bby_odes], item[bby_o_uli], item[bby_o_cipo], item[bby_o_psc], item[bby_o_obec]);
}

} // namespace

QStringList sheetSenders(Database& db) {
    const std::vector<QString> names = db.from(bb_posvy).where(goesOnSheet(db)).distinct(bby_odes);
    return {names.begin(), names.end()};
}

PostalSheet::PostalSheet(Station& station, const std::optional<QString>& worker, const std::optional<QString>& sender) {
    Query items = station.db.from(bb_posvy);
    // No value means no restriction, which differs from a given but empty name: that one is
    // compared like any other.
    if (worker)
        items = items.where(bby_prac == *worker);
    if (sender)
        items = items.where(bby_odes == *sender);
    const QDate today = station.today();
    letters_ = items.where(bby_datode == QDate() && goesOnSheet(station.db)).all();
    // Takes every delivery way, unlike the sheet itself. On 10 March it covers items dated 9 to 11
    // March.
    others_ = items.where(bby_datode >= today.addDays(-1) && bby_datode <= today.addDays(1)).all();
    sort();
}

void PostalSheet::putOn(Id item) {
    move(item, others_, letters_);
}

void PostalSheet::takeOff(Id item) {
    move(item, letters_, others_);
}

void PostalSheet::move(Id item, Rows& from, Rows& to) {
    const auto found = std::ranges::find(from, item, &Row::id);
    if (found == from.end())
        return;
    // Copied before the erase, which invalidates the iterator.
    to.push_back(*found);
    from.erase(found);
    sort();
}

void PostalSheet::sort() {
    std::ranges::stable_sort(letters_, czechLess, [](const Row& item) { return item[bby_adr]; });
    // The pair compares dates first, so the latest day leads and the addressee matters only within
    // one day.
    std::ranges::stable_sort(others_, std::greater(),
                             [](const Row& item) { return std::pair(item[bby_datode], sortKey(item[bby_adr])); });
}

void PostalSheet::setPosted(Database& db, QDate day) {
    std::vector<Id> ids;
    for (const Row& letter : letters_)
        if (letter[bby_datode] != day)
            ids.push_back(letter.id());
    // Chosen by id, so the same rows are still found once the update has changed their dates.
    const Query chosen = db.from(bb_posvy).where(oneOf(id_bby, ids));
    // Data messages can get onto the sheet through putOn; they keep their own date.
    chosen.where(bby_jakode != dataBoxWay).update({{bby_datode, day}, {bby_dm_tod, day.startOfDay()}}, Stamping::no);
    // The search cannot miss, as the ids were collected from letters_.
    for (const Row& stored : chosen.all())
        *std::ranges::find(letters_, stored.id(), &Row::id) = stored;
}

print::ReportData PostalSheet::reportData(const Configuration& config, QDate posted) const {
    // The test for emptiness comes first because all_of holds for an empty list, and front() needs
    // a letter.
    const bool oneSender = !letters_.empty() && std::ranges::all_of(letters_, [this](const Row& letter) {
        return letter[bby_odes] == letters_.front()[bby_odes];
    });
    // With one sender, compared by name, his address is printed; with several, or with no letters,
    // the office's line takes its place.
    print::ReportData data{.parameters = {{"pacy_dat", posted},
                                          {"pacy_rec", int(letters_.size())},
                                          {"pacy_tisodes", oneSender ? senderLine(letters_.front()) : QString()},
                                          {"pacy_podnaz", oneSender ? QString() : officeLine(config)}}};
    for (const Row& letter : letters_)
        data.rows.push_back(print::Record(letter).set("PID", config.bbcpa_id ? pidOf(letter) : QString()));
    return data;
}

} // namespace merkana::post
