/*
 * Creates two roles and five employees, and links each employee to one role. The roles are saved
 * first, because the link rows need their ids. The short names of those still employed are added
 * to sample.workers, from which later steps pick the person in charge.
 */
#include "data/new_database.h"
#include "data/rights.h"
#include "rights/roles.h"
#include "rights/users.h"
#include "sample/sample.h"
#include "station/counters.h"

namespace merkana::sample {

namespace {

// Starts from a role with everything forbidden, so that a role holds only what its builder then
// grants. The row is not saved yet.
Row newRole(Database& db, const QString& name) {
    Row role = newRow(db, bu_role).value();
    rights::forbidAll(role);
    return role.set(bur_nazev, name);
}

/// Works on all clients and post, and leaves the administration alone.
Row adviser(Database& db) {
    Row role = newRole(db, "Daňový poradce");
    rights::allowAll(role);
    // Everything was allowed just before, so these five rights are taken away again; the order of
    // the two steps must stay.
    rights::kresli(role.clear({bur_ro_ss, bur_uz_ss, bur_cf_ss, bur_bu_ss, bur_re_ss}));
    return db.save(role);
}

/// Sees the registers, and works on her own records.
Row accountant(Database& db) {
    Row role = newRole(db, "Účetní");
    // Nine areas times three acts gives 27 rights, each set through the own column of its area.
    for (const Area area : {Area::pi, Area::py, Area::fy, Area::li, Area::os, Area::ka, Area::tb, Area::di, Area::uk})
        for (const Act act : {Act::list, Act::card, Act::insert})
            role.set(*rightsOf(area).own(act), true);
    for (const Area area : {Area::fu, Area::sp, Area::zp, Area::dr, Area::zd})
        role.set(*rightsOf(area).all(Act::list), true);
    return db.save(role.set(bur_fy_ds, 2).set(bur_fy_em, 2));
}

struct Employee {
    QString login, shortName, title, firstName, surname;
    // Only a reference, so the role rows must outlive the staff array; addStaff keeps both as
    // locals declared before it.
    const Row& role;
    bool hasLeft = false;
};

} // namespace

void addStaff(Sample& sample) {
    Database& db = sample.db;
    const Row advisers = adviser(db);
    const Row accountants = accountant(db);
    const Employee staff[] = {{"dvorakova", "DVO", "Ing.", "Jana", "Dvořáková", advisers},
                              {"novak", "NOV", "Mgr.", "Petr", "Novák", advisers},
                              {"cerna", "CER", "", "Lucie", "Černá", accountants},
                              {"chalupova", "CHA", "Bc.", "Eva", "Chalupová", accountants},
                              {"riha", "RIH", "", "Tomáš", "Říha", accountants, true}};
    for (const Employee& employee : staff) {
        Row user = newUser(NewID(db, bb_uzi));
        user.set(bbu_pjmeno, employee.login).set(bbu_zjmeno, employee.shortName).set(bbu_titul, employee.title);
        user.set(bbu_jmeno, employee.firstName).set(bbu_prijm, employee.surname).set(bbu_noact, employee.hasLeft);
        user.set(bbu_email, employee.login + "@lipa.example");
        // The user is saved together with a set of one link row, which joins the user's id to the
        // role's id.
        rights::saveUser(db, user,
                         RowSet({newRow(db, r_ur)->set(rur_idbbu, user.id()).set(rur_idbur, employee.role.id())}));
        // Someone who has left is still saved as a user but gets no work: RIH stays out, and the
        // list ends as SPR, DVO, NOV, CER, CHA.
        if (!employee.hasLeft)
            sample.workers << employee.shortName;
    }
}

} // namespace merkana::sample
