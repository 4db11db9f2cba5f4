/*
 * Shows and edits one contact person together with the subject it belongs to. The subject is held
 * by a chooser beside the ordinary inputs: a choice is written to the contact through attach, and
 * after a save or a discard the chooser is set again from the contact's owner. Saving draws on
 * problem, store and saved, and saved keeps the contact in savedLast_, which feeds the recalled
 * values and hides the hint. On a card opened for a new contact, "Další" saves and then puts a
 * fresh row in its place, so several contacts can be entered in one window.
 */
#include "data/registers.h"
#include "registers/contacts.h"
#include "registers/ui/controls.h"
#include "registers/ui/subject_chooser.h"
#include "registers/ui/windows.h"
#include "station/counters.h"

namespace merkana::registers {

namespace {

class ContactCard : public Card {
public:
    // A new contact has no owner yet and takes the subject from the request; for a stored one the
    // owner is looked up and the request's subject is ignored.
    ContactCard(Desk& desk, const ContactEdit& request, CardResult& result)
        : Card(desk, {.caption = " L i d é  -  k o n t a k t", .help = "Lidé - kontakty", .size = {780, 0}},
               request.contact, result),
          chooser_(*this, "Typ subjektu", isNew() ? request.subject : ownerOf(db, row())),
          surname_(field("Příjmení (!)", bli_prijm).required(" Příjmení musí být vyplněno      ", "!!!!!")) {
        setUpChooser();
        if (request.listWasEmpty)
            layout(note("K vybranému  subjektu nebyl dosud vložen žádný kontakt")
                       .named("textik")
                       .role("hint")
                       .visibleWhen([this] { return !savedLast_; }));
        layout(Down{chooser_.line(), Across{surname_, field("Jméno", bli_jmeno), field("Titul", bli_titul)},
                    Across{field("Oddělení", bli_odd), field("Funkce", bli_funkce)},
                    Across{whereabouts("Kancelář", atWork()), whereabouts("Byt", atHome())},
                    Across{field("Adresa URL", bli_url), managerField(*this, bli_prac, Area::li)},
                    memo("Poznámka", bli_pozn)});
        // Decided once, at opening: the button stays enabled after the first save, when the row
        // itself is no longer new.
        addActions({button("ButDalsi", "&Další", [this] { saveAndStartNext(); }).enabledIf(isNew()),
                    webButton(*this, bli_url)});
        offerAddresses([](const Row& contact) { return contactAddress(contact, atWork()); },
                       [](const Row& contact) { return contactAddress(contact, atHome()); });
        offerDiary();
        ignoreKey(Qt::Key_F9);
        start();
    }

private:
    void setUpChooser() {
        chooser_.onChosen = [this](const Row& subject) { edit([&](Row& contact) { attach(contact, subject); }); };
        // Turns a member of Subject into a function that gives this part of the last saved
        // contact's owner, or nothing before the first save.
        const auto recalled = [this](QString Subject::*part) {
            return [this, part] {
                return savedLast_ ? std::optional<Value>(ownerOf(db, *savedLast_).*part) : std::nullopt;
            };
        };
        chooser_.kindBox.named("bliali").recalls(recalled(&Subject::kind));
        chooser_.kindWord.named("blialinaz");
        chooser_.nameBox.named("blinaz").recalls(recalled(&Subject::name));
    }

    Item whereabouts(const QString& title, const Whereabouts& where) {
        return Group{title,
                     {field("Ulice", where.street),
                      Across{field("Psč", where.postalCode).characters(6), field("Obec", where.town)},
                      field("Telefon", where.phone), field("Mobil", where.mobile), field("Fax", where.fax),
                      field("E-mail", where.email).email(),
                      Across{field("ICQ", where.icq), field("Skype", where.skype)}}};
    }

    /// Passing through the subject takes its address, which a new contact wants and a stored one may have changed.
    void start() {
        const Subject subject = chooser_.subject();
        // Written here because a subject that came with the request never passes through onChosen.
        if (isNew())
            set(bli_aliid, ownerKey(subject));
        (subject.kind.isEmpty() ? chooser_.kindBox : isNew() ? chooser_.nameBox : surname_).focus();
    }

    /// "Další"
    void saveAndStartNext() {
        // A failed save leaves the contact on the card for correction. After a good one the
        // chooser still holds its subject, and start gives that subject to the next contact. The
        // manager has to be set here, since managerField fills it only while the card is being
        // built. If no new row can be had, the saved contact stays.
        if (!save())
            return;
        if (std::optional<Row> next = newRow(db, bb_lidi)) {
            edit([&](Row& contact) { contact = next->set(bli_prac, station.user.dik_uzizjm); });
            resetInputs();
            start();
        }
    }

    QString problem() override { return contactProblem(row()); }
    std::optional<Row> store() override { return saveContact(db, row()); }
    std::optional<Row> savedLast() const override { return savedLast_; }
    // The chooser is not bound to a field of the row, so it has to be put back by hand.
    void discarded() override { chooser_.show(ownerOf(db, row())); }

    void saved() override {
        savedLast_ = row();
        chooser_.show(ownerOf(db, row()));
    }

    SubjectChooser chooser_;
    Input& surname_;
    // Empty until the first save in this window; a card opened on a stored contact starts without
    // it too.
    std::optional<Row> savedLast_;
};

} // namespace

void addContactCard(StartForm& forms) {
    forms.add<ContactCard>(form::lidi_kar);
}

} // namespace merkana::registers
