// The list and the pick-list of contact people.

#include "base/text.h"
#include "data/notification_links.h"
#include "data/registers.h"
#include "registers/contacts.h"
#include "registers/ui/controls.h"
#include "registers/ui/subject_chooser.h"
#include "registers/ui/windows.h"

#include <QKeyEvent>

namespace merkana::registers {

namespace {

QString surnameAndName(const Row& contact) {
    return joinFilled({contact[bli_prijm], contact[bli_jmeno]});
}

// The subject is passed as a function and asked for only when a card is opened. Both windows hand
// this definition to their base class before their panel exists, so calling the function while the
// definition is being built would read an unconstructed member.
ListDefinition contacts(const QString& caption, const Index& order, std::function<Subject()> chosenSubject) {
    // The last value tells the card that the list was empty: it is true for a new contact while
    // the list has no current record.
    const auto openCard = [chosenSubject = std::move(chosenSubject)](Window& list, const Row& contact) {
        return list.open(form::lidi_kar, {contact, chosenSubject(), contact.isNew() && !list.currentRecord()});
    };
    return {.caption = caption,
            .help = "Lidé - kontakty",
            .table = bb_lidi,
            .rights = Area::li,
            .owner = bli_prac,
            .order = order,
            .columns = {{" Jméno", surnameAndName, blijmeno, {"Hlejmeno", 36, Seek::prefix, seekContact}, 30},
                        {"Správce", bli_prac, bliprac, {"Hlespravce", 8}}},
            .card = openCard,
            .cardOnEmptyListAdds = true,
            .deletion = {.question = " Opravdu chcete vymazat tento záznam ?      ",
                         .title = surnameAndName,
                         .cascade = [](Station& station,
                                       const Row& contact) { deleteNotificationLinksOf(station.db, contact); }},
            .officialAddress = [](const Row& contact) { return contactAddress(contact, atWork()); },
            .postalAddress = [](const Row& contact) { return contactAddress(contact, atHome()); },
            .size = {1060, 500},
            .activationFocusesGrid = true};
}

// Compares with the user's short name, the value that the contact card writes as manager.
Filter managedByUser(const Station& station) {
    return bli_prac == station.user.dik_uzizjm;
}

/// What both windows have around the grid: the choice of a subject, and the current contact in full.
class ContactPanel : public QObject {
public:
    /// `ownOfSubject` is which of a subject's contacts a user sees who may not see all.
    ContactPanel(List& list, const Subject& subject, Filter ownOfSubject)
        : list_(list), chooser_(list, "Volba", subject), ownOfSubject_(std::move(ownOfSubject)) {
        chooser_.nameBox.limit(36);
        // The new restriction must be in place before the focus is set, because the focus depends
        // on whether the subject has a contact.
        chooser_.onChosen = [this](const Row&) {
            showSubject();
            focusRowOrNew();
        };
        Button& everyone = list.button("ButVsi", "Všic&hni", [this] { showEveryone(); });
        list.addAbove(Across{chooser_.line(), everyone.enabledWhen([this] { return !showsEveryone_; })});
        list.addBeside(details());
        // The owner is looked up once per change of row and kept, so the displays that need it do
        // not each query the database.
        list.browser().onCurrentChanged = [this] { findOwner(); };
        // The search box is found by the name that contacts gives to its first column. The two
        // have to stay the same, or there is no widget to install the filter on.
        list.findChild<QWidget*>("Hlejmeno")->installEventFilter(this);
        list.offerDiary();
        // Covers the row that is already current, for which no change is reported.
        findOwner();
    }

    SubjectChooser& chooser() { return chooser_; }

    void showSubject() {
        // Narrows the list to the contacts whose owner key is that of the chosen subject.
        restrict(ownOfSubject_, bli_aliid == ownerKey(chooser_.subject()));
        showsEveryone_ = false;
    }

    // With a current contact, or without the right to add one, the grid gets the focus; an empty
    // list leads a user who may insert straight to the button for a new contact.
    void focusRowOrNew() {
        if (list_.current() || !list_.may(Act::insert))
            list_.browser().grid().focusColumn(0);
        else
            list_.findChild<QWidget*>("ButNova")->setFocus();
    }

    /// An empty list has no contact of the user's own, so only the right to all cards lets "Karta" add one.
    void openCard() {
        // Such a user may hold the right for his own contacts, which passes may(), but there is no
        // row here that could be his.
        if (!list_.current() && list_.may(Act::card) && !list_.station.rights.all(Area::li, Act::card))
            return list_.refuse(" Nemáte právo editovat tuto větu       ");
        // The class has to be named: both windows override openCard to call this method, and a
        // plain call would come back here without end.
        list_.List::openCard();
    }

private:
    // "Everyone" means every contact for a user who may list them all. Anyone else gets those he
    // manages, in the pick-list too, although there a different filter applies to a single
    // subject.
    void showEveryone() {
        restrict(managedByUser(list_.station), {});
        showsEveryone_ = true;
        list_.browser().grid().setFocus();
    }

