// Tax offices, social-security offices and health insurers.

#include "base/text.h"
#include "data/registers.h"
#include "registers/contacts.h"
#include "registers/ui/controls.h"
#include "registers/ui/windows.h"

#include <QPlainTextEdit>

namespace merkana::registers {

namespace {

/// What the lists and pick-lists of all offices have in common. A register that the settings take as supplied data is
/// only shown.
ListDefinition officeList(ListDefinition list, bool Configuration::*isEditedHere) {
    // The last parameter names the setting that belongs to this register. It is read from the
    // station when the list asks, so one function serves all three registers.
    list.help = "úřady";
    list.editable = [isEditedHere](const Station& station) { return station.config.*isEditedHere; };
    // Replaces the deletion as a whole, so one set by the caller would be lost. The contacts of
    // the office are deleted along with it.
    list.deletion = {.question = " Opravdu chcete vymazat tento subjekt ?      ",
                     .title = [](const Row& office) { return asSubject(office).name; },
                     .cascade = [](Station& station, const Row& office) { deleteContactsOf(station.db, office); }};
    list.postalAddress = officeAddress;
    list.size = {1000, 480};
    return list;
}

// The kind must be a letter that subjectKind knows, because its result is used without a test for
// null. The search looks inside the name, so a word from the middle finds the office too.
Column nameColumn(const QString& kind, int searchLength) {
    return {.header = "Název",
            .text = subjectKind(kind)->name,
            .order = subjectKind(kind)->byName,
            .seek = {"Hlenaz", searchLength, Seek::inside},
            .characters = 52};
}

// The fields are chosen by the table of the row, which lets the same function serve
// social-security offices and health insurers.
QString postalCodeAndTown(const Row& office) {
    return joinFilled({office[kindOf(office).postalCode], office[kindOf(office).town]});
}

// Ordered by number unless the caller changes it, as the pick-list does for a text that begins
// with a letter.
ListDefinition taxOffices() {
    const Column number{.header = "Číslo", .text = fu_cis, .order = fucis, .seek = {"Hlecis", 5}, .characters = 8};
    return officeList({.caption = " F i n a n č n í   ú ř a d y",
                       .table = fuinter,
                       .rights = Area::fu,
                       .order = fucis,
                       .columns = {number, nameColumn("F", 36)},
                       .details = {{"Název", fu_nazev},
                                   {"Ulice", fu_ulice},
                                   {"Psč", fu_psc},
                                   {"Město", fu_mesto},
                                   {"Tel. - úst.", fu_telust},
                                   {"Fax", fu_fax},
                                   {"E-mail", fu_email},
                                   {"DS ID", fu_ds_id},
                                   {"Banka", fu_banka},
                                   {"Matrika", fu_matrika}},
                       .card = form::fu_kar},
                      &Configuration::bbcedifu);
}

ListDefinition socialSecurityOffices(const QString& caption) {
    return officeList({.caption = caption,
                       .table = cssz,
                       .rights = Area::sp,
                       .columns = {nameColumn("S", 40)},
                       .details = {{"Název", sp_nazev},
                                   {"Ulice", sp_ulice},
                                   {"Psč a město", postalCodeAndTown},
                                   {"Telefon", sp_telefon},
                                   {"Fax", sp_fax},
                                   {"El. podatelna", sp_email},
                                   {"DS ID", sp_ds_id},
                                   {"Č. účtu", sp_ucet}},
                       .card = form::sp_kar},
                      &Configuration::bbcedisp);
}

// The name is the last column here, which is where InformedList puts the focus; the pick-list
// turns the columns round.
ListDefinition healthInsurers(const QString& caption) {
    return officeList({.caption = caption,
                       .table = zpo,
                       .rights = Area::zp,
                       .columns = {{.header = "Zkratka", .text = zp_znazev}, nameColumn("Z", 36)},
                       .details = {{"Název", zp_nazev},
                                   {"Ulice", zp_ulice},
                                   {"Psč a město", postalCodeAndTown},
                                   {"Telefon", zp_telefon},
                                   {"Fax", zp_fax},
                                   {"E-mail", zp_email},
                                   {"DS ID", zp_ds_id},
                                   {"Číslo účtu\n(pro samoplátce)", zp_ciusam}},
                       .card = form::zp_kar},
                      &Configuration::bbcedizp);
}

// The kind is needed for an empty list, where no row tells whose contacts to show. The list is
// returned so that a window can be built and completed in one expression.
List* withContactsAndWeb(List* list, const QString& kind, const TextField& url) {
    list->addActions({contactsButton(*list, kind), webButton(*list, url)});
    return list;
}

/// A list with a box of further information on the current office, which is edited in place and saved without stamps
/// as soon as the box is left.
class InformedList : public List {
public:
    // The box reads through text and writes through change. Typing thus alters a copy in edited_,
    // and nothing reaches the database before write.
    InformedList(Desk& desk, const ListDefinition& offices, const TextField& information, const QString& buttonCaption)
        : List(desk, offices), information_(information),
          box_(memo("Další informace",
                    {information.name(), 0, [this] { return text(); }, [this](const Value& typed) { change(typed); }},
                    6)) {
        // Both ways out save: leaving the box writes and keeps it open, Escape writes and closes
        // it.
        box_.onLeave([this] { write(); }).onKey(Qt::Key_Escape, [this] { hideBox(); });
        addBelow(part(Down{box_}).visibleWhen([this] { return shown_; }));
        addActions({rowButton("ButInfo", buttonCaption, [this](const Row&) { showBox(); })});
        // Columns are counted from 0: with one column the focus goes to 0, with the two of the
        // health insurers to 1. In both lists this is the name.
        browser().grid().focusColumn(int(offices.columns.size()) - 1);
    }

private:
    Value text() const {
        if (!current())
            return QString();
        // A pending edit is shown only for the office it belongs to. If the grid has moved on
        // before the edit is saved, the box shows the stored text of the new office.
        return (edited_ && edited_->id() == current()->id() ? *edited_ : *current())[information_];
    }

