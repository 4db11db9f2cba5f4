/*
 * Fills an empty database with its first rows: settings, an administrator, code lists, text
 * templates, the due-date calendar and the counters. Small functions build the rows without ids,
 * and addNumbered numbers them by their place in the list, so the order within a list decides the
 * ids. The counters must come last, because they are read from the ids that the other steps have
 * stored.
 */
#include "data/new_database.h"

#include "base/files.h"
#include "data/filing.h"
#include "data/general_calendar.h"
#include "data/journal.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/schema.h"
#include "data/shell.h"
#include "data/text_templates.h"

namespace merkana {

namespace {

constexpr int calendarYearsBack = 2;
constexpr int calendarYearsAhead = 10;

/// Stores the rows under the ids 1, 2, …
void addNumbered(Database& db, Rows rows) {
    // The numbering restarts at 1 in every call and ignores what is stored. A table must therefore
    // be empty and get all its rows in one call, or ids would repeat.
    qint64 number = 0;
    for (Row& row : rows)
        row.set(row.table().key(), Id(++number));
    db.insert(rows, Stamping::no);
}

Row settings(const ProgramFolder& folder) {
    // Makes the folder as a side effect and returns its path, so the folders exist before the
    // settings row that names them is stored.
    const auto madeFolder = [&](const QString& name) {
        makeFolder(folder.inside(name));
        return folder.inside(name);
    };
    Row row(bb_cfg);
    row.set(bbc_verdat, dataVersion);
    row.set(bbc_ds_ulo, madeFolder("uloziste")).set(bbc_cezal, madeFolder("zaloha"));
    row.set(bbc_ceexp, madeFolder("export")).set(bbc_exfor, "CSV");
    for (const TextField* upkeep : {&bbc_edifu, &bbc_edisp, &bbc_edizp})
        row.set(*upkeep, "vlastní editací");
    row.set(bbc_pdplan, 14).set(bbc_pdpost, 7).set(bbc_pdgen, 7);
    row.set(bbc_rychle, "N").set(bbc_cj_gn, "N");
    row.set(bbc_em_jak, "přímo").set(bbc_out, "odeslat").set(bbc_im_po, 25);
    return row.set(bbc_esbtx, "Upozornění na daňovou povinnost");
}

// Flags are found by walking the table's fields, so a flag added to bu_role later is granted here
// too. The number fields are listed by hand, and a new one must be added to the list.
Row almightyRole() {
    Row role(bu_role);
    for (const AnyField* field : bu_role.fields())
        if (field->type() == FieldType::flag)
            role.setValue(*field, true);
    for (const NumberField* reach : {&bur_fy_ds, &bur_fy_em, &bur_pd_po, &bur_pd_ps})
        role.set(*reach, 3);
    return role.set(bur_nazev, "Správce");
}

// The link in r_ur can name the ids 1 and 1 outright, because the user and the role are each the
// only row of their call.
void addAdministrator(Database& db) {
    addNumbered(db, {newUser({}).set(bbu_pjmeno, "spravce").set(bbu_zjmeno, "SPR").set(bbu_prijm, "Správce")});
    addNumbered(db, {almightyRole()});
    addNumbered(db, {Row(r_ur).set(rur_idbbu, Id(1)).set(rur_idbur, Id(1))});
}

Rows fileTypes() {
    const std::pair<QString, QString> types[] = {
        {"pdf", "application/pdf"},
        {"xml", "application/xml"},
        {"zfo", "application/vnd.software602.filler.form-xml-zip"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"rtf", "application/rtf"},
        {"htm", "text/html"},
        {"html", "text/html"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"odt", "application/vnd.oasis.opendocument.text"},
        {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {"odp", "application/vnd.oasis.opendocument.presentation"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"tif", "image/tiff"},
        {"tiff", "image/tiff"},
        {"isdoc", "text/isdoc"},
        {"isdocx", "text/isdocx"},
        {"cer", "application/x-x509-ca-cert"},
        {"crt", "application/x-x509-ca-cert"},
        {"p7s", "application/pkcs7-signature"},
        {"p7m", "application/pkcs7-mime"},
        {"zip", "application/zip"},
    };
    Rows rows;
    // Each extension is stored in small letters and in capitals, so "pdf" gets id 1 and "PDF" id
    // 2. A mixed spelling such as "Pdf" has no row.
    for (const auto& [extension, type] : types)
        for (const QString& spelling : {extension, extension.toUpper()})
            rows.push_back(Row(bb_mimes).set(mim_ext, spelling).set(mim_typ, type));
    return rows;
}

// New ways belong at the end, since a row put before "ds" would take its id 1.
Rows waysOfDelivery() {
    const auto way = [](const QString& code, const QString& name) {
        return Row(bb_z3p).set(bbg_znazev, code).set(bbg_nazev, name);
    };
    return {way("ds", "datová schránka"), // first, to get dataBoxWayId
            way("ob", "obyčejný dopis").set(bbg_podarc, true), way("do", "doporučený dopis").set(bbg_podarc, true),
            way("os", "osobně"), way("em", "e-mail")};
}

// The official number is only a text field here; the id is the place in the list, so "112" gets id
// 5.
Rows legalForms() {
    const std::pair<QString, QString> forms[] = {
        {"101", "Fyzická osoba podnikající dle živnostenského zákona"},
        {"105", "Fyzická osoba podnikající dle jiných zákonů"},
        {"107", "Zemědělský podnikatel"},
        {"111", "Veřejná obchodní společnost"},
        {"112", "Společnost s ručením omezeným"},
        {"113", "Komanditní společnost"},
        {"117", "Nadace"},
        {"118", "Nadační fond"},
        {"121", "Akciová společnost"},
        {"141", "Obecně prospěšná společnost"},
        {"145", "Společenství vlastníků jednotek"},
        {"161", "Ústav"},
        {"205", "Družstvo"},
        {"301", "Státní podnik"},
        {"331", "Příspěvková organizace"},
        {"706", "Spolek"},
        {"801", "Obec"},
    };
    Rows rows;
    for (const auto& [code, name] : forms)
        rows.push_back(Row(pra_for).set(pfo_cislo, code).set(pfo_nazev, name));
    return rows;
}

// Just one activity carries the payroll flag and one the closing flag. All of them are recorded
// with times of day.
Rows activities() {
    const auto activity = [](const QString& name) { return Row(bb_cinno).set(bbn_nazev, name).set(bbn_cas, true); };
    return {activity("Mzdy").set(bbn_mzdy, true), activity("Uzávěrka").set(bbn_uzav, true), activity("Účetnictví"),
            activity("Daňové přiznání"), activity("Konzultace")};
}

// The lock is taken on a row, so an operation without one here would have nothing to lock.
Rows filingRoomOperations() {
    Rows rows;
    for (const char* operation : {"BPI", "BPB", "BPY", "BPK"})
        rows.push_back(Row(pd_net).set(pdx_ali, operation));
    return rows;
}

/// A counter for every alias, standing at the highest id in use. BBP numbers nothing: it is only a lock.
Rows counters(Database& db) {
    // Starts with BBP because its counter is wanted whether or not a table has that alias.
    std::map<QString, Id> highest{{"BBP", Id()}};
    for (const Table* table : schema.tables()) {
        if (table->alias().isEmpty())
            continue;
        const auto last = db.from(*table).last();
        // Tables may share an alias, as bp_dspi, bp_lipi and bb_pospi share BBI, and an item keeps
        // its id when it moves between them. The counter must therefore stand at the highest id of
        // them all. An empty table still creates an entry, with an empty id.
        highest[table->alias()] = std::max(highest[table->alias()], last ? last->id() : Id());
    }
    Rows rows;
    for (const auto& [alias, id] : highest)
        rows.push_back(Row(bb_net).set(bbx_ali, alias).set(bbx_maxid, id));
    return rows;
}

} // namespace

void fillNewDatabase(Database& db, const ProgramFolder& folder) {
    const int year = db.clock().today().year();
    addNumbered(db, {settings(folder)});
    addAdministrator(db);
    addNumbered(db, fileTypes());
    addNumbered(db, waysOfDelivery());
    addNumbered(db, legalForms());
    addNumbered(db, activities());
    addNumbered(db, textTemplates());
    // In 2026 this covers 2024 to 2036, thirteen years.
    addNumbered(db, generalCalendar(year - calendarYearsBack, year + calendarYearsAhead));
    addNumbered(db, filingRoomOperations());
    // Rows added after this would leave their counter below an id in use. With the five activities
    // above, BBN stands at 5.
    addNumbered(db, counters(db));
}

// The id may be empty, as for the administrator, whose id addNumbered sets.
Row newUser(Id id) {
    return Row(bb_uzi, id).set(bbu_sliint, 999).set(bbu_slinas, true).set(bbu_pdavi, 7).set(bbu_ds_kli, 1);
}

} // namespace merkana
