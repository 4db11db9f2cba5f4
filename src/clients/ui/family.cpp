/*
 * Provides two windows about a client's relatives: an editable grid of children and a card for the
 * spouse. The children's window works on a buffer inherited from RowsWindow, where edits from the
 * grid and from the fields below it gather until they are saved or the table is read again. The
 * spouse's card is bound to a single row and saves it through store().
 */
#include "clients/ui/family.h"

#include "base/text.h"
#include "clients/ui/rows_window.h"
#include "data/clients.h"
#include "forms/card.h"
#include "forms/catalogue/clients.h"
#include "station/counters.h"

namespace merkana::clients {

namespace {

constexpr char familyHelp[] = "Rodina klienta";
constexpr char birthNumberMask[] = "999999/9999";

std::vector<Column> childColumns() {
    const QStringList categories{"A1", "A2", "A3", "B1", "B2", "B3"};
    return {{.header = "Příjmení", .text = bbd_prijm, .editing = CellEditing()},
            {.header = "Jméno", .text = bbd_jmeno, .editing = CellEditing()},
            {.header = "RČ", .text = bbd_rocis, .editing = CellEditing{.mask = birthNumberMask}},
            {.header = "Uplatnit", .text = bbd_uplat, .editing = CellEditing()},
            {.header = "Kategorie", .text = bbd_kateg, .editing = CellEditing{.choices = categories}}};
}

class Children : public RowsWindow {
public:
    Children(Desk& desk, Id client)
        : RowsWindow(desk, {.caption = " D ě t i", .help = familyHelp, .size = {0, 320}}, childColumns()),
          client_(client) {
        // The fields below the grid write to its current row, so they are disabled while there is
        // none.
        const auto hasChild = [this] { return grid_.current().has_value(); };
        layout(&grid_);
        layout(Down{input("Jméno", ofCurrent(bbd_jmeno)).enabledWhen(hasChild),
                    memo("Poznámka", ofCurrent(bbd_pozn), 2).enabledWhen(hasChild)});
        addActions({button("ButNova", "No&vá", [this] { addChild(); }),
                    button("ButSmazat", "S&mazat", [this] { deleteChild(); })});
        addExits({button("ButUlozit", "&Uložit", [this] { save(); }).role("primary"),
                  button("ButStorno", "&Storno", [this] { load(); }), closeButton()});
        load();
    }

private:
    std::optional<Row> currentRecord() const override { return grid_.current(); }

    // Replaces the whole buffer by the stored children, so unsaved edits and added rows are
    // dropped. That is also how Storno works.
    void load() { showRows(RowSet(db.from(bb_deti).where(bbd_idbbf == client_).all())); }
    void save() { showRows(db.save(rows_)); }

    void addChild() {
        if (std::optional<Row> child = newRow(db, bb_deti)) {
            // The client's id has to be set here, because load() finds children by bbd_idbbf alone
            // and would not show one saved without it.
            rows_.put(child->set(bbd_idbbf, client_));
            startEditing(child->id());
        }
    }

    /// The deletion is stored at once, and the changes of the other children go on waiting.
    void deleteChild() {
        const std::optional<Row> child = grid_.current();
        if (!child || !ask(" Opravdu chcete vymazat tuto větu ?      ",
                           joinFilled({(*child)[bbd_jmeno], (*child)[bbd_prijm]}), Answer::no))
            return;
        // A child that was added but not yet saved has no record in the table, so it only leaves
        // the buffer.
        if (!child->isNew())
            db.remove(*child);
        rows_.remove(child->id());
        // Builds the set from the rows left in the buffer, not from the table, which would
        // overwrite the unsaved edits of the other children.
        showRows(RowSet(rows_.rows()));
    }

    bool mayClose() override {
        // The answer only decides whether the buffer is saved first; closing goes ahead either
        // way.
        if (rows_.isChanged() && wantsChangesSaved(*this))
            save();
        return true;
    }

    Id client_;
};

class SpouseCard : public Card {
public:
    SpouseCard(Desk& desk, const Row& spouse, CardResult& result)
        : Card(desk, {.caption = " M a n ž e l ( k a )", .help = familyHelp, .size = {480, 0}}, spouse, result) {
        layout(Down{field("Příjmení", bbm_prijm), Across{field("Jméno", bbm_jmeno), field("Titul", bbm_titul)},
                    field("Rodné příjmení", bbm_ropri),
                    Across{field("Rodné číslo", bbm_rocis).mask(birthNumberMask), field("Uplatňovat ?", bbm_uplat)},
                    Across{field("Ulice", bbm_ulice), field("č.p.", bbm_cipop)},
                    Across{field("Psč", bbm_psc), field("Obec", bbm_obec)}, memo("Poznámka", bbm_pozn)});
    }

private:
    /// A client has one spouse, so a new one replaces any that another station has entered meanwhile.
    std::optional<Row> store() override {
        // The removal and the save share one transaction, so that the old spouse is not removed
        // without the new one being stored.
        return db.transaction([this] {
            if (isNew())
                db.from(bb_man).where(bbm_idbbf == row()[bbm_idbbf]).remove();
            return db.save(row());
        });
    }
};

} // namespace

void addFamilyWindows(StartForm& forms) {
    forms.add<Children>(form::deti);
    forms.add<SpouseCard>(form::manz);
}

} // namespace merkana::clients
