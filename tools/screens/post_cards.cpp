#include "screens/camera.h"

#include "base/files.h"
#include "forms/catalogue/post.h"
#include "gateway/code_tables.h"
#include "post/new_item.h"
#include "post/stage.h"

namespace merkana::screens {

void shootPostCards(Camera& camera) {
    const Query received = camera.db.from(bb_pospi);
    const Query sent = camera.db.from(bb_posvy);
    camera.visit(form::popi_kar, received.where(bbi_dm_id == "").last().value());
    camera.visit(form::popi_kar, received.where(bbi_dm_id != "").first().value(), "message");
    camera.visit(form::popi_kar, post::POPI_NOV(camera.station).value(), "new");
    camera.visit(form::povy_kar, sent.first().value());
    camera.visit(form::povy_kar, sent.where(bby_dm_id != "").first().value(), "message");

    Row draft = sent.where(bby_jakode == post::dataBoxWay && bby_dm_id == "").first().value();
    camera.visit(form::povy_kar, draft, "draft");
    camera.open(form::povy_kar,
                draft.set(bby_dm_st, message_state::failed).set(bby_stav, post::unknownOutcome).asStored());
    camera.click("ButDuvex");
    camera.shoot("unknown");
    camera.dismissAll();

    const QString scans = camera.station.folder.inside("scany");
    makeFolder(scans);
    for (const char* name : {"scan0001.pdf", "scan0002.pdf", "scan0003.pdf"})
        writeFile(joinPath(scans, name), QByteArray(182'340, ' '));
    camera.visit(form::Phils, scans);
}

} // namespace merkana::screens
