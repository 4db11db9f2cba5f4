/*
 * Checks the rules for finding subjects, for unique numbers and codes and for laying out
 * addresses, without opening a window. The tests that search or look for duplicates save rows
 * first and run once for each database engine; those for addresses use rows that exist only in
 * memory.
 */
#include "base/address.h"
#include "data/clients.h"
#include "data/registers.h"
#include "registers/code_lists.h"
#include "registers/contacts.h"
#include "station/counters.h"
#include "support/test_office.h"

namespace merkana::registers {
namespace {

struct Rules : OnBothEngines, TestOffice {
    Rules() : TestOffice(GetParam()) {}

    // The field itself tells which table the row belongs to. The saved row is returned, so a
    // caller can set more fields and save it again.
    Row add(const TextField& field, const QString& text) {
        return db.save(newRow(db, field.table())->set(field, text));
    }
};
ON_BOTH_ENGINES(Rules);

TEST_P(Rules, ASubjectIsFoundExactlyOrElseFirstInCzechOrder) {
    // Saved out of order, so that the order of entry cannot give the right answer by chance. In
    // Czech, "ch" sorts after "h", which puts "Chata" behind "Cibule".
    for (const char* name : {"Chata", "Hora", "NOVÁK", "Novák", "Nováček", "Cibule"})
        add(bbb_nazev, name);
    db.save(add(bbf_nazev, "Lípa").set(bbf_dic, "CZ123"));
    db.save(add(fu_nazev, "Brno").set(fu_cis, "70"));
    db.save(add(fu_nazev, "Zlín").set(fu_cis, "007"));
    // Kind, typed text and expected name. "nov" takes "Nováček", the first in order, while "Novák"
    // is an exact hit that beats "NOVÁK". For "F", 7 finds "007" by value, and "0" finds it as
    // well. A blank text, a lone minus and an unknown kind find nothing.
    const std::array<QString, 3> cases[] = {{"O", "nov", "Nováček"}, {"O", "Novák", "Novák"}, {"O", "c", "Cibule"},
                                            {"O", "x", ""},          {"O", " ", ""},          {"K", "-cz1", "Lípa"},
                                            {"K", "-", ""},          {"F", "7", "Zlín"},      {"F", "0", "Zlín"},
                                            {"F", "br", "Brno"},     {"X", "Hora", ""}};
    for (const auto& [kind, text, name] : cases) {
        const std::optional<Row> found = findSubject(db, kind, text);
        EXPECT_EQ(found ? asSubject(*found).name : QString(), name) << text.toStdString();
    }
}

TEST_P(Rules, NumbersAreUniqueByValueAndCodesExactly) {
    const Row seven = add(fu_cis, "7");
    add(fu_cis, "");
    // The saved row must not collide with itself. Empty numbers and "0" may repeat, but "007"
    // counts as the 7 already used.
    EXPECT_EQ(officeProblem(db, seven), "");
    EXPECT_EQ(officeProblem(db, *newRow(db, fuinter)), "");
    EXPECT_EQ(officeProblem(db, newRow(db, fuinter)->set(fu_cis, "0")), "");
    EXPECT_EQ(officeProblem(db, newRow(db, fuinter)->set(fu_cis, "007")).trimmed(), "Vložené číslo je již použito !");

    add(bbz_znazev, "AB");
    Row matter = newRow(db, bb_kau)->set(bbz_nazev, "Odvolání").set(bbz_znazev, "AB");
    EXPECT_EQ(entryProblem(db, matter).trimmed(), "Vložený zkrácený název je již použit");
    // Codes differ by case, so "ab" is free and the check goes on to the next problem, the missing
    // manager.
    EXPECT_EQ(entryProblem(db, matter.set(bbz_znazev, "ab")).trimmed(), "Pole 'Správce' není správně vyplněno");
}

TEST(Addresses, AreLaidOutForAnEnvelope) {
    EXPECT_EQ(postalCodeLine("", "Brno", "  "), "Brno");
    Row contact = Row(bb_lidi).set(bli_prijm, "Malá").set(bli_jmeno, "Eva").set(bli_uli_d, "Polní 3");
    contact.set(bli_psc_d, "110 00").set(bli_obc_d, "Praha");
    // The space after the first name stays even though no title follows it.
    EXPECT_EQ(contactAddress(contact, atHome()), "Malá Eva \nPolní 3\n110 00 Praha");

    Row firm = Row(bb_oss).set(bbb_nazev, "Dub").set(bbb_uli, "Lesní").set(bbb_psc, "60200").set(bbb_obec, "Brno");
    firm.set(bbb_ico, "12345678").set(bbb_dic, "CZ12345678").set(bbb_titul, "Ing.");
    // The title is left out while no person is named; it appears below, once the name is set. This
    // address has one space after the postal code, the delivery address two.
    EXPECT_EQ(officialAddress(firm), "Dub\nLesní\n602 00 Brno\nIČ : 12345678\nDIČ: CZ12345678");
    EXPECT_EQ(deliveryAddress(firm), "Dub\nLesní\n602 00  Brno");
    firm.set(bbb_odd, "účtárna").set(bbb_jmeno, "Jan").set(bbb_prijm, "Buk").set(bbb_cipo, "7");
    EXPECT_EQ(deliveryAddress(firm), "Dub\núčtárna\nIng. Jan Buk\nLesní 7\n602 00  Brno");
}

} // namespace
} // namespace merkana::registers
