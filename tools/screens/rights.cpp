/*
 * Tours the windows of users, roles and rights, with one accountant as the example throughout.
 */
#include "data/rights.h"
#include "forms/catalogue/rights.h"
#include "rights/roles.h"
#include "screens/camera.h"

namespace merkana::screens {

void shootRights(Camera& camera) {
    // CER is a short name given in addStaff, which also links her to one role, so roles.front()
    // below has a row to return.
    const Row accountant = camera.db.from(bb_uzi).where(bbu_zjmeno == "CER").first().value();
    const Rows roles = rights::rolesOf(camera.db, accountant.id());
    camera.open(form::uzi_set);
    camera.shoot();
    camera.click("ButNova");
    camera.shoot("new");
    camera.dismissAll();
    camera.visit(form::uzi_kar, accountant);
    camera.visit(form::uzi_vs, {.text = "Nov"});
    camera.visit(form::uzi_repl, "CER");
    camera.visit(form::rouz_set);
    camera.visit(form::rouz_kar, roles.front());
    camera.visit(form::rouz_vs, {roles.front().id()});
    camera.visit(form::righ_kar, {displayName(accountant), roles});
}

} // namespace merkana::screens
