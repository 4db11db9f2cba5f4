// Firms, bodies and persons that are neither clients nor offices.

#include "data/notification_links.h"
#include "data/registers.h"
#include "registers/contacts.h"
#include "registers/ui/controls.h"
#include "registers/ui/windows.h"
#include "station/counters.h"

namespace merkana::registers {

namespace {

// Cascade run when a subject is deleted from the list. Contacts and notification links are stored
// apart from the subject, so without these two steps they would remain and refer to a row that is
// gone.
void oss_smaz(Station& station, const Row& subject) {
    deleteContactsOf(station.db, subject);
    deleteNotificationLinksOf(station.db, subject);
}

// Shared by the editing list and the pick list, so a change here reaches both. The parameter
// exists because they head the company number column differently: the list passes "IČ", the pick
// list "Ičo".
ListDefinition otherSubjects(const QString& companyNumberHeader) {
    return {.caption = " O s t a t n í   s u b j e k t y",
            .help = "úřady",
            .table = bb_oss,
            .rights = Area::os,
            .owner = bbb_prac,
            .order = bbbnazev,
            .columns = {{"Název", bbb_nazev, bbbnazev, {"Hlenazev", 30}, 44},
                        {companyNumberHeader, bbb_ico, bbbico, {"Hlecislo", 8}},
                        {"Správce", bbb_prac, bbbprac, {"Hlespravce", 8}}},
            .card = form::oss_kar,
            .deletion = {.question = " Opravdu chcete vymazat tento subjekt ?      ",
                         .title = bbb_nazev,
                         .cascade = oss_smaz},
            .size = {680, 480},
            .activationFocusesGrid = true};
}

/// Only the subjects that are entered in the list get a number.
std::optional<Row> newNumberedSubject(List& list) {
    // The number is the row's own id written as text, so id 57 gives "57". When newRow yields no
    // row, there is nothing to number and the empty result goes back to the caller.
    std::optional<Row> subject = newRow(list.db, bb_oss);
    if (subject)
        subject->set(bbb_cislo, subject->id().text());
    return subject;
}

Window* newOtherSubjectList(Desk& desk) {
    ListDefinition subjects = otherSubjects("IČ");
    // Set on this copy only, so the pick list, which calls otherSubjects itself, does not get this
    // numbering.
    subjects.create = newNumberedSubject;
    auto* list = new List(desk, subjects);
    // The last button's action captures the list by pointer and may therefore run only while the
    // list exists.
    list->addActions({contactsButton(*list, "O"), webButton(*list, bbb_url),
                      list->iconButton("ButTop", "top", "Na začátek", [list] { list->browser().grid().goToFirst(); })});
    return list;
}

class OtherSubjectCard : public Card {
public:
    OtherSubjectCard(Desk& desk, const Row& subject, CardResult& result)
        : Card(desk, {.caption = " S u b j e k t", .help = "úřady", .size = {760, 0}}, subject, result) {
        // Up to two characters of any kind may come first, then digits only. Typing cz12345678
        // fits, and the edit handler turns it into CZ12345678.
        Input& taxNumber = field("Dič", bbb_dic).accepts(".{0,2}[0-9]*");
        taxNumber.onEdit([this] { set(bbb_dic, row()[bbb_dic].toUpper()); });
        const Group address{"Adresa",
                            {Across{field("Ulice", bbb_uli), field("Číslo", bbb_cipo)},
                             Across{field("Psč", bbb_psc).mask("99999"), field("Obec", bbb_obec)},
                             field("Oddělení", bbb_odd)}};
        const Group representative{"Zástupce",
                                   {Across{field("Titul", bbb_titul).characters(8), field("Jméno", bbb_jmeno)},
                                    field("Příjmení", bbb_prijm), field("Funkce", bbb_funkce)}};
        const Matrix reach{{field("Telefon", bbb_telef), field("Mobil", bbb_mobil), field("Fax", bbb_fax)},
                           {field("E-mail", bbb_email).email(), field("Skype", bbb_skype), field("ICQ", bbb_icq)}};
        layout(Down{Across{field("Název", bbb_nazev), field("Ičo", bbb_ico).mask("99999999"), taxNumber},
                    Across{address, representative}, Group{"Spojení", {reach}}, field("Adresa URL", bbb_url),
                    Across{field("Číslo bank. účtu", bbb_cibeu), field("Dat. schránka ID", bbb_ds_id),
                           managerField(*this, bbb_prac, Area::os)},
                    memo("Poznámka", bbb_pozn)});
        addActions({webButton(*this, bbb_url)});
        offerAddresses(officialAddress, deliveryAddress);
    }

private:
    // Each problem found by oss_spravne is reported on its own, so two problems give two refusals.
    // Only an empty list lets the base class save; otherwise the empty result tells the caller
    // that nothing was stored.
    std::optional<Row> store() override {
        const QStringList problems = oss_spravne(db, row());
        for (const QString& problem : problems)
            refuseSave(problem);
        return problems.isEmpty() ? Card::store() : std::nullopt;
    }
};

} // namespace

void addOtherSubjectWindows(StartForm& forms) {
    // The three keys must match their use elsewhere: form::oss_kar, for one, is the card that the
    // shared definition names.
    forms.add(form::oss_set, newOtherSubjectList);
    addPickList(forms, form::oss_vs, [] { return otherSubjects("Ičo"); });
    forms.add<OtherSubjectCard>(form::oss_kar);
}

} // namespace merkana::registers
