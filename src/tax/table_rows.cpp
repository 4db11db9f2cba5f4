/*
 * Chooses the calendar rows for a client's tax table and builds new table rows, either from those
 * or as corrections of rows already there. Nothing is written here: calendarOf only reads, and
 * storing the built rows is left to the caller.
 */
#include "tax/table_rows.h"

#include "data/clients.h"
#include "data/tax.h"

namespace merkana::tax {

bool isCalendarYear(QDate first, int months) {
    return first.dayOfYear() == 1 && months == 12;
}

Rows calendarOf(Database& db, const Row& client) {
    const int year = client[bbf_danrok].year();
    const Filter general = bbk_idbbf == Id();
    const Filter insurance = oneOf(bbk_druh, {"SP", "ZP"});
    // Without a business year the client has no rows of his own, and the general ones reach back a
    // year: a tax year from 2026 takes them from 1 January 2025.
    Filter chosen = general && bbk_datum >= QDate(year - 1, 1, 1);
    if (!isCalendarYear(client[bbf_danrok], client[bbf_darome])) {
        // Income tax and the overviews follow the business year, so for them the client has rows of his own.
        const Filter shared = oneOf(bbk_druh, {"DPH", "DzN", "SD", "SR", "ZC"}) || (insurance && bbk_obdobi != "");
        // His own rows come in whatever their date, the shared ones from 1 January of the year in
        // which his tax year starts.
        chosen = bbk_idbbf == client.id() || (general && shared && bbk_datum >= QDate(year, 1, 1));
    }
    // This also removes insurance rows that the business-year branch let in, so it has to come
    // after it.
    if (client[bbf_typkli] != "F")
        chosen = chosen && !insurance;
    return db.from(bb_dkal).where(chosen).orderBy(bbkdatum).all();
}

Row tableRow(Id id, Id client, const Row& calendarRow) {
    Row row(bb_plat, id);
    row.set(bba_idkli, client).set(bba_datum, calendarRow[bbk_datum]).set(bba_druh, calendarRow[bbk_druh]);
    row.set(bba_per, calendarRow[bbk_per]).set(bba_obdobi, calendarRow[bbk_obdobi]).set(bba_typ, calendarRow[bbk_typ]);
    row.set(bba_dr_zac, calendarRow[bbk_dr_zac]).set(bba_dr_kon, calendarRow[bbk_dr_kon]);
    if (row[bba_druh] == "DP" && row[bba_per] == "R" && row[bba_typ] == "p")
        row.set(bba_pozn, "Doplatek");
    return row;
}

// A regular type is one letter and correctionOf appends a second, so the length tells them apart.
bool isCorrection(const Row& row) {
    return row[bba_typ].size() > 1;
}

// The two-letter type of a correction equals none of these, so a correction is not corrected
// again.
bool mayBeCorrected(const Row& row) {
    const QString type = row[bba_typ];
    return type == "d" || type == "k" || (type == "p" && row[bba_per].contains('R'));
}

Row correctionOf(Id id, const Row& row, Correction kind) {
    const bool corrective = kind == Correction::corrective;
    // Amount and period are not taken over. Type "d" becomes "dO" when corrective and "dD" when
    // supplementary.
    return Row(bb_plat, id)
        .take(row, {bba_idkli, bba_datum, bba_druh, bba_per})
        .set(bba_typ, row[bba_typ] + (corrective ? 'O' : 'D'))
        .set(bba_pozn, corrective ? "opravné" : "dodatečné");
}

} // namespace merkana::tax
