/*
 * Tours the data box windows, the mail dialogs and the texts. The search and the account card need
 * a service that answers, so shootExchanges runs one for just as long as it works. The mail
 * windows get items built in memory, so no mail has to be logged beforehand.
 */
#include "screens/camera.h"

#include "data/clients.h"
#include "data/databox.h"
#include "data/messaging.h"
#include "databox/ui/dialogs.h"
#include "forms/catalogue/databox.h"
#include "messaging/item_mail.h"
#include "stand_in/stand_in.h"

#include <QTemporaryDir>

namespace merkana::screens {

namespace {

void shootExchanges(Camera& camera) {
    // Declared before the service so that it is destroyed after it, and the folder exists as long
    // as the service does.
    const QTemporaryDir certificates;
    const stand_in::StandIn service(certificates.path());
    service.attach(camera.station.folder);
    camera.open(form::ow_hl, {.firmName = "Javorn", .boxId = stand_in::officeBox, .ownerKind = "D"});
    camera.click("ButHledej");
    camera.shoot();
    camera.dismissAll();

    camera.open(form::das_kar, camera.db.from(bb_das).first().value());
    camera.shoot();
    camera.click("ButTep");
    camera.shoot();
    camera.dismissAll();
}

void shootMails(Camera& camera) {
    // Falls back to an empty row, so the mail dialogs can be shown even without clients.
    const Row client = camera.db.from(bb_fyz).first().value_or(Row(bb_fyz));
    const MailedItem item{"bbi", Id(1), true, "1408211", client.id(), client[bbf_nazev]};
    camera.visit(form::linky, {.boxId = stand_in::officeBox, .item = item}, "sending");
    camera.visit(form::pi_kli, item);

    const messaging::Wording wording = messaging::templateOf(camera.db, "pi-klient");
    // The log entry gets a made-up id and goes straight to the window; it is never saved.
    Row logged = messaging::logEntry(item, "pi-klient", {.documents = true}).copyAs(Id(1));
    logged.set(bbo_datum, camera.station.clock.now()).set(bbo_typadr, "kli").set(bbo_nazev, client[bbf_nazev]);
    logged.set(bbo_email, client[bbf_email]).set(bbo_subj, wording.subject).set(bbo_text, wording.text);
    camera.visit(form::echo_all, {logged.set(bbo_prac, "SPR").set(bbo_jak, "přímo").set(bbo_popil, 1)});

    // This window stays open at the end, and the caller closes it after the tour.
    camera.open(form::texty);
    camera.shoot();
    camera.click("ButPosta");
    camera.shoot("post");
}

} // namespace

void shootDataBoxes(Camera& camera) {
    shootExchanges(camera);
    camera.visit(form::gepass);
    camera.visit(form::certik_s);
    camera.visit(form::cefipas, "/home/dvorakova/certifikaty/kancelar.pfx");
    camera.visit(form::linky, {.boxId = stand_in::officeBox, .ownerKey = "bbc     1"});
    shootMails(camera);
}

} // namespace merkana::screens
