/*
 * Tours the cards of received and sent items in their different states, then the list of scanned
 * files. Most rows are picked from the sample office by a condition, and a missing match ends the
 * tour.
 */
#include "screens/camera.h"

#include "base/files.h"
#include "data/clients.h"
#include "data/databox.h"
#include "forms/catalogue/post.h"
#include "gateway/code_tables.h"
#include "post/new_item.h"
#include "post/parties.h"
#include "post/stage.h"
#include "station/counters.h"

namespace merkana::screens {

void shootPostCards(Camera& camera) {
    const Query received = camera.db.from(bb_pospi);
    const Query sent = camera.db.from(bb_posvy);
    camera.visit(form::popi_kar, received.where(bbi_dm_id == "").last().value());
    camera.visit(form::popi_kar, received.where(bbi_dm_id != "").first().value(), "message");
    camera.visit(form::popi_kar, post::POPI_NOV(camera.station).value(), "new");
    camera.visit(form::povy_kar, sent.first().value());
    camera.visit(form::povy_kar, sent.where(bby_dm_id != "").first().value(), "message");

    // A sent item that goes by data box but has no message id yet.
    Row draft = sent.where(bby_jakode == post::dataBoxWay && bby_dm_id == "").first().value();
    camera.visit(form::povy_kar, draft, "draft");
    // The failed state is put on the local row only, so the database keeps the draft as it was.
    camera.open(form::povy_kar,
                draft.set(bby_dm_st, message_state::failed).set(bby_stav, post::unknownOutcome).asStored());
    camera.click("ButDuvex");
    camera.shoot("unknown");
    camera.dismissAll();

    // A party with several boxes has a choice among them.
    const Row account = camera.db.from(bb_das).where(bds_ali == "bbf").first().value();
    // The copy gets a new id and box but keeps its owner, which gives that party a second box. It
    // is really saved, so later areas meet it too.
    camera.db.save(account.copyAs(NewID(camera.db, bb_das)).set(bds_ds_id, "w2xy7ab").set(bds_defa, false));
    Row toClient = post::POVY_NOV(camera.station).value().set(bby_voladr, "K");
    post::chooseCorrespondent(camera.db, toClient, camera.db.get(bb_fyz, account[bds_id_ali]));
    camera.visit(form::povy_kar, toClient, "boxes");

    const QString scans = camera.station.folder.inside("scany");
    makeFolder(scans);
    for (const char* name : {"scan0001.pdf", "scan0002.pdf", "scan0003.pdf"})
        writeFile(joinPath(scans, name), QByteArray(182'340, ' '));
    camera.visit(form::Phils, scans);
}

} // namespace merkana::screens
