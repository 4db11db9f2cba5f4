/*
 * Makes the row of a new client, completes and checks it, words its addresses and clears away the
 * rows that depend on it. A row has to pass through completed() before fyz_spravne(), because the
 * check reads the composed name and the filled-in tax year. The checks write nothing and answer
 * with a message for the user, where an empty one means no objection.
 */
#include "clients/client.h"

#include "base/address.h"
#include "clients/tax_year.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/notification_links.h"
#include "data/registers.h"
#include "data/tax.h"
#include "gateway/box_login.h"
#include "registers/contacts.h"
#include "station/counters.h"

namespace merkana::clients {

namespace {

constexpr int shortestDic = 10;

// Gives "A B - C", or "A B" without a supplement. With both names empty a single blank is left,
// which missingName() trims, so the name still counts as missing.
QString composedName(const Row& person) {
    const QString name = person[bbf_prijm].trimmed() + ' ' + person[bbf_jmeno].trimmed();
    const QString supplement = person[bbf_dodat].trimmed();
    return supplement.isEmpty() ? name : name + " - " + supplement;
}

// The start is judged first, and an empty date fails there because its day is 0. A person may have
// 1 to 24 months, while a company passes with 30 too. A year of 12 months from 1 January is still
// accepted on the next 1 January and reported from 2 January on.
QString taxYearProblem(const Row& client, QDate today) {
    const TaxYear year = TaxYear::of(client);
    if (!year.startsWithMonth())
        return " Pole 'Daňový rok' není správně vyplněno      ";
    // A company's year may be longer than usual, but no year can end before it begins.
    if (isPerson(client) ? !year.hasUsualLength() : year.months < 1)
        return " Pole 'Počet měsíců' není správně vyplněno      ";
    return year.hasEnded(today) ? " Je vložen již ukončený daňový rok       " : "";
}

QString missingName(const Row& client) {
    if (!client[bbf_nazev].trimmed().isEmpty())
        return {};
    return isPerson(client) ? " Název klienta (příjmení+jméno+dodatek) musí být vyplněn     "
                            : " Název musí být vyplněn     ";
}

} // namespace

// Any type other than "F" is treated as a company, an empty one included.
bool isPerson(const Row& client) {
    return client[bbf_typkli] == "F";
}

std::optional<Row> FYZ_NOV(Station& station, Kind kind) {
    std::optional<Row> client = newRow(station.db, bb_fyz);
    if (!client)
        return std::nullopt;
    for (const TextField* no :
         {&bbf_pzdp, &bbf_pdph, &bbf_pdzn, &bbf_psd, &bbf_pzc, &bbf_psr, &bbf_smldp, &bbf_pmzdy, &bbf_puzav})
        client->set(*no, "N");
    for (const TextField* action : {&bbf_adp, &bbf_adph, &bbf_adzn, &bbf_asd, &bbf_azc, &bbf_asr})
        client->set(*action, "S");
    client->set(bbf_typkli, kind == Kind::person ? "F" : "P").set(bbf_ds_url, mer_isds_u);
    client->set(bbf_danrok, QDate(station.today().year(), 1, 1)).set(bbf_darome, 12);
    client->set(bbf_u_zjm, station.user.dik_uzizjm).set(bbf_ucetni, station.user.dik_uzizjm);
    return client;
}

// A person's tax year is left as it is, so an empty one is reported by the check. A company's
// start and length are filled in separately: one that starts on 1 April with 0 months keeps its
// start and gets 12 months.
Row completed(Row client, QDate today) {
    if (isPerson(client))
        return client.set(bbf_nazev, composedName(client));
    if (!client[bbf_danrok].isValid())
        client.set(bbf_danrok, QDate(today.year(), 1, 1));
    if (client[bbf_darome] == 0)
        client.set(bbf_darome, 12);
    return client;
}

QString fyz_spravne(Database& db, const Row& client, QDate today) {
    const QString shortDic = hasWholeDic(client) ? "" : " Pole 'DIČ' není správně vyplněno      ";
    // All five checks run before the loop starts, the database lookups included. Their order in
    // the list only decides which message the user sees first.
    for (const QString& problem :
         {taxYearProblem(client, today), shortDic, dicTaken(db, client), icoTaken(db, client), missingName(client)})
        if (!problem.isEmpty())
            return problem;
    return {};
}

QString dicTaken(Database& db, const Row& client) {
    return db.isTakenByAnother(client, bbf_dic) ? " Zadané DIČ je již použito      " : "";
}

QString icoTaken(Database& db, const Row& client) {
    return db.isTakenByAnother(client, bbf_ico) ? " Zadané IČO je již použito      " : "";
}

bool hasWholeDic(const Row& client) {
    // Only the length counts, not the characters: "CZ12345678" has ten and passes.
    return client[bbf_dic].trimmed().size() >= shortestDic;
}

QString namesakeWarning(Database& db, const Row& client) {
    // A stored client would find his own row by this name, so only a new one is looked up.
    if (!client.isNew() || !db.from(bb_fyz).where(equalsIgnoringCase(bbf_nazev, client[bbf_nazev])).exists())
        return {};
    return isPerson(client) ? " Vložený název (příjmení+jméno+dodatek) je použitý u jiného klienta     "
                            : " Vložený název je použitý u jiného klienta     ";
}

QString officialAddress(const Row& client) {
    // An empty part still takes up a line, because join() does not skip it.
    return QStringList{client[bbf_nazev].trimmed(), streetLine(client[bbf_ulice], client[bbf_cipop]),
                       postalCodeLine(client[bbf_psc], client[bbf_obec]),
                       identityLines(client[bbf_ico], client[bbf_dic])}
        .join('\n');
}

QString postalAddress(const Row& client) {
    return QStringList{client[bbf_nazev].trimmed(), streetLine(client[bbf_d_uli], client[bbf_d_cipo]),
                       postalCodeLine(client[bbf_d_psc], client[bbf_d_obec], "  ")}
        .join('\n');
}

Filter legalFormsOf(bool person) {
    const Filter ofPersons = startsWith(pfo_cislo, "10");
    return person ? ofPersons : !ofPersons;
}

// Opens no transaction of its own, so the deletions hold together only within one of the caller's.
// The client's own row is not deleted here.
void smaz_fyz(Station& station, const Row& client) {
    Database& db = station.db;
    const Id id = client.id();
    db.from(bb_plat).where(bba_idkli == id).remove();
    db.from(bb_dkal).where(bbk_idbbf == id).remove();
    db.from(bb_deti).where(bbd_idbbf == id).remove();
    db.from(bb_man).where(bbm_idbbf == id).remove();
    registers::deleteContactsOf(db, client);
    deleteNotificationLinksOf(db, client);
}

void discardBoxAccounts(Database& db, const Row& client) {
    db.transaction([&] {
        deleteNotificationLinksOf(db, client);
        // An account refers to its owner by a table alias and an id, so the id alone could match
        // the owner of another kind.
        db.from(bb_das).where(bds_ali == "bbf" && bds_id_ali == client.id()).remove();
    });
}

} // namespace merkana::clients
