/*
 * Tours the client list, the card of a person, the card of a company and the pick lists around
 * them.
 */
#include "screens/camera.h"

#include "data/clients.h"
#include "forms/catalogue/clients.h"

namespace merkana::screens {

void shootClients(Camera& camera) {
    const Query clients = camera.db.from(bb_fyz);
    camera.open(form::fyz_set);
    camera.shoot();
    camera.click("ButNova");
    camera.shoot();
    camera.dismissAll();

    camera.open(form::fyz_kar, clients.first().value());
    camera.shoot();
    camera.click("ButDeti");
    camera.shoot();
    // Closes the window that ButDeti opened, so that the next click reaches the card again.
    camera.click("ButKonec");
    camera.click("ButManzel");
    camera.shoot();
    camera.dismissAll();

    const QDate newYear(camera.station.today().year(), 1, 1);
    // Needs a client of type P whose bbf_danrok is not 1 January of this year; without one the
    // tour stops here.
    camera.open(form::spol_kar, clients.where(bbf_typkli == "P" && bbf_danrok != newYear).first().value());
    camera.shoot();
    camera.click("ButKalendar");
    camera.shoot();
    camera.dismissAll();

    camera.visit(form::fyz_vs, {"K"});
    camera.visit(form::fyz_mvs, {.selection = {clients.where(bbf_typkli == "P").ids()}});
    camera.visit(form::uzi_mvs, {.selection = {{camera.station.user.dik_idbbu}}});
    camera.visit(form::pfo_vs);
    camera.visit(form::skk_set);
    camera.visit(form::skk_kar, camera.db.from(bb_skkli).first().value());
}

} // namespace merkana::screens
