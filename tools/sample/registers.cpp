/*
 * Enters the subjects and code lists of the sample office: tax offices, social security offices,
 * health insurers, other subjects, document kinds and cases. Each subject row starts in
 * newSubject, gets the columns of its own table in the add function, and goes to enter, which
 * saves it with one invented contact. Random values come from the seeded generator in Sample, so
 * an added, dropped or moved draw changes whatever is drawn after it. The short names of staff are
 * read from sample.workers, so addStaff has to run first if more than the initial entry is to
 * appear.
 */
#include "data/registers.h"
#include "registers/contacts.h"
#include "sample/sample.h"
#include "station/counters.h"

namespace merkana::sample {

namespace {

struct Seat {
    // The street includes the house number, except in addOtherSubjects, which writes that number
    // to a column of its own.
    QString name, street, postalCode, town;
    QString host; ///< names its web and mail
};

// The upper bound of bounded is exclusive, so both groups lie between 100 and 998 and have three
// digits without padding.
QString phoneNumber(Sample& sample) {
    return QString("500 %1 %2").arg(sample.random.bounded(100, 999)).arg(sample.random.bounded(100, 999));
}

// Appends one random character at a time until there are seven. The alphabet leaves out l, o, 0
// and 1, which are easily misread.
QString dataBoxId(Sample& sample) {
    QString id;
    while (id.size() < 7)
        id += sample.anyOf(QString("abcdefghijkmnpqrstuvwxyz23456789"));
    return id;
}

// Fills the columns that the kinds of subject share. The letter selects a SubjectKind, which
// supplies the table and its column names, so one function serves four tables. The row is returned
// unsaved, for the caller to complete and pass to enter.
Row newSubject(Sample& sample, const QString& letter, const Seat& seat) {
    // The result is dereferenced unchecked, so the letter must be one that subjectKind knows; the
    // callers here use F, S, Z and O.
    const registers::SubjectKind& kind = *registers::subjectKind(letter);
    Row subject = newRow(sample.db, kind.table()).value();
    subject.set(kind.name, seat.name).set(kind.street, seat.street);
    return subject.set(kind.postalCode, seat.postalCode).set(kind.town, seat.town);
}

/// Saves a subject together with one contact person.
void enter(Sample& sample, const Row& subject) {
    // The surnames and the first names are all feminine forms, so any pair drawn from the two
    // lists fits together.
    const QStringList surnames{"Čermáková", "Doležalová", "Horáková", "Chalupová", "Kučerová",
                               "Marková",   "Pokorná",    "Říhová",   "Šimková",   "Veselá"};
    const QStringList names{"Alena", "Eva", "Hana", "Ivana", "Lenka", "Marie", "Petra", "Zuzana"};
    Row contact = newRow(sample.db, bb_lidi).value();
    // The subject is saved first, and the contact is attached to the row which that save returns.
    registers::attach(contact, sample.db.save(subject));
    contact.set(bli_prijm, sample.anyOf(surnames)).set(bli_jmeno, sample.anyOf(names));
    contact.set(bli_titul, sample.anyOf(QStringList{"", "Ing.", "Mgr.", "Bc."}));
    contact.set(bli_odd, sample.anyOf(QStringList{"podatelna", "kontrolní oddělení", "účtárna"}));
    contact.set(bli_funkce, sample.anyOf(QStringList{"referentka", "vedoucí"})).set(bli_tel_k, phoneNumber(sample));
    contact.set(bli_ema_k, QString("kontakt%1@posta.example").arg(contact.id().number()));
    registers::saveContact(sample.db, contact.set(bli_prac, sample.anyOf(sample.workers)));
}

void addTaxOffices(Sample& sample) {
    const std::pair<QString, Seat> offices[] = {
        {"451", {"Finanční úřad pro hlavní město Prahu", "Berní 28", "11121", "Praha 1", "fu-praha"}},
        {"461", {"Finanční úřad pro Jihomoravský kraj", "Mincovní 4", "60200", "Brno", "fu-brno"}},
        {"460", {"Finanční úřad pro Kraj Vysočina", "Stříbrná 2", "58601", "Jihlava", "fu-jihlava"}},
        {"3001", {"Územní pracoviště Brno I", "Celní 25", "60423", "Brno", "fu-brno1"}},
        {"3002", {"Územní pracoviště Brno II", "Tkalcovská 61", "60200", "Brno", "fu-brno2"}},
        {"3005", {"Územní pracoviště Brno-venkov", "Celní 8", "60424", "Brno", "fu-venkov"}},
        {"3006", {"Územní pracoviště v Blansku", "Železárenská 7", "67801", "Blansko", "fu-blansko"}},
        {"3019", {"Územní pracoviště ve Vyškově", "Dukelská 2", "68201", "Vyškov", "fu-vyskov"}}};
    for (const auto& [number, seat] : offices) {
        // The letter F selects the table that has the fu_ columns, so letter and columns must be
        // changed together. The same holds for S, Z and O below.
        Row office = newSubject(sample, "F", seat).set(fu_cis, number).set(fu_ds_id, dataBoxId(sample));
        office.set(fu_telust, phoneNumber(sample)).set(fu_banka, "Česká národní banka");
        // Padding to five places with the digit 2 keeps the result at eight characters: 451
        // becomes 77622451, and 3001 becomes 77623001.
        office.set(fu_matrika, "776" + number.rightJustified(5, '2'));
        // One host yields both addresses: fu-brno gives podatelna@fu-brno.example and
        // fu-brno.example.
        enter(sample, office.set(fu_email, "podatelna@" + seat.host + ".example").set(fu_url, seat.host + ".example"));
    }
}

void addSocialSecurityOffices(Sample& sample) {
    for (const Seat& seat : {Seat{"MSSZ Brno", "Důchodní 5", "60820", "Brno", "mssz-brno"},
                             Seat{"OSSZ Brno-venkov", "Polní 14", "60200", "Brno", "ossz-venkov"},
                             Seat{"OSSZ Blansko", "Nádražní 7", "67801", "Blansko", "ossz-blansko"},
                             Seat{"OSSZ Vyškov", "Sladovní 31", "68201", "Vyškov", "ossz-vyskov"}}) {
        Row office = newSubject(sample, "S", seat).set(sp_telefon, phoneNumber(sample));
        // The account number is built from the id of the row, which is known before the row is
        // saved.
        office.set(sp_ucet, QString("1011-79%1621/0710").arg(office.id().number() + 20));
        office.set(sp_ostatni, "Úřední hodiny: pondělí a středa 8–17.").set(sp_ds_id, dataBoxId(sample));
        enter(sample, office.set(sp_email, "posta@" + seat.host + ".example").set(sp_url, seat.host + ".example"));
    }
}

void addHealthInsurers(Sample& sample) {
    for (const Seat& seat : {Seat{"Národní zdravotní pojišťovna", "Lázeňská 4", "13000", "Praha 3", "nzp"},
                             Seat{"Moravská zaměstnanecká pojišťovna", "Hutní 11", "70300", "Ostrava", "mzp"},
                             Seat{"Cechovní zdravotní pojišťovna", "Řemeslná 9", "14000", "Praha 4", "czp"}}) {
        // The host doubles as the short name, so nzp is stored as NZP.
        Row insurer = newSubject(sample, "Z", seat).set(zp_znazev, seat.host.toUpper());
        insurer.set(zp_ciusam, QString("111%1006311/0710").arg(insurer.id().number()));
        insurer.set(zp_telefon, phoneNumber(sample)).set(zp_ds_id, dataBoxId(sample));
        enter(sample, insurer.set(zp_email, "info@" + seat.host + ".example").set(zp_url, seat.host + ".example"));
    }
}

void addOtherSubjects(Sample& sample) {
    // These streets carry no house number, because it is drawn below for bbb_cipo, from 1 to 59.
    for (const Seat& seat : {Seat{"Krajský soud v Brně", "Soudní", "60195", "Brno", "soud"},
                             Seat{"Exekutorský úřad Brno-město", "Dražební", "60200", "Brno", "exekutor"},
                             Seat{"Moravská obchodní banka a.s.", "Zlatnická", "60200", "Brno", "banka"},
                             Seat{"Advokátní kancelář Jelínek", "Právnická", "61200", "Brno", "jelinek"},
                             Seat{"Živnostenský úřad města Brna", "Radniční", "60167", "Brno", "zivnost"}}) {
        Row subject = newSubject(sample, "O", seat).set(bbb_cipo, QString::number(sample.random.bounded(1, 60)));
        // The range gives exactly eight digits. The number is drawn once and kept, because bbb_dic
        // has to repeat it after CZ.
        const QString number = QString::number(sample.random.bounded(20'000'000, 70'000'000));
        subject.set(bbb_cislo, subject.id().text()).set(bbb_ico, number).set(bbb_dic, "CZ" + number);
        subject.set(bbb_telef, phoneNumber(sample)).set(bbb_ds_id, dataBoxId(sample));
        subject.set(bbb_email, "info@" + seat.host + ".example").set(bbb_url, seat.host + ".example");
        enter(sample, subject.set(bbb_prac, sample.anyOf(sample.workers)));
    }
}

void addCodeLists(Sample& sample) {
    // Each entry holds code, name, mark and period in that order, and the loop unpacks them by
    // position.
    const std::array<QString, 4> kinds[] = {{"VYZ", "Výzva", "S", "5"},          {"ROZ", "Rozhodnutí", "A", "10"},
                                            {"PV", "Platební výměr", "A", "10"}, {"DP", "Daňové přiznání", "A", "10"},
                                            {"FA", "Faktura", "S", "10"},        {"SML", "Smlouva", "V", "10"},
                                            {"DOP", "Dopis", "S", "3"}};
    for (const auto& [code, name, mark, period] : kinds) {
        // The set calls work on a row inside the temporary that newRow returns, so the result is
        // copied into a Row and not bound to a reference.
        Row kind = newRow(sample.db, bb_drupo)->set(bbr_znazev, code).set(bbr_nazev, name);
        sample.db.save(kind.set(bbr_sk_zn, mark).set(bbr_sk_lh, period));
    }
    const std::array<QString, 2> cases[] = {
        {"KDPH", "Kontrola DPH 2025"}, {"ODV", "Odvolání proti doměrku"}, {"SPL", "Žádost o splátky daně"}};
    for (const auto& [code, name] : cases) {
        Row matter = newRow(sample.db, bb_kau)->set(bbz_znazev, code).set(bbz_nazev, name);
        sample.db.save(matter.set(bbz_prac, sample.anyOf(sample.workers)));
    }
}

} // namespace

void addRegisters(Sample& sample) {
    // The five steps share one transaction, so the registers are written as one unit.
    sample.db.transaction([&] {
        // The order is part of the sample data, since the steps draw from the same generator:
        // swapping two of them gives other phone numbers and contacts.
        for (const auto step :
             {addTaxOffices, addSocialSecurityOffices, addHealthInsurers, addOtherSubjects, addCodeLists})
            step(sample);
    });
}

} // namespace merkana::sample
