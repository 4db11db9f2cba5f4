/*
 * Provides the list of roles, the pick list for assigning one, the role card and the read-only
 * profile of a user. List and pick list grow from the same definition. The card passes each change
 * of a right through kresli, so its boxes keep to the dependencies between rights, and leaves the
 * verdict on saving to bur_spravne. The profile merges the requested roles with profileOf and
 * shows the result on the same sheet as the card.
 */
#include "data/rights.h"
#include "forms/card.h"
#include "forms/catalogue/rights.h"
#include "forms/look.h"
#include "rights/roles.h"
#include "rights/ui/rights_sheet.h"
#include "rights/ui/windows.h"

namespace merkana::rights {

namespace {

ListDefinition roleList(const QString& help) {
    return {.caption = " R o l e",
            .help = help,
            .table = bu_role,
            .order = burnazev,
            .columns = {{.header = "Název role", .text = bur_nazev, .order = burnazev, .seek = {"Hleburnaz", 20}}},
            .size = {600, 380}};
}

ListDefinition rouz_set() {
    ListDefinition list = roleList("Role");
    list.rights = Area::ro;
    list.card = form::rouz_kar;
    list.cardOnEmptyListAdds = true;
    list.activationFocusesGrid = true;
    // The assignments go with the role, or users would still be linked to one that no longer
    // exists.
    list.deletion = {.question = " Opravdu chcete vymazat tuto roli ?      ",
                     .title = bur_nazev,
                     .cascade = [](Station& station, const Row& role) { removeAssignmentsOf(station.db, role); }};
    return list;
}

class RoleList : public List {
public:
    explicit RoleList(Desk& desk) : List(desk, rouz_set()) {
        browser().missStaysOnLastHit = true;
        // With no current role, as in an empty list, the list of holders beside it is empty too.
        const auto holders = [this] { return current() ? holdersOf(db, current()->id()) : Rows(); };
        addBeside(Group{" Role je přiřazena uživatelům", {nameList(*this, "Li_rouz", holders, displayName)}});
    }
};

class RolePick : public PickList {
public:
    RolePick(Desk& desk, const std::vector<Id>& held, Picked& x_par)
        : PickList(desk, roleList("správce"), {}, x_par), held_(held) {
        // Roles already held stay visible but get another background, and accept refuses them.
        browser().grid().rowColours = [this](const Row& role) {
            return Colours{.background = isHeld(role) ? bar_tbmsb : bar_tbrb};
        };
        offerDiary();
    }

private:
    bool isHeld(const Row& role) const { return std::ranges::count(held_, role.id()) > 0; }

    void accept() override {
        // With no current row the base class decides, as there is no role to compare.
        current() && isHeld(*current()) ? inform(" Vybraná role už je přiřazena     ") : PickList::accept();
    }

    std::vector<Id> held_;
};

// Runs before the card receives the row, so a new role opens with every flag off and the three-way
// options at 1.
Row prepared(Row role) {
    if (role.isNew())
        forbidAll(role);
    return role;
}

class RoleCard : public Card {
public:
    RoleCard(Desk& desk, const Row& role, CardResult& result)
        : Card(desk, {.caption = " K a r t a   r o l e", .help = "Role", .locks = true}, prepared(role), result) {
        const auto bindRight = [this](const AnyField& right) {
            Binding binding = bound(right);
            // Replaces the plain setter, so that switching off a list right also clears, in the
            // same edit, the rights that depended on it. The field is captured by reference and
            // must outlive the card.
            binding.set = [this, &right](const Value& value) {
                edit([&](Row& edited) { kresli(edited.setValue(right, value)); });
            };
            return binding;
        };
        layout(Down{Across{field("Název role", bur_nazev)
                               .named("Nazev")
                               .required(" Název role musí být vyplněn      ", "!!!!!")
                               .check(unique(bur_nazev, " Název role je již použit      "), "!!!!!"),
                           Stretch()},
                    rightsSheet(*this, bindRight)});
        addActions({button("ButAll", "&Povolit vše", [this] { edit(allowAll); }),
                    button("ButNone", "&Zakázat vše", [this] { edit(forbidAll); })});
    }

private:
    // A stored role may hold rights whose list is missing; they are cleared as soon as the card
    // opens.
    void opened() override { edit(kresli); }
    QString problem() override { return bur_spravne(db, row()); }
    std::optional<Row> store() override {
        // Repeated just before saving, so that rights without their list are not written.
        edit(kresli);
        return Card::store();
    }
};

class Profile : public Window {
public:
    Profile(Desk& desk, const ProfileRequest& request)
        : Window(desk, {.caption = " P r o f i l   u ž i v a t e l e  " + request.userName, .help = "Role"}) {
        // The merged profile is moved into the function and each getter keeps its own value, so
        // the window does not need the request later. Leaving out the setter is what makes the
        // sheet a profile.
        layout(rightsSheet(*this, [profile = profileOf(request.roles)](const AnyField& right) {
            return Binding{.name = right.name(), .get = [value = profile.value(right)] { return value; }};
        }));
        addExits({closeButton()});
    }
};

} // namespace

void addRoleWindows(StartForm& forms) {
    forms.add<RoleList>(form::rouz_set);
    forms.add<RolePick>(form::rouz_vs);
    forms.add<RoleCard>(form::rouz_kar);
    forms.add<Profile>(form::righ_kar);
}

} // namespace merkana::rights
