/*
 * Builds a button or an input on the window passed in and returns it, so that the caller can place
 * it or set it up further. The buttons read the current record when they are pressed, while the
 * rights are looked up once, when the control is made.
 */
#include "registers/ui/controls.h"

#include "data/rights.h"
#include "forms/catalogue/registers.h"
#include "forms/catalogue/rights.h"
#include "registers/subjects.h"

namespace merkana::registers {

Button& contactsButton(List& list, const QString& kind) {
    const auto showContacts = [&list, kind] {
        list.open(form::lidi_set, list.current() ? asSubject(*list.current()) : Subject{.kind = kind});
    };
    return list.button("ButLide", "L&idé", showContacts).enabledIf(list.station.rights.any(Area::li, Act::list));
}

Button& webButton(Window& window, const TextField& url) {
    return window.button("ButWeb", "&Web", [&window, &url] {
        if (const std::optional<Row> record = window.currentRecord())
            window.openWebAddress((*record)[url]);
    });
}

Input& managerField(Card& card, const TextField& manager, Area area) {
    const QString user = card.station.user.dik_uzizjm;
    // Filled before the test below, which then finds the user as manager: a stored record that had
    // none can be handed over at once.
    if (card.row()[manager].isEmpty())
        card.set(manager, user);
    return card.field("Správce (·)", manager)
        .lookup({.pick = Picker(form::uzi_vs, {.byShortName = true}), .shows = bbu_zjmeno})
        .recalls(nullptr)
        .enabledIf(card.isNew() ? card.station.rights.all(area, Act::insert) : card.row()[manager] == user);
}

} // namespace merkana::registers
