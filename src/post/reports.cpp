/*
 * Collects the rows of the post's reports from the received and the sent items. The two tables
 * hold the same kinds of data under different field names, so a Twin supplies the fields and one
 * routine serves both. The lists of a single kind of post copy fixed columns, while the mixed
 * reports build records with named values, received items first. Only the journal merges the two
 * halves, by the time of recording.
 */
#include "post/reports.h"

namespace merkana::post {

using print::Record;
using print::ReportData;

namespace {

constexpr const Twin* bothTwins[] = {&receivedPost, &sentPost};
constexpr int serialLength = 6;

/// The day on which an item came in or went out.
const DateField& postedOn(const Twin& twin) {
    return twin.isSent() ? bby_datode : bbi_datpri;
}

Rows inOrder(Database& db, const Twin& twin, const Filter& filter) {
    return db.from(twin.table).where(filter).orderBy(postedOn(twin)).all();
}

/// A letter that has not gone yet lies in no period, not even in one without a beginning.
Filter inPeriod(const Periods& periods, const Twin& twin) {
    // Without a valid bot_od the lower bound becomes "later than no date", which still shuts out
    // items whose day is empty.
    const DateField& day = postedOn(twin);
    return (periods.bot_od.isValid() ? day >= periods.bot_od : day > QDate()) && day <= periods.bot_do;
}

ReportData ofPeriod(const Periods& periods) {
    return {.parameters = {{"bot_od", periods.bot_od}, {"bot_do", periods.bot_do}}};
}

ReportData listOfPeriod(Station& station, const Twin& t) {
    ReportData data = ofPeriod(station.periods);
    const FieldList columns{postedOn(t), t.theirs.name, t.klinaz, t.vec, t.cj, t.termin};
    for (const Row& item : inOrder(station.db, t, inPeriod(station.periods, t)))
        data.rows.emplace_back(item, columns);
    return data;
}

/// What the reports of both kinds of post say of every item.
Record mixedRow(const Row& item) {
    const Twin& t = twinOf(item);
    return {{"datum", item[postedOn(t)]},
            {"vec", item[t.vec]},
            {"cj", item[t.cj]},
            {"termin", item[t.termin]},
            {"druh", item[t.drupo]}};
}

// The filter is a function because each table needs conditions on its own fields. It is asked once
// for each twin, and within a half the rows go by their posting day.
void addBothHalves(ReportData& data, Database& db, const std::function<Filter(const Twin&)>& filter) {
    for (const Twin* t : bothTwins) {
        for (const Row& item : inOrder(db, *t, filter(*t))) {
            Record& row = data.rows.emplace_back(mixedRow(item));
            row.set("odadr", item[t->theirs.name]).set("kli", item[t->klinaz]).set("kauza", item[t->kauza]);
            row.set("pxo", t->isSent() ? "ODE" : "PRI");
        }
    }
}

QDateTime recordedAt(const Row& item) {
    // The item's table must be one that has stamps, as the pointer is followed without asking.
    return item[item.table().stamps()->zap.kdy];
}

Record journalRow(const Row& item, const QString& officeCode) {
    const Twin& t = twinOf(item);
    Record row = mixedRow(item);
    row.set("znak", t.isSent() ? "o" : "p").set("PID", pidOf(item)).set("poradi", serialOf(item, officeCode));
    // Received items get an empty "adr", so that the records of both halves have the same names.
    row.set("adr", t.isSent() ? item[bby_adr] : QString()).set("odes", item[t.theirs.name]);
    row.set("jecj", item[t.jecj]).set("prac", item[t.prac]).set("zapkdy", recordedAt(item));
    return row.set("vyriz", item[t.vyriz]).set("hotovo", item[t.vyriz] ? "+" : "-");
}

} // namespace

ReportData sel_pp(Station& station) {
    return listOfPeriod(station, receivedPost);
}

ReportData sel_po(Station& station) {
    return listOfPeriod(station, sentPost);
}

ReportData sel_pkl(Station& station, const Row& item) {
    const Id client = item[twinOf(item).kliid];
    ReportData data = ofPeriod(station.periods);
    // The name comes from the item itself and stays empty when no client ID is set.
    data.parameters.set("klinaz", client ? item[twinOf(item).klinaz] : QString());
    addBothHalves(data, station.db, [&](const Twin& t) { return t.kliid == client && inPeriod(station.periods, t); });
    return data;
}

ReportData sel_pdr(Station& station, const QString& kind) {
    ReportData data = ofPeriod(station.periods);
    data.parameters.set("tmp_dru", kind);
    addBothHalves(data, station.db, [&](const Twin& t) { return t.drupo == kind && inPeriod(station.periods, t); });
    return data;
}

ReportData sel_pka(Database& db, const QString& code) {
    ReportData data{.parameters = {{"tmp_kau", code}}};
    addBothHalves(data, db, [&](const Twin& t) { return t.kauza == code; });
    return data;
}

ReportData sel_podin(Station& station) {
    Rows items;
    for (const Twin* t : bothTwins)
        std::ranges::move(inOrder(station.db, *t, t->ours.kind == "D" && inPeriod(station.periods, *t)),
                          std::back_inserter(items));
    // Being stable, the sort leaves items recorded at the same moment in the order they were
    // gathered: received before sent, then by posting day.
    std::ranges::stable_sort(items, std::less(), recordedAt);
    ReportData data = ofPeriod(station.periods);
    for (const Row& item : items)
        data.rows.push_back(journalRow(item, station.config.bbcorg_n.trimmed()));
    return data;
}

QString serialOf(const Row& item, const QString& officeCode) {
    const QString cj = item[twinOf(item).cj];
    // Without a hyphen, all up to the last slash counts, cut to six characters: "1234567/2026"
    // gives "123456".
    if (!cj.contains('-'))
        return cj.left(cj.contains('/') ? cj.lastIndexOf('/') : cj.size()).left(serialLength);
    // A hyphen without a slash marks off no serial, so the item's ID takes its place.
    if (!cj.contains('/'))
        return QString::number(item.id().number());
    // For "DK-CZ-12/2026" and the code "DK-CZ", start is 5 + 1 = 6 and end is 8, which leaves
    // "12". Starting after the first hyphen, at 3, would leave "CZ-12", so the whole code is tried
    // first.
    const qsizetype start = (cj.startsWith(officeCode + '-') ? officeCode.size() : cj.indexOf('-')) + 1;
    const qsizetype end = cj.indexOf('/', start);
    // There may be no slash after the start, as in "12/2026-3"; the serial is then empty.
    return end < 0 ? QString() : cj.mid(start, end - start).left(serialLength);
}

} // namespace merkana::post
