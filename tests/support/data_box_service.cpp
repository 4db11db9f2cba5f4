#include "support/data_box_service.h"

#include "data/databox.h"
#include "station/counters.h"
#include "station/station.h"

namespace merkana {

BoxLogin DataBoxService::login(const QString& boxId) const {
    const stand_in::Box box = *world().box(boxId);
    return {.user = box.user, .password = box.password};
}

// The id must name an existing sample box. The password enters the row only as protected by this
// station's secrets.
Row DataBoxService::account(Station& station, const QString& boxId, const QString& ownerAlias, Id owner) const {
    const stand_in::Box box = *world().box(boxId);
    Row row(bb_das, NewID(station.db, bb_das));
    row.set(bds_ali, ownerAlias).set(bds_id_ali, owner).set(bds_defa, true);
    row.set(bds_ds_id, boxId).set(bds_ds_typ, box.owner["dbType"]).set(bds_ds_url, mer_isds_u);
    return row.set(bds_ds_pri, 1).set(bds_ds_jm, box.user).set(bds_ds_hes, station.secrets.protect(box.password));
}

} // namespace merkana
