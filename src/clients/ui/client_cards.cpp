/*
 * Defines the cards of a person and of a company and registers them, together with the pick-list
 * of legal forms. Each constructor composes the boxes that differ, such as identity, addresses and
 * insurance offices, and passes them to layOut of ClientCard, which adds the shared boxes. Editing
 * and saving then run through the base class. The person's card also leads to the children and the
 * spouse, for which the client must be stored first.
 */
#include "clients/ui/client_cards.h"

#include "clients/client.h"
#include "clients/ui/client_card.h"
#include "data/clients.h"
#include "data/registers.h"
#include "forms/catalogue/clients.h"
#include "forms/catalogue/shell.h"
#include "forms/catalogue/tax.h"
#include "forms/list.h"
#include "station/counters.h"

namespace merkana::clients {

namespace {

constexpr int icoDigits = 8;

// The fields are matched by position, so they must stay in the order of AddressFields: street,
// number, postcode, town.
AddressFields postAddress() {
    return {bbf_d_uli, bbf_d_cipo, bbf_d_psc, bbf_d_obec};
}

Items operator+(Items first, const Items& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class PersonCard : public ClientCard {
public:
    PersonCard(Desk& desk, const Row& person, CardResult& result)
        : ClientCard(desk, " P o d n i k a t e l", person, result) {
        addActions({button("ButDeti", "&Děti", [this] { showChildren(); }),
                    button("ButManzel", "&Manžel(ka)", [this] { showSpouse(); })});
        const Items identity{field("Příjmení (!)", bbf_prijm),
                             Across{field("Jméno", bbf_jmeno), field("Titul", bbf_titul).characters(10)},
                             field("Dodatek", bbf_dodat),
                             field("Rodné příjmení", bbf_ropri),
                             Across{field("Rodné číslo", bbf_rocis).mask("999999/9999"), field("Číslo OP", bbf_ciop)},
                             Across{dic(), wholeIco()}};
        // The office calls run while the arguments are being made, so both offices are registered
        // before layOut looks up their names.
        layOut({Group("Podnikatel", identity + registerEntry()), seat(),
                Group("Doručovací adresa", address(postAddress(), "Číslo"))},
               {office("Sociální pojišťovna (·)", "bbfspnazev", "S", bbf_idsp),
                field("Číslo poj. SP", bbf_cisp).digits(),
                office("Zdravotní pojišťovna (·)", "bbfzpnazev", "Z", bbf_idzp)},
               form::pre_dpsz);
    }

private:
    Input& wholeIco() {
        Input& input = ico().tip("Osm číslic, nebo nic");
        return input.holdsFocusUntil([&input] {
            // Seven digits mark the field and hold the focus in it; the eighth, or clearing the
            // field, takes the mark off and lets the user go on.
            const bool isWhole = input.text().isEmpty() || input.text().trimmed().size() >= icoDigits;
            input.mark(!isWhole);
            return isWhole;
        });
    }

    /// A family can belong only to a stored client.
    bool isStoredOnRequest() {
        // A stored client passes without a question. For a new one the answer must be yes and the
        // save must succeed; No, Cancel and a failed save all stop the action.
        return !isNew() || (prompt({" Chcete uložit nového klienta ?      ", "!?!?!?!?!", Icon::question,
                                    Buttons::yesNoCancel}) == Answer::yes &&
                            save());
    }

    void showChildren() {
        if (isStoredOnRequest())
            open(form::deti, row().id());
    }

    void showSpouse() {
        if (!isStoredOnRequest())
            return;
        // Opens the first spouse row of this client. If there is none, a new row is linked to him
        // by bbm_idbbf before it is opened, and if no new row can be had, nothing opens.
        if (const auto spouse = db.from(bb_man).where(bbm_idbbf == row().id()).first())
            open(form::manz, *spouse);
        else if (auto fresh = newRow(db, bb_man))
            open(form::manz, fresh->set(bbm_idbbf, row().id()));
    }
};

class CompanyCard : public ClientCard {
public:
    CompanyCard(Desk& desk, const Row& company, CardResult& result)
        : ClientCard(desk, " S p o l e č n o s t", company, result) {
        const Items identity{name(), Across{dic(), icoFromDic()}};
        // On this card bbf_prijm, bbf_jmeno and bbf_rocis describe the representative, while on
        // the person's card the same fields describe the client himself.
        const Items representative{
            Across{field("Příjmení", bbf_prijm).limit(25).characters(20), field("Jméno", bbf_jmeno)},
            field("Rodné číslo", bbf_rocis).mask("999999/9999")};
        layOut({Group("Společnost", identity + registerEntry()), seat(),
                Group("Doručovací adresa", address(postAddress(), "č.p.")),
                Group("Statutární orgán",
                      representative + address({bbf_s_uli, bbf_s_cipo, bbf_s_psc, bbf_s_obec}, "č.p."))},
               {office("Sociální pojišťovna (·)", "spol_spnazev", "S", bbf_idsp)}, form::pre_dp);
        onKey(Qt::Key_F9, [this] { open(form::kalendar); });
        offerDiary();
    }

private:
    Input& name() {
        // The namesake warning comes as soon as the name is left, and store repeats it at saving.
        return field("Název  (!)", bbf_nazev)
            .required(" Název klienta musí být vyplněn     ", leaveTitle)
            .onLeave([this] { warnOfNamesake(); });
    }

    Input& icoFromDic() {
        Input& input = ico();
        return input.onEnter([this, &input] {
            if (input.text().isEmpty())
                input.enter(row()[bbf_dic].mid(2, icoDigits));
        });
    }
};

// The filter is the condition that the card applies to a typed code, so typing and picking accept
// the same forms.
ListDefinition legalFormList(bool forPerson) {
    return {.caption = " P r á v n í   f o r m y",
            .help = "Právní formy",
            .table = pra_for,
            .filter = legalFormsOf(forPerson),
            .order = pfocislo,
            .columns = {{"Kód", pfo_cislo, pfocislo, {"Hlecislo", 14}, 7},
                        {"Název", pfo_nazev, pfonazev, {"Hlenazev", 30}, 60}}};
}

} // namespace

void addClientCards(StartForm& forms) {
    forms.add<PersonCard>(form::fyz_kar);
    forms.add<CompanyCard>(form::spol_kar);
    // Needs its own function, because the definition depends on whether the request is for a
    // person or a company.
    forms.add(form::pfo_vs, [](Desk& desk, const LegalFormPick& request, Picked& x_par) {
        return new PickList(desk, legalFormList(request.forPerson), request.text, x_par);
    });
}

} // namespace merkana::clients
