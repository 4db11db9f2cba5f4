/*
 * Puts sent items into the queue table bp_dsvy and takes them out again. A queue row carries the
 * ID of its item, so either leads to the other. Both directions write the row and the item's state
 * in one transaction, so that neither is stored without the other.
 */
#include "post/queue.h"

#include "data/filing.h"
#include "gateway/code_tables.h"
#include "post/stage.h"

namespace merkana::post {

namespace {

/// The item's row in the queue (datová schránka, vypravená: nová).
Row DSVY_NOV(const Row& item, const QDateTime& now) {
    const FieldList envelope{bpy_jmsoub, bpy_ds_adr, bpy_vec,   bpy_z_zak,  bpy_z_ods, bpy_z_pis, bpy_z_par,
                             bpy_z_rok,  bpy_jespz,  bpy_jeodd, bpy_jecj,   bpy_spz,   bpy_cj,    bpy_kruce,
                             bpy_vlruka, bpy_ds_ovm, bpy_fikce, bpy_dm_typ, bpy_ds_od, bpy_prac,  bpy_adr,
                             bpy_odes,   bpy_klinaz, bpy_volod, bpy_idode,  bpy_idadr};
    Row queued(bp_dsvy, item.id());
    // Every field listed above needs a counterpart in bb_posvy. Only the prefix differs: bpy_vec
    // is filled from bby_vec.
    for (const AnyField& field : envelope)
        queued.setValue(field, item.value(*bb_posvy.field("bby" + field.name().mid(3))));
    return queued.set(bpy_datin, now);
}

} // namespace

Row handOver(Database& db, Row item) {
    return db.transaction([&] {
        db.save(DSVY_NOV(item, db.clock().now()));
        return db.save(item.set(bby_dm_st, message_state::queued), Stamping::no);
    });
}

TakingBack takeBack(Database& db, Row item) {
    const Lock lock = db.lock(bb_posvy, item.id());
    return db.transaction([&] {
        // The checks read what is stored now, since the caller's item may be out of date. An early
        // return leaves the row and the item as they were.
        const std::optional<Row> queued = db.find(bp_dsvy, item.id());
        if (stageOf(db.get(bb_posvy, item.id())) != Stage::queued || !queued || (*queued)[bpy_pd_st] == "OK")
            return TakingBack::changedElsewhere;
        if ((*queued)[bpy_pd_st] == "ex")
            return TakingBack::beingSent;
        db.remove(*queued);
        db.save(item.set(bby_dm_st, message_state::draft), Stamping::no);
        return TakingBack::done;
    });
}

} // namespace merkana::post
