/*
 * Prepares what the fault tests have in common: an office whose settings point to a store and a
 * scan folder, a letter of three scans, and a person ready to be saved. Scans are maps from file
 * name to content, whether they are read from the scan folder or from the paths that an item
 * stores, so a single equality check tells whether a letter is complete.
 */
#include "office.h"

#include "base/files.h"
#include "clients/client.h"
#include "data/clients.h"
#include "data/rights.h"
#include "data/shell.h"
#include "post/documents.h"

namespace merkana {

namespace {

// A path without a file yields the content "missing", so a comparison fails on that name instead
// of passing over it.
Scans contentsOf(const QStringList& paths) {
    Scans scans;
    for (const QString& path : paths)
        scans[fileNameOf(path)] = QFile::exists(path) ? readFile(path) : "missing";
    return scans;
}

} // namespace

void equipForPost(Station& station) {
    const QString store = station.folder.inside("store");
    const QString scans = station.folder.inside("scans");
    makeFolder(store);
    makeFolder(scans);
    Database& db = station.db;
    db.from(bb_cfg).update({{bbc_ds_ulo, store}, {bbc_cj_gn, "A"}, {bbc_org_n, "DK"}});
    station.bbc_nap();
    station.refreshUser(db.save(db.get(bb_uzi, station.user.dik_idbbu).set(bbu_oscan, scans).set(bbu_scadel, true)));
}

Scans letterScans() {
    return {{"dopis.pdf", QByteArray(3000, 'a')}, {"plna moc.pdf", "b"}, {"vypis.pdf", QByteArray(1'500'000, 'c')}};
}

void putIntoScanFolder(const Station& station, const Scans& scans) {
    QDateTime time = station.clock.now();
    for (const auto& [name, content] : scans) {
        QFile file(joinPath(station.user.dik_oscan, name));
        ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(content) == content.size() && file.flush());
        // The content is flushed before this, because a later write would renew the time. The
        // times rise by one second per scan, in the order of the names.
        file.setFileTime(time = time.addSecs(1), QFile::FileModificationTime);
    }
}

Scans inScanFolder(const Station& station) {
    QStringList paths;
    for (const QFileInfo& file : post::scannedFiles(station.user.dik_oscan))
        paths << file.filePath();
    return contentsOf(paths);
}

Scans filedWith(Database& db, const Row& item) {
    QStringList paths{db.get(bb_pospi, item.id())[bbi_jmsoub]};
    for (const Row& attachment : post::attachmentsOf(db, item))
        paths << attachment[bps_nazev];
    return contentsOf(paths);
}

Row newPerson(Station& station, const QString& surname) {
    Row person = clients::FYZ_NOV(station, clients::Kind::person).value().set(bbf_prijm, surname);
    // Id 7 gives CZ0000000007, so persons with different ids differ here too.
    person.set(bbf_dic, QString::asprintf("CZ%010lld", person.id().number()));
    return clients::completed(person, station.today());
}

} // namespace merkana
