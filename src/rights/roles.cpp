/*
 * Decides which rights a role can hold, merges several roles into one profile and finds who holds
 * which role. isAvailable holds the dependency rule and kresli applies it to a row in memory. The
 * queries about holders go through r_ur, whose rows pair a role id (rur_idbur) with a user id
 * (rur_idbbu).
 */
#include "rights/roles.h"

#include "data/rights.h"
#include "station/rights.h"

namespace merkana::rights {

namespace {

// Their values run from 1, set by forbidAll, to 3, set by allowAll. profileOf takes the maximum
// and so relies on a higher number granting more.
constexpr std::array threeWayRights{&bur_fy_ds, &bur_fy_em, &bur_pd_po, &bur_pd_ps};

/// Also those that no area uses, which the table has all the same.
std::vector<const FlagField*> everyFlag() {
    std::vector<const FlagField*> flags;
    for (const AnyField* field : bu_role.fields())
        if (field->type() == FieldType::flag)
            flags.push_back(static_cast<const FlagField*>(field));
    return flags;
}

bool isOverOwnRecords(const FlagField& right) {
    // Looks at what follows the second underscore: bur_xx_os gives "os" and counts, bur_xx_ss
    // gives "ss" and does not.
    return right.name().section('_', 2).startsWith('o');
}

} // namespace

bool isAvailable(const Row& role, const FlagField& right) {
    if (&right == &bur_sk_ss)
        return role[bur_ci_ss]; // groups are reached through the activities
    for (const AreaRights& area : rightsGrid()) {
        for (const Act act : {Act::card, Act::insert, Act::remove}) {
            // The list right is itself checked, so if it is bur_sk_ss, bur_ci_ss is needed too.
            if (area.all(act) == &right)
                return role[*area.all(Act::list)] && isAvailable(role, *area.all(Act::list));
            // Either list will do for own records. An area with such a right must also have an own
            // list, as its pointer is dereferenced here.
            if (area.own(act) == &right)
                return role[*area.all(Act::list)] || role[*area.own(Act::list)];
        }
    }
    return true;
}

void kresli(Row& role) {
    // One pass is enough for rights over all records: the nested check in isAvailable rejects a
    // card right whose list is unavailable, even when the list's flag has not been cleared yet.
    for (const FlagField* right : everyFlag())
        if (!isAvailable(role, *right))
            role.set(*right, false);
}

void allowAll(Row& role) {
    for (const FlagField* right : everyFlag())
        if (!isOverOwnRecords(*right))
            role.set(*right, true);
    for (const NumberField* right : threeWayRights)
        role.set(*right, 3);
}

void forbidAll(Row& role) {
    for (const FlagField* right : everyFlag())
        role.set(*right, false);
    for (const NumberField* right : threeWayRights)
        role.set(*right, 1);
}

QString bur_spravne(Database& db, const Row& role) {
    if (role[bur_nazev].trimmed().isEmpty())
        return " Pole 'Název' není správně vyplněno      ";
    // The role's own id is left out, or saving it under an unchanged name would fail.
    if (db.from(bu_role).where(equalsIgnoringCase(bur_nazev, role[bur_nazev]) && id_bur != role.id()).exists())
        return " Název role je již použit      ";
    // A new role takes no access from anyone, so only a change to an existing one is checked.
    if (!role.isNew() && !editsRoles(role) && !someoneElseEditsRoles(db, {}, role.id()))
        return nobodyCouldEditRoles;
    return {};
}

bool editsRoles(const Row& role) {
    return role[bur_ro_ss] && role[bur_ro_sk];
}

bool someoneElseEditsRoles(Database& db, Id exceptUser, Id exceptRole) {
    // Both flags must be in the same role; a user who has them spread over two roles is not
    // counted.
    const auto roles = db.from(bu_role).where(bur_ro_ss == true && bur_ro_sk == true && id_bur != exceptRole).ids();
    const auto holders = db.from(r_ur).where(oneOf(rur_idbur, roles)).values(rur_idbbu);
    return db.from(bb_uzi).where(oneOf(id_bbu, holders) && id_bbu != exceptUser && bbu_noact == false).exists();
}

Row profileOf(const Rows& roles) {
    Row profile(bu_role);
    for (const Row& role : roles) {
        for (const FlagField* right : everyFlag())
            profile.set(*right, profile[*right] || role[*right]);
        for (const NumberField* right : threeWayRights)
            profile.set(*right, std::max(profile[*right], role[*right]));
    }
    return profile;
}

Rows rolesOf(Database& db, Id user) {
    const auto roles = db.from(r_ur).where(rur_idbbu == user).values(rur_idbur);
    return db.from(bu_role).where(oneOf(id_bur, roles)).orderBy(burnazev).all();
}

Rows holdersOf(Database& db, Id role) {
    const auto users = db.from(r_ur).where(rur_idbur == role).values(rur_idbbu);
    return db.from(bb_uzi).where(oneOf(id_bbu, users)).orderBy(bbujmeno).all();
}

void removeAssignmentsOf(Database& db, const Row& role) {
    db.from(r_ur).where(rur_idbur == role.id()).remove(Stamping::no);
}

} // namespace merkana::rights
