/*
 * Produces the same letters on every run: each value follows from the letter's number, and the
 * dates are fixed. The values for the whole report are filled in first, then the letters from 1 up
 * are added, each holding the same content under several field names so that different reports can
 * read it.
 */
#include "sample_post.h"

namespace merkana::print {

namespace {

// The direction changes just three values, the two marks and the prefix of PID; everything else
// depends on the number alone.
Record sampleLetter(int number, bool received) {
    // The lists have four, three and five entries, so the same combination comes back only after
    // 60 letters.
    static const QStringList parties{"Finanční úřad pro Jihomoravský kraj, Územní pracoviště Brno I",
                                     "Ing. Růžena Křížová", "Okresní správa sociálního zabezpečení Žďár nad Sázavou",
                                     "Všeobecná zdravotní pojišťovna České republiky"};
    // The empty entry gives every third letter, starting with number 2, no client.
    static const QStringList clients{"Šťastný a synové, truhlářství s.r.o.", "Čeněk Říha", ""};
    // The first text has to wrap in a column, and the fourth has a line break of its own.
    static const QStringList subjects{
        "Výzva k odstranění pochybností o správnosti a úplnosti přiznání k dani z přidané hodnoty za zdaňovací období "
        "říjen až prosinec a k předložení evidence pro daňové účely",
        "Plná moc", "Platební výměr na úrok z prodlení", "Přehled o příjmech a výdajích\nPříloha: potvrzení o zálohách",
        "Žádost o posečkání úhrady daně"};
    // Up to three letters share a day: 1 and 2 fall on 1 February, 3 to 5 on the 2nd, and letter
    // 50 on the 17th.
    const QDate date = QDate(2026, 2, 1).addDays(number / 3);

    // Letters 1, 5 and 9 have neither a person nor a department, letter 3 has the department alone
    // and letter 2 has both. A person without a department does not occur.
    Record letter{{"pxo", received ? "PRI" : "ODE"},
                  {"znak", received ? "p" : "o"},
                  {"PID", (received ? "I-" : "Y-") + QString::number(120000 + number)},
                  {"poradi", QString::number(number)},
                  {"jecj", "1284455/26/3001-52523-711458"},
                  {"prac", "Dvořák"},
                  {"druh", "výzva"},
                  {"kauza", "KONTROLA25"},
                  {"hotovo", number % 3 ? "+" : "-"},
                  {"bby_jeprac", number % 2 ? "" : "Mgr. Jiří Němeček"},
                  {"bby_jeodd", number % 4 == 1 ? "" : "Oddělení vyměřovací"},
                  {"bby_a_uli", "náměstí Svobody"},
                  {"bby_a_cipo", "98/4"},
                  {"bby_a_psc", "60200"},
                  {"bby_a_obec", number % 5 ? "Brno" : "Brandýs nad Labem-Stará Boleslav"}};
    // Writes one value under all the given names, so the names of different reports cannot drift
    // apart in content.
    const auto put = [&](const QStringList& names, const Value& value) {
        for (const QString& name : names)
            letter.set(name, value);
    };
    put({"datum", "bbi_datpri", "bby_datode"}, date);
    put({"cj", "bbi_cj", "bby_cj"}, QString("DK-%1/2026").arg(number));
    put({"odadr", "odes", "bbi_od", "bby_adr"}, parties[number % parties.size()]);
    put({"kli", "bbi_klinaz", "bby_klinaz"}, clients[number % clients.size()]);
    put({"vec", "bbi_vec", "bby_vec"}, subjects[number % subjects.size()]);
    // Even numbers get a null date, which covers letters without a deadline.
    put({"termin", "bbi_termin", "bby_termin"}, number % 2 ? date.addDays(15) : QDate());
    return letter;
}

} // namespace

ReportData samplePost(int letters) {
    // The date of printing is fixed too, so the expected text of a page does not depend on the day
    // of the test.
    ReportData data{.office = "Daňová kancelář Příhoda a Žáková s.r.o.",
                    .today = {2026, 3, 10},
                    .parameters = {{"bot_od", QDate(2026, 2, 1)},
                                   {"bot_do", QDate(2026, 2, 28)},
                                   {"klinaz", "Šťastný a synové, truhlářství s.r.o."},
                                   {"tmp_dru", "výzva"},
                                   {"tmp_kau", "KONTROLA25"},
                                   {"pacy_dat", QDate(2026, 3, 11)},
                                   {"pacy_tisodes", ""},
                                   {"pacy_podnaz", "Daňová kancelář Příhoda a Žáková s.r.o., Údolní 12, 602 00  Brno"},
                                   {"pacy_rec", letters}}};
    for (int number = 1; number <= letters; ++number)
        data.rows.push_back(sampleLetter(number, number <= letters / 2));
    return data;
}

} // namespace merkana::print
