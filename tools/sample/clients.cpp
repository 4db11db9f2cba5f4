/*
 * Fills an office with made-up clients, in batches of one transaction each. Many traits follow
 * from the client's running number by remainders, so kinds and special cases recur in a fixed
 * pattern; others are drawn at random. A client starts as a new row, is named, located, linked to
 * registers and given tax settings, and is then completed and saved. Family members come last,
 * because they refer to the saved client.
 */
#include "sample/sample.h"

#include "clients/client.h"
#include "clients/saving.h"
#include "data/clients.h"
#include "data/registers.h"
#include "station/counters.h"

namespace merkana::sample {

namespace {

using clients::Kind;

constexpr int clientsPerTransaction = 100;

struct Town {
    const char* postcode;
    const char* name;
};

constexpr Town towns[]{{"60200", "Brno"}, {"66451", "Šlapanice"}, {"67801", "Blansko"}, {"68201", "Vyškov"}};
constexpr const char* streets[]{"Lidická", "Husova", "Nádražní", "Zahradní", "Polní", "Masarykova", "Školní"};
constexpr const char* surnames[]{"Beneš", "Čermák",  "Doležal", "Fiala",    "Hájek", "Chalupa", "Jelínek", "Kovář",
                                 "Marek", "Pokorný", "Růžička", "Řezníček", "Šimek", "Urban",   "Vlček",   "Žák"};
constexpr const char* firstNames[]{"Jan", "Petr", "Tomáš", "Martin", "Jiří", "Ondřej", "Pavel"};
constexpr const char* trades[]{"Pekárna", "Stavby", "Autodílna", "Vinařství", "Tiskárna", "Doprava", "Elektro"};
constexpr const char* brands[]{"Morava", "Pálava", "Svratka", "Javor", "Orlík"};

/// The records that a client may refer to.
struct Choices {
    Rows taxOffices, socialOffices, insurers, groups;
};

Rows addGroups(Database& db) {
    Rows groups;
    for (const char* name : {"Lékaři a zdravotníci", "Řemeslníci", "Zemědělci a vinaři"})
        groups.push_back(db.save(newRow(db, bb_skkli)->set(skk_nazev, name)));
    return groups;
}

void namePerson(Sample& sample, Row& client, int number) {
    // Persons have the numbers 0, 1, 3, 4, 6 and so on, which pick the surnames 0, 1, 4, 6, 9: the
    // first ten persons all get different ones.
    client.set(bbf_prijm, surnames[number * 3 / 2 % 16]).set(bbf_jmeno, sample.anyOf(firstNames));
    // The month stays within 01 to 09 and the day within 10 to 16, so the date exists in every
    // year. Number 40 gives 65, 05, 15 and 0040, written as 650515/0040.
    const QString birthNumber =
        QString::asprintf("%02d0%d1%d%04d", 60 + number % 35, 1 + number % 9, number % 7, number);
    client.set(bbf_rocis, birthNumber.left(6) + '/' + birthNumber.mid(6)).set(bbf_dic, "CZ" + birthNumber);
    client.set(bbf_titul, number % 4 ? "" : "Ing.").set(bbf_pfocis, "101");
}

void nameCompany(Sample& sample, Row& client, int number) {
    client.set(bbf_nazev, QString("%1 %2 s.r.o.").arg(trades[number % 7], brands[number % 5]));
    client.set(bbf_prijm, sample.anyOf(surnames)).set(bbf_jmeno, sample.anyOf(firstNames));
    // Reads bbf_ico back from the row, so addClient() has to set it before the client is named.
    client.set(bbf_dic, "CZ" + client[bbf_ico]).set(bbf_pfocis, "112").set(bbf_pmzdy, "A").set(bbf_dmzdy, 10);
    client.set(bbf_zpskde, "Krajský soud v Brně").set(bbf_zapszn, QString("C %1").arg(41000 + number));
    client.set(bbf_puzav, "Q").set(bbf_duzav, 20).set(bbf_pzc, "R");
}

void locate(Sample& sample, Row& client, int number) {
    // One draw serves both postcode and town name, and both addresses, so that they agree.
    const Town town = sample.anyOf(towns);
    client.set(bbf_ulice, sample.anyOf(streets)).set(bbf_cipop, QString::number(1 + sample.random.bounded(120)));
    client.set(bbf_psc, town.postcode).set(bbf_obec, town.name);
    client.set(bbf_d_uli, client[bbf_ulice]).set(bbf_d_cipo, client[bbf_cipop]);
    client.set(bbf_d_psc, town.postcode).set(bbf_d_obec, town.name);
    // Number 1234 becomes 500 201 234; different numbers give different telephones.
    client.set(bbf_telef, QString::asprintf("500 %03d %03d", 200 + number / 1000, number % 1000));
    client.set(bbf_email, QString("klient%1@posta.example").arg(number + 1)).set(bbf_u_ema, true);
}

void link(Sample& sample, const Choices& choices, Row& client, int number) {
    // An empty table gives an empty id instead of a draw from nothing.
    const auto anyId = [&](const Rows& rows) { return rows.empty() ? Id() : sample.anyOf(rows).id(); };
    // The tax office is referred to by its fu_cis and not by its id; with an empty register the
    // field is left as it was.
    if (!choices.taxOffices.empty())
        client.set(bbf_fu, sample.anyOf(choices.taxOffices)[fu_cis]);
    client.set(bbf_idsp, anyId(choices.socialOffices));
    client.set(bbf_idzp, clients::isPerson(client) ? anyId(choices.insurers) : Id());
    client.set(bbf_idskk, number % 2 ? Id() : anyId(choices.groups));
    // The remainder deals the clients out to the workers in turn. There must be at least one
    // worker, or this would divide by zero.
    client.set(bbf_u_zjm, sample.workers[number % sample.workers.size()]).set(bbf_ucetni, sample.anyOf(sample.workers));
}

void specifyTaxes(Row& client, int number, QDate today) {
    client.set(bbf_pzdp, number % 2 ? "P" : "Q").set(bbf_adp, "O").set(bbf_u_pu, number % 2 == 0);
    client.set(bbf_pdph, QString("MQNQ")[number % 4]).set(bbf_adph, number % 3 ? "O" : "V");
    client.set(bbf_smldp, number % 5 ? "N" : "A").set(bbf_noact, number % 12 == 10);
    // Numbers 5, 17, 29 and so on are all companies, since 12 is a multiple of 3. The date is the
    // latest 1 July that is not after today: in March 2024 it is 1 July 2023, in August 2024 it is
    // 1 July 2024.
    if (number % 12 == 5)
        client.set(bbf_danrok, QDate(today.year() - (today.month() < 7), 7, 1));
}

void addFamily(Database& db, const Row& person) {
    const QString surname = person[bbf_prijm];
    Row spouse = newRow(db, bb_man).value().set(bbm_idbbf, person.id()).set(bbm_uplat, true);
    db.save(spouse.set(bbm_prijm, surname + "ová").set(bbm_jmeno, "Eva").set(bbm_rocis, "855412/0017"));
    for (const auto& [name, birthNumber, category] :
         {std::array{"Jakub", "140305/0011", "A1"}, {"Matěj", "181120/0022", "A2"}}) {
        Row child = newRow(db, bb_deti).value().set(bbd_idbbf, person.id()).set(bbd_uplat, true);
        db.save(
            child.set(bbd_prijm, surname).set(bbd_jmeno, name).set(bbd_rocis, birthNumber).set(bbd_kateg, category));
    }
}

void addClient(Sample& sample, const Choices& choices, int number) {
    const QDate today = sample.station.today();
    // Two persons are followed by one company: numbers 2, 5 and 8 are companies.
    const Kind kind = number % 3 == 2 ? Kind::company : Kind::person;
    Row client = clients::FYZ_NOV(sample.station, kind).value().set(bbf_ico, QString::number(27'100'000 + 37 * number));
    (kind == Kind::person ? namePerson : nameCompany)(sample, client, number);
    locate(sample, client, number);
    link(sample, choices, client, number);
    specifyTaxes(client, number, today);
    client = clients::saveClient(sample.db, clients::completed(client, today)).saved.value();
    // A multiple of 12 is also a multiple of 3, so this client is a person.
    if (number % 12 == 0)
        addFamily(sample.db, client);
}

} // namespace

void addClients(Sample& sample) {
    Database& db = sample.db;
    // Read once before the first client and shared by all of them; the groups are created here.
    const Choices choices{db.from(fuinter).all(), db.from(cssz).all(), db.from(zpo).all(), addGroups(db)};
    // With 250 clients the batches hold 100, 100 and 50.
    for (int first = 0; first < sample.size.clients; first += clientsPerTransaction) {
        db.transaction([&] {
            for (int number = first; number < std::min(first + clientsPerTransaction, sample.size.clients); ++number)
                addClient(sample, choices, number);
        });
    }
}

} // namespace merkana::sample
