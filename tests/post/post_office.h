/*
 * Gives the tests of post windows a working office: the constructor registers the windows of six
 * modules, creates two folders and saves the settings and a tax office, after the member
 * initializers have computed the folder paths and saved a client. Derived tests put files into the
 * scan folder, drive the front window, and compare the record it shows with the one read back from
 * the database.
 */
#pragma once

#include "base/files.h"
#include "clients/ui/windows.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "databox/ui/windows.h"
#include "forms/catalogue/post.h"
#include "messaging/ui/windows.h"
#include "post/documents.h"
#include "post/new_item.h"
#include "post/ui/windows.h"
#include "registers/ui/windows.h"
#include "rights/ui/windows.h"
#include "station/counters.h"
#include "support/matchers.h"
#include "support/window_test.h"

namespace merkana::post {

/// An office with a document store, numbered post, and a client who has a tax office.
class PostOffice : public WindowTest {
protected:
    explicit PostOffice(EngineKind engine = EngineKind::sqlite) : WindowTest(engine) {
        // The unqualified addWindows is the one of this namespace. The list compiles only while
        // all six functions share one type.
        for (const auto add : {addWindows, rights::addWindows, registers::addWindows, databox::addWindows,
                               clients::addWindows, messaging::addWindows})
            add(desk.o_startform);
        makeFolder(store);
        // scan() writes straight into this folder, so it has to exist before a test starts.
        makeFolder(scans);
        Row settings = db.get(bb_cfg, officeId).set(bbc_ds_ulo, store).set(bbc_v_naz, "Kancelář Lípa");
        db.save(settings.set(bbc_cj_gn, "A").set(bbc_org_n, "DK"));
        station.bbc_nap();
        // The number has no leading zero, while the client below refers to "0288", so the two
        // match by value and not as text.
        db.save(fresh(fuinter)
                    .set(fu_cis, "288")
                    .set(fu_nazev, "FÚ Javorná")
                    .set(fu_mesto, "Javorná")
                    .set(fu_ds_id, "f2ur7wn"));
    }

    // Throws if no row can be had, so a failed set-up ends the test here. The row still has to be
    // saved.
    Row fresh(const Table& table) { return newRow(db, table).value(); }

    /// A file in the scan folder, whose content is its name.
    QString scan(const QString& name) const {
        const QString path = joinPath(scans, name);
        writeFile(path, name.toUtf8());
        return path;
    }

    // The owner is given by alias and id together. A second box of one owner needs false for
    // isDefault, or both are marked as default.
    void addBox(const QString& ownerAlias, Id owner, const QString& box, bool isDefault = true) {
        db.save(
            fresh(bb_das).set(bds_ali, ownerAlias).set(bds_id_ali, owner).set(bds_ds_id, box).set(bds_defa, isDefault));
    }

    /// Types over a field and leaves it.
    void enter(const QString& name, const QString& text) {
        fill(name, text);
        press(Qt::Key_Tab);
    }

    Row shownItem() const { return front().currentRecord().value(); }
    // Reads the record again by its table and id, so a difference from shownItem() reveals edits
    // that were not saved.
    Row stored(const Row& item) { return db.get(item.table(), item.id()); }

    const QString store = folder.inside("store");
    const QString scans = folder.inside("scans");
    // The two towns and the two telephone numbers differ on purpose of telling them apart: a check
    // can see which field a value came from.
    const Row client = db.save(fresh(bb_fyz)
                                   .set(bbf_nazev, "Pekařství")
                                   .set(bbf_dic, "CZ123")
                                   .set(bbf_obec, "Sídlo")
                                   .set(bbf_d_obec, "Doručovací")
                                   .set(bbf_telef, "500100200")
                                   .set(bbf_mobil, "600100200")
                                   .set(bbf_fu, "0288"));
};

} // namespace merkana::post