    // Each change starts from the current row and replaces the earlier copy. Without a current
    // office or the right to its card, what was typed is dropped.
    void change(const Value& typed) {
        if (current() && may(Act::card))
            edited_ = Row(*current()).setValue(information_, typed);
    }

    void write() {
        // Reached on leaving the box and again on closing it; the second call finds nothing
        // pending and returns.
        if (!edited_)
            return;
        if (db.find(edited_->table(), edited_->id())) // another station may have deleted the office
            db.save(*edited_, Stamping::no);
        // Cleared before the reload, so that the box shows what the grid has read and not the old
        // copy. This also drops the edit of an office that is gone.
        edited_.reset();
        browser().grid().reload();
    }

    void showBox() {
        // The box must be visible before it can take the focus, hence the flag and the refresh
        // first.
        shown_ = true;
        refresh();
        // The right may differ from one office to the next, so it is asked at each opening. The
        // cast relies on the memo's widget being a QPlainTextEdit.
        static_cast<QPlainTextEdit*>(box_.widget())->setReadOnly(!may(Act::card));
        box_.focus();
    }

    // Saves first, while the edit is still at hand. If moving the focus to the grid makes the box
    // report that it was left, write has nothing more to do.
    void hideBox() {
        write();
        shown_ = false;
        browser().grid().setFocus();
    }

    // Receives clicks on the bare window and those that its child widgets do not accept; such a
    // click closes the open box.
    void mousePressEvent(QMouseEvent*) override {
        if (shown_)
            guard("Click", [this] { hideBox(); });
    }

    const TextField& information_;
    // The office as edited but not yet saved; empty when nothing is pending.
    std::optional<Row> edited_;
    bool shown_ = false;
    Input& box_;
};

/// These pick-lists start at the typed name, but show the offices in the order in which they were entered.
Window* newPickListAsEntered(Desk& desk, ListDefinition offices, const Index& byName, const QString& text,
                             Picked& x_par) {
    // The index by name has to be set before the pick-list is built, as the text is sought in it.
    // The order is taken away only after that.
    offices.order = byName;
    auto* list = new PickList(desk, offices, text, x_par);
    list->browser().setOrder({});
    return list;
}

class OfficeCard : public Card {
protected:
    // An office has one address to offer, so the first of the two is left empty.
    OfficeCard(Desk& desk, const QString& caption, const Row& office, CardResult& result)
        : Card(desk, {.caption = caption, .help = "úřady", .stornoCloses = false, .size = {760, 0}}, office, result) {
        offerAddresses({}, officeAddress);
    }

    // Works for all three registers, because the name field follows from the table of the row.
    Input& nameField() {
        const TextField& name = kindOf(row()).name;
        return field("Název", name).check(unique(name, " Zadaný název je již použit !     "));
    }

    // The data box is passed in because SubjectKind has no field for it; street, postal code and
    // town come from there.
    Item addressGroup(const TextField& dataBox) {
        const SubjectKind& kind = kindOf(row());
        return Group{"Adresa",
                     {field("Ulice a číslo domu", kind.street), field("Psč", kind.postalCode).mask("99999"),
                      field("Město", kind.town), field("Dat. schránka ID", dataBox)}};
    }

