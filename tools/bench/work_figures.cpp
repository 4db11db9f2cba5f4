/*
 * Measures saving an item's card, saving a new client and printing a report. The two saves are set
 * against bare statements that write the same kind of rows to the same database, and the report
 * against a shorter one. Text entry, the reading of rows and the drawing of ids stay outside the
 * timed parts. ratio() calls the program's side first in each round, and the client figure depends
 * on that order.
 */
#include "base/files.h"
#include "bench/bench.h"
#include "clients/client.h"
#include "clients/saving.h"
#include "data/clients.h"
#include "data/post.h"
#include "data/tax.h"
#include "forms/catalogue/post.h"
#include "post/reports.h"
#include "print/layout.h"
#include "print/output.h"
#include "station/counters.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace merkana::bench {

namespace {

constexpr int rounds = 41;

using Records = std::vector<QSqlRecord>;

Records recordsOf(BareConnection& bare, const IdField& field, Id id) {
    QSqlQuery query(QString("SELECT * FROM %1 WHERE %2 = %3").arg(field.table().name(), field.name()).arg(id.number()),
                    bare.database);
    Records records;
    while (query.next())
        records.push_back(query.record());
    return records;
}

/// The same records once more, under new ids.
Records renumbered(Database& db, const Table& table, Records records) {
    const std::vector<Id> ids = newIds(db, table, int(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        records[i].setValue(table.key().name(), ids[i].number());
    return records;
}

void insert(BareConnection& bare, const Table& table, const Records& records) {
    QSqlQuery query(bare.database);
    // No columns are named, so the values must come in the table's own order, as SELECT * returns
    // them. Three columns give "(?, ?, ?)". At least one record is needed, since the first one
    // sets the count.
    query.prepare("INSERT INTO " + table.name() + " VALUES (?" + QString(", ?").repeated(records[0].count() - 1) + ')');
    for (const QSqlRecord& record : records) {
        for (int column = 0; column < record.count(); ++column)
            query.bindValue(column, record.value(column));
        require(query.exec(), "A bare insert has failed");
    }
}

/// From the selection of the latest so many items to the written file.
double secondsPerReportRow(Workplace& place, int rows) {
    Periods& periods = place.station.periods;
    // The period starts on the day of the last of the so many latest items. It takes in that whole
    // day and may thus hold more items than asked for.
    periods.bot_od = place.db.from(bb_pospi).orderBy(bbi_datpri).reversed().first(rows).back()[bbi_datpri];
    periods.bot_do = place.station.today();
    print::ReportData data;
    const double seconds = secondsOf([&] {
        data = post::sel_pp(place.station);
        print::writePdf(print::layOutReport(place.station.folder, "pp_sez", data),
                        joinPath(place.station.config.bbcceexp, "bench.pdf"));
    });
    // Divided by the rows actually printed, not by those asked for, so that extra items of the
    // first day do not distort the figure.
    return seconds / double(data.rows.size());
}

} // namespace

double saveOverBare(const ProgramFolder& large) {
    Workplace place(large);
    BareConnection bare(large);
    const Row item = place.db.from(bb_pospi).where(bbi_jakode != "ds" && bbi_jmsoub == "").last().value();
    place.user.open(form::popi_kar, item);
    // Both sides raise this counter, so each write changes the value: the first save writes "Výzva
    // 1" and the first update "Výzva 2".
    int edition = 0;
    const auto save = [&] {
        const QString subject = QString("Výzva %1").arg(++edition);
        place.user.fill("EBox_Vec", subject);
        // Only the key that saves is timed. The row is then read back from the database, as the
        // card alone would not show that it was stored.
        const double seconds = secondsOf([&] { place.user.press(Qt::ALT | Qt::Key_U); });
        require(place.db.get(bb_pospi, item.id())[bbi_vec] == subject, "The card has not saved");
        return seconds;
    };
    const auto update = [&] {
        // The update goes to the neighbouring id, so it does not touch the record that the card
        // has open.
        const QVariantList values{QString("Výzva %1").arg(++edition), item.id().number() - 1};
        return secondsOf([&] { bare.run("UPDATE bb_pospi SET bbi_vec = ? WHERE id_bbi = ?", values); });
    };
    return ratio("save", rounds, save, update);
}

double clientOverBare(const ProgramFolder& large) {
    Workplace place(large);
    BareConnection bare(large);
    // Handed from save() to insertSame(), which copies the client just saved. The save must
    // therefore run first in every round.
    Id saved;
    const auto save = [&] {
        Row person = clients::FYZ_NOV(place.station, clients::Kind::person).value();
        person.set(bbf_prijm, "Novotný").set(bbf_jmeno, person.id().text());
        saved = person.id();
        return secondsOf([&] {
            require(clients::saveClient(place.db, clients::completed(person, place.station.today())).saved.has_value(),
                    "The client has not been saved");
        });
    };
    const auto insertSame = [&] {
        const Records client = renumbered(place.db, bb_fyz, recordsOf(bare, id_bbf, saved));
        Records table = renumbered(place.db, bb_plat, recordsOf(bare, bba_idkli, saved));
        // The copied tax rows still name the old client and are moved to the new one.
        for (QSqlRecord& row : table)
            row.setValue(bba_idkli.name(), client[0].value(id_bbf.name()));
        return secondsOf([&] {
            // One transaction for all rows; otherwise each insert would be committed by itself and
            // its cost would swell the reference.
            bare.run("BEGIN");
            insert(bare, bb_fyz, client);
            insert(bare, bb_plat, table);
            bare.run("COMMIT");
        });
    };
    return ratio("client", rounds, save, insertSame);
}

double reportGrowth(const ProgramFolder& large) {
    Workplace place(large);
    // Time per row is compared: 4 s for 10,000 rows and 0.2 s for 500 are both 0.4 ms a row and
    // give 1. A higher figure means that long reports cost more per row.
    return ratio(
        "report", 3, [&] { return secondsPerReportRow(place, 10'000); },
        [&] { return secondsPerReportRow(place, 500); });
}

} // namespace merkana::bench
