/*
 * Shows the details of the item on which a list stands, in a panel beside that list. The fields
 * hold no values of their own: each is bound to a function that reads the list's current row when
 * asked. One class serves both registers, taking its captions from a ListTwin and its fields from
 * the Twin in it.
 */
#include "base/address.h"
#include "base/text.h"
#include "forms/companion.h"
#include "post/stage.h"
#include "post/ui/list_twin.h"
#include "post/ui/lists.h"

namespace merkana::post {

namespace {

/// Shows what the grid has no room for, of the item on which its list stands.
class DetailPanel : public Companion {
public:
    DetailPanel(List& list, const ListTwin& texts)
        : Companion(list, texts.detailCaption, "pošta"), list_(list), t(texts.twin) {
        // Built ahead of the layout so that its widget can be given a minimum width.
        const Item left = content();
        left.widget->setMinimumWidth(440);
        layout(Across{left, correspondent(), delivery()});
        // The letters are those that tracking adds to dm_ul. Only sent post has these marks.
        if (t.isSent())
            addActions({downloaded("Stažena podepsaná", 'S'), downloaded("Stažena dodejka", 'D'),
                        downloaded("Stažena doručenka", 'R')});
        addExits({closeButton()});
    }

private:
    Item content() {
        // Sender and addressee are chosen by the twin, so the first address is ours on sent post
        // and the other side's on received post.
        return Down{memo("Věc", bound(t.vec), 2), memo("Poznámka", bound(t.pozn), 3),
                    line("Hlavní soub.", t.jmsoub, 50), address("Adr. odes.", "adr_odes", t.sender()),
                    address("Adr. doruč.", "adr_doruc", t.addressee())};
    }

    Item correspondent() {
        return Down{line("Jejich č.j.", t.jecj), line("Jejich spis. značka", t.jespz),
                    line("Pracovník", t.jeprac), line("Oddělení", t.jeodd),
                    line("Telefon", t.jetel),    line("Fax", t.jefax),
                    line("E-mail", t.jemail)};
    }

    Item delivery() {
        return Down{line("Spis. značka", t.spz),
                    line("K rukám", t.kruce),
                    Across{line(" Zmocnění", t.z_zak, 4), line("/", t.z_rok, 4), line("§", t.z_par, 4),
                           line("odst.", t.z_ods, 2), line("písm.", t.z_pis, 2)},
                    text("Typ dat. zprávy", "dm_typ", typeText),
                    text("Stav", "dm_st", stateText),
                    Across{input("Do vlastních rukou", bound(t.vlruka)), input("Doručení fikcí", bound(t.fikce))}};
    }

    // When the list has no current row, a blank row of the same table stands in, so the bindings
    // can read their fields without a test of their own.
    Row item() const { return list_.current().value_or(blank_); }

    // The field is captured by reference, which holds because Twin refers to fields that outlive
    // the panel. With only a getter, the binding gives no way to write back.
    Binding bound(const AnyField& field) {
        return {.name = field.name(), .get = [this, &field] { return item().value(field); }};
    }

    Input& line(const QString& label, const AnyField& field, int characters = 30) {
        return input(label.trimmed(), bound(field)).characters(characters);
    }

    // For texts worked out from several fields of the row, which therefore need a name of their
    // own instead of a field's.
    Input& text(const QString& label, const QString& name, std::function<QString(const Row&)> of) {
        return display(label, name, [this, of] { return of(item()); });
    }

    Input& address(const QString& label, const QString& name, const Party& party) {
        // The party belongs to one of the two constant twins, so the reference stays valid.
        // joinFilled leaves out an empty street or town line, and the comma with it.
        return text(label, name, [&party](const Row& item) {
            return joinFilled(
                {streetLine(item[party.uli], item[party.cipo]), postalCodeLine(item[party.psc], item[party.obec])},
                ", ");
        });
    }

    Input& downloaded(const QString& caption, QChar letter) {
        // The letters count only while the item goes by data box; with another way of delivery the
        // mark stays off whatever dm_ul holds.
        const auto isStored = [this, letter] { return goesByDataBox(item()) && item()[t.dm_ul].contains(letter); };
        return input(caption, {.name = QString("dm_ul_") + letter, .get = isStored});
    }

    void placeOnScreen(const QWidget* beside) override {
        // The width is matched to the list before the base class places the panel, and the owner
        // makes room only after that.
        resize(list_.width(), height());
        Companion::placeOnScreen(beside);
        makeRoomInOwner();
    }

    List& list_;
    const Twin& t;
    // Declared after t, from which it is initialised.
    const Row blank_{t.table};
};

} // namespace

void addDetailPanels(StartForm& forms) {
    // Registers one panel for each register under its own form name. The factory dereferences the
    // list, so the panel has to be opened from one.
    for (const ListTwin* texts : {&receivedList, &sentList})
        forms.add(texts->detail, [texts](Desk&, List* list) { return new DetailPanel(*list, *texts); });
}

} // namespace merkana::post