    // The telephone arrives as a finished item and the e-mail as an input, since their labels
    // differ and the input is still to be marked as e-mail here. The call also adds the "Web"
    // button, so a card should make it once.
    Item reachGroup(const Item& phone, const TextField& fax, Input& email, const TextField& url) {
        addActions({webButton(*this, url)});
        return Group{"Spojení", {phone, field("Fax", fax), email.email(), field("Adresa URL", url)}};
    }

private:
    // Tests the office as a whole, besides the checks on number and name that single fields carry.
    QString problem() override { return officeProblem(db, row()); }
};

struct TaxOfficeCard : OfficeCard {
    TaxOfficeCard(Desk& desk, const Row& office, CardResult& result)
        : OfficeCard(desk, " K a r t a   f i n a n č n í h o   ú ř a d u", office, result) {
        // Passes the whole row, so that the office can be told from the others when its number is
        // looked for.
        const auto numberTaken = [this] {
            return isNumberTaken(db, row()) ? " Zadané číslo je již použito !     " : "";
        };
        layout(Down{Across{field("Číslo", fu_cis).digits().check(numberTaken), nameField()},
                    Across{addressGroup(fu_ds_id), reachGroup(field("Telefon - ústředna", fu_telust), fu_fax,
                                                              field("E-mail", fu_email), fu_url)},
                    Across{field("Banka", fu_banka), field("Matrika", fu_matrika),
                           field("Fin. ředitelství", fu_finred).digits()},
                    memo("Poznámka", fu_pozn)});
    }
};

// Shows the same information field that InformedList edits below the list, here as part of the
// card and saved with it.
struct SocialSecurityCard : OfficeCard {
    SocialSecurityCard(Desk& desk, const Row& office, CardResult& result)
        : OfficeCard(desk, " K a r t a   p r a c o v i š t ě   Č S S Z", office, result) {
        layout(Down{nameField(),
                    Across{addressGroup(sp_ds_id),
                           reachGroup(field("Telefon", sp_telefon), sp_fax, field("El. podatelna", sp_email), sp_url)},
                    field("Účet", sp_ucet), memo("Další informace", sp_ostatni).enlargeable(),
                    memo("Poznámka", sp_pozn)});
    }
};

// The abbreviation stands beside the name, and this card alone among the three offers the diary.
struct HealthInsurerCard : OfficeCard {
    HealthInsurerCard(Desk& desk, const Row& office, CardResult& result)
        : OfficeCard(desk, " K a r t a   z d r a v o t n í   p o j i š ť o v n y", office, result) {
        layout(Down{Across{nameField(), field("Zkratka", zp_znazev)},
                    Across{addressGroup(zp_ds_id),
                           reachGroup(field("Telefon", zp_telefon), zp_fax, field("E-mail", zp_email), zp_url)},
                    field("Číslo účtu (samoplátci)", zp_ciusam), memo("Další informace", zp_ostatni).enlargeable(),
                    memo("Poznámka", zp_pozn)});
        offerDiary();
    }
};

// The list, the pick-list and the card are registered together. The plain List is enough here, as
// tax offices have no box of further information.
void addTaxOffices(StartForm& forms) {
    forms.add<TaxOfficeCard>(form::fu_kar);
    forms.add(form::fu, [](Desk& desk) { return withContactsAndWeb(new List(desk, taxOffices()), "F", fu_url); });
    forms.add(form::fu_vs, [](Desk& desk, const PickRequest& request, Picked& x_par) {
        ListDefinition offices = taxOffices();
        // The order decides in which index the text is sought: "Brno" goes to the names, "12"
        // stays with the numbers.
        if (beginsWithLetter(request.text))
            offices.order = funazev;
        return new PickList(desk, offices, request.text, x_par);
    });
}

void addSocialSecurityOffices(StartForm& forms) {
    forms.add<SocialSecurityCard>(form::sp_kar);
    forms.add(form::socp, [](Desk& desk) {
        const ListDefinition offices = socialSecurityOffices(
            " P r a c o v i š ť ě   Č e s k é   s p r á v y   s o c i á l n í h o   z a b e z p e č e n í ");
        return withContactsAndWeb(new InformedList(desk, offices, sp_ostatni, "&Další inf."), "S", sp_url);
    });
    forms.add(form::sp_vs, [](Desk& desk, const PickRequest& request, Picked& x_par) {
        const ListDefinition offices = socialSecurityOffices(" P r a c o v i š t ě   Č S S Z");
        // A text that does not begin with a letter, such as a number or nothing at all, cannot be
        // a name. It is dropped, and the pick-list opens without a search.
        return beginsWithLetter(request.text) ? newPickListAsEntered(desk, offices, spnazev, request.text, x_par)
                                              : new PickList(desk, offices, {}, x_par);
    });
}

void addHealthInsurers(StartForm& forms) {
    forms.add<HealthInsurerCard>(form::zp_kar);
    forms.add(form::zp, [](Desk& desk) {
        const ListDefinition insurers =
            healthInsurers(" Z d r a v o t n í   p o j i š ť o v n y   Č e s k é   r e p u b l i k y");
        // Kept in a variable of its own type, because the diary is offered before the contacts and
        // web buttons are added.
        auto* list = new InformedList(desk, insurers, zp_ostatni, "&Další informace");
        list->offerDiary();
        return withContactsAndWeb(list, "Z", zp_url);
    });
    forms.add(form::zp_vs, [](Desk& desk, const PickRequest& request, Picked& x_par) {
        ListDefinition insurers = healthInsurers(" Z d r a v o t n í   p o j i š ť o v n y");
        // Puts the name in front of the abbreviation, in keeping with the search, which goes by
        // name.
        std::ranges::reverse(insurers.columns);
        // The text is passed on whatever it begins with, unlike in the pick-list of the
        // social-security offices.
        return newPickListAsEntered(desk, insurers, zpnazev, request.text, x_par);
    });
}

} // namespace

// The one entry point for the windows of all three registers; everything above is local to them.
void addOfficeWindows(StartForm& forms) {
    addTaxOffices(forms);
    addSocialSecurityOffices(forms);
    addHealthInsurers(forms);
}

} // namespace merkana::registers
