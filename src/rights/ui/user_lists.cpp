/*
 * Provides the list in which users are managed and the pick-list from which one is chosen.
 * uzi_set() describes the managed list, including how users are created and deleted, and UserList
 * adds the current user's roles and profile beside it. workerList() is the common description of
 * active users; uzi_vs() adapts it to the request, and UserPickList then moves to the name asked
 * for. addUserLists() registers both windows under their forms.
 */
#include "data/new_database.h"
#include "data/rights.h"
#include "forms/catalogue/rights.h"
#include "forms/look.h"
#include "rights/roles.h"
#include "rights/ui/windows.h"
#include "rights/users.h"
#include "station/counters.h"

namespace merkana::rights {

namespace {

Column shortNameColumn() {
    return {.header = "Zkratka", .text = bbu_zjmeno, .order = bbuzjmeno, .seek = {"Hlezjmeno", 20}};
}

// The column shows what displayName() composes, and seeking goes through firstNamed(), which
// compares that same text. What is typed is thus matched against what is seen.
Column nameColumn() {
    return {.header = " Jméno",
            .text = displayName,
            .order = bbujmeno,
            .seek = {"Hlejmeno", 36, Seek::prefix, firstNamed},
            .characters = 30};
}

ListDefinition uzi_set() {
    return {
        .caption = " U ž i v a t e l é   s y s t é m u   M e r k a n a",
        .help = "správce",
        .table = bb_uzi,
        .rights = Area::uz,
        .order = bbupjmeno,
        .columns =
            {{.header = " Přihlašovací jméno", .text = bbu_pjmeno, .order = bbupjmeno, .seek = {"Hlepjmeno", 20}},
             shortNameColumn(),
             nameColumn()},
        .rowColours = [](const Row& user) { return Colours{.background = user[bbu_noact] ? bar_noact : bar_tbrb}; },
        .card = form::uzi_kar,
        .cardOnEmptyListAdds = true,
        .create =
            [](List& list) {
                // If no id can be had, no user is made.
                const Id id = NewID(list.db, bb_uzi);
                return id ? std::optional(newUser(id)) : std::nullopt;
            },
        .deletion = {.question = " Opravdu chcete vymazat tohoto uživatele ?      ",
                     .title = bbu_jmeno,
                     .obstacle = [](Station& station, const Row& user) { return obstacleToDeleting(station.db, user); },
                     .cascade = [](Station& station, const Row& user) { removeDependantsOf(station.db, user); }},
        .size = {820, 380},
        .activationFocusesGrid = true};
}

class UserList : public List {
public:
    explicit UserList(Desk& desk) : List(desk, uzi_set()) {
        browser().missStaysOnLastHit = true;
        // The roles are read anew at each call for whichever user is current then, and an empty
        // list gives none. The names box and the profile button share this function.
        const auto roles = [this] { return current() ? rolesOf(db, current()->id()) : Rows(); };
        addBeside(Group{" Přidělené role", {nameList(*this, "rouz_sez", roles, bur_nazev)}});
        addActions({rowButton("ButProfil", "&Profil", [this, roles](const Row& user) {
            open(form::righ_kar, {displayName(user), roles()});
        })});
    }

private:
    void deleteRecord() override {
        // The obstacle is looked for before List::deleteRecord() begins. A text in obstacle also
        // proves that there is a current user, so his short name can be read for the title;
        // without a current row the base class takes over.
        const QString obstacle = current() ? obstacleToDeleting(db, *current()) : QString();
        obstacle.isEmpty() ? List::deleteRecord() : inform(obstacle, (*current())[bbu_zjmeno]);
    }
};

ListDefinition uzi_vs(Database& db, const UserPick& request) {
    ListDefinition list = workerList(request.byShortName);
    if (request.ownHandsOnly) {
        list.caption = "Pracovníci s právem přijímat zprávy určené do vl. rukou";
        // The condition is added to the filter of workerList() and does not replace it, so
        // deactivated users stay out.
        list.filter = list.filter && mayReceiveIntoOwnHands(db);
    }
    return list;
}

class UserPickList : public PickList {
public:
    UserPickList(Desk& desk, const UserPick& request, Picked& x_par)
        : PickList(desk, uzi_vs(desk.station.db, request), request.text, x_par) {
        // When asked by short name, the position is left to PickList, which has been given the
        // text.
        if (request.byShortName)
            return;
        // The text is trimmed because a blank at either end could spoil the match on the beginning
        // of the name. An empty text matches the first user in the list.
        if (const auto named = firstNamed(browser().query(), request.text.trimmed()))
            browser().grid().goTo(named->id());
    }
};

} // namespace

// The flag changes just the order; the filter and both columns are the same either way.
ListDefinition workerList(bool byShortName) {
    return {.caption = " P r a c o v n í c i   k a n c e l á ř e",
            .help = "správce",
            .table = bb_uzi,
            .filter = bbu_noact == false,
            .order = byShortName ? bbuzjmeno : bbujmeno,
            .columns = {shortNameColumn(), nameColumn()}};
}

void addUserLists(StartForm& forms) {
    forms.add<UserList>(form::uzi_set);
    forms.add<UserPickList>(form::uzi_vs);
}

} // namespace merkana::rights