    // The own filter is added only for a user without the right to list all. With that right just
    // the wanted filter counts, and an empty one restricts nothing.
    void restrict(const Filter& own, const Filter& wanted) {
        list_.browser().setRestriction(list_.station.rights.all(Area::li, Act::list) ? wanted : own && wanted);
        list_.browser().grid().goToFirst();
    }

    // Empty without a current contact and also when the contact's subject was deleted, since rowOf
    // then finds nothing.
    void findOwner() { owner_ = list_.current() ? rowOf(list_.db, ownerOf(list_.db, *list_.current())) : std::nullopt; }

    // The functions read the current contact and owner_ whenever the window refreshes, so nothing
    // has to be copied into the boxes when the row changes.
    Item details() {
        const auto name = [](const Row& contact) { return joinFilled({surnameAndName(contact), contact[bli_titul]}); };
        const auto post = [](const Row& contact) { return joinFilled({contact[bli_odd], contact[bli_funkce]}, " / "); };
        const auto remark = [this] { return Value(list_.current() ? (*list_.current())[bli_pozn] : QString()); };
        const auto warning = [this] { return owner_ ? "" : "K vybranému  subjektu nebyl dosud vložen žádný kontakt"; };
        return Down{list_.detail("Jméno", name).named("blijmeno"),
                    list_.display("Subjekt", "firma", [this] { return owner_ ? asSubject(*owner_).name : QString(); }),
                    list_.detail("Odd/ fce", post).named("oddfce"),
                    Across{whereabouts("Kancelář", "adr_k", atWork()), whereabouts("Byt", "adr_d", atHome())},
                    list_.memo("Poznámka", {"Pozn", 0, remark}),
                    list_.note(warning).named("textik").role("hint")};
    }

    // The address function keeps a reference to the whereabouts, so what is passed must outlive
    // the window.
    Item whereabouts(const QString& title, const QString& addressName, const Whereabouts& where) {
        const auto address = [&where](const Row& contact) { return addressInOneLine(contact, where); };
        Input& addressBox = list_.detail("Adresa", address).named(addressName);
        // Leaves room for about 38 characters of average width in the font in use.
        addressBox.widget()->setMinimumWidth(addressBox.widget()->fontMetrics().averageCharWidth() * 38);
        return Group{title,
                     {addressBox, list_.detail("Telefon", where.phone), list_.detail("Mobil", where.mobile),
                      list_.detail("Fax", where.fax), list_.detail("E-mail", where.email),
                      list_.detail("ICQ", where.icq), list_.detail("Skype", where.skype)}};
    }

    /// The down arrow leads from the search by name to the choice of a subject.
    bool eventFilter(QObject*, QEvent* event) override {
        // The key press is swallowed, so the search box does not act on it as well. Other events
        // are passed on.
        const bool isDown = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down;
        if (isDown)
            chooser_.kindBox.focus();
        return isDown;
    }

    // The panel is a member of the window that it refers to, so the reference holds for the
    // panel's whole life.
    List& list_;
    SubjectChooser chooser_;
    Filter ownOfSubject_;
    std::optional<Row> owner_;
    bool showsEveryone_ = false; ///< since "Všichni" was pressed
};

class ContactList : public List {
public:
    // The base class is built before panel_, and the panel then adds its controls to the finished
    // list.
    ContactList(Desk& desk, const Subject& subject)
        : List(desk, contacts(" L i d é  -  k o n t a k t y", blijmeno, [this] { return panel_.chooser().subject(); })),
          panel_(*this, subject, managedByUser(station)) {
        addActions({webButton(*this, bli_url)});
        ignoreKey(Qt::Key_F9);
        // Opened from a subject, the list starts with that subject's contacts; without one it
        // starts at the first row.
        subject.id ? panel_.showSubject() : browser().grid().goToFirst();
    }

    void openCard() override { panel_.openCard(); }

private:
    ContactPanel panel_;
};

class ContactPickList : public PickList {
public:
    // Here a user's own contacts are told by the stamp in the row and the user's id, not by the
    // manager as in ContactList. The table must therefore have stamps, as they are dereferenced
    // without a test. The order is another one too, blinazev instead of blijmeno.
    ContactPickList(Desk& desk, const ContactPick& request, Picked& x_par)
        : PickList(desk,
                   contacts(" L i d é   -   k o n t a k t y", blinazev, [this] { return panel_.chooser().subject(); }),
                   request.text, x_par, true),
          panel_(*this, request.subject, bb_lidi.stamps()->zap.kdo == station.user.dik_idbbu) {
        setWindowFlag(Qt::WindowMinimizeButtonHint);
        panel_.chooser().onNotChosen = [this] { panel_.chooser().nameBox.focus(); };
        // A text that matches no contact leaves no row selected, so that Enter cannot take a wrong
        // person. It has to be settled before focusRowOrNew, which goes by the current row.
        if (!browser().query().seek(request.text.trimmed()))
            browser().grid().goToNone();
        panel_.focusRowOrNew();
    }

    void openCard() override { panel_.openCard(); }

private:
    ContactPanel panel_;
};

} // namespace

void addContactLists(StartForm& forms) {
    forms.add<ContactList>(form::lidi_set);
    forms.add<ContactPickList>(form::lidi_vs);
}

} // namespace merkana::registers
