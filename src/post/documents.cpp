/*
 * Keeps the documents of post items in a folder tree under the configured store. A save checks the
 * dossier, copies its files into the item's folder and points the rows at the copies. The returned
 * FiledCopies must live until the item is committed: keep() makes the copies final, and
 * destruction without it puts replaced documents back. Only after that may the scanned sources be
 * deleted. The remaining functions work out where signed files of data messages lie.
 */
#include "post/documents.h"

#include "base/files.h"
#include "post/stage.h"
#include "station/counters.h"

#include <QDir>
#include <QUuid>

#include <filesystem>

namespace merkana::post {

namespace {

QString storeOf(const Configuration& config) {
    return config.bbcdsulo.trimmed();
}

// Attachments of different item tables share bp_pris, so the key joins the table's alias to the
// id. Writing and searching must both use it.
QString ownerKey(const Row& item) {
    return item.table().alias() + item.id().text();
}

// Pads to six digits: "py" and 42 give "py000042". A longer number is not cut.
QString folderName(const QString& prefix, Id id) {
    return prefix + QString::number(id.number()).rightJustified(6, '0');
}

bool isFile(const QString& path) {
    return QFileInfo(path.trimmed()).isFile();
}

/// The store's file system may not tell letter case apart.
QStringList duplicateProblems(QStringList names) {
    // Sorting brings equal names together, so comparing neighbours is enough. Three equal names
    // yield two messages.
    names.sort(Qt::CaseInsensitive);
    QStringList problems;
    for (qsizetype i = 1; i < names.size(); ++i)
        if (names[i].compare(names[i - 1], Qt::CaseInsensitive) == 0)
            problems << " Duplicitní jméno souboru     \n\n" + names[i];
    return problems;
}

} // namespace

bool hasStore(const Configuration& config) {
    // A lone backslash counts as no store.
    return !storeOf(config).isEmpty() && storeOf(config) != "\\";
}

bool isStoreReachable(const Configuration& config) {
    return hasStore(config) && QFileInfo(storeOf(config)).isDir();
}

QString storeProblem(const Configuration& config) {
    // Having no store configured is no problem; only one that is named and unreachable is
    // reported.
    if (!hasStore(config) || isStoreReachable(config))
        return {};
    return " Adresář zadaný jako úložiště písemností není dostupný     \n\n" + storeOf(config);
}

QString itemFolder(const Configuration& config, const Row& item) {
    if (twinOf(item).isSent())
        return joinPath(storeOf(config), {"po", folderName("py", item.id())});
    // A received item that carries a letter's id after the first three characters of bbi_pd_ai
    // uses that letter's folder instead of one of its own.
    if (const Id letter = Id::fromText(item[bbi_pd_ai].mid(3)))
        return joinPath(storeOf(config), {"pd", folderName("li", letter)});
    return joinPath(storeOf(config), {"pp", folderName("pi", item.id())});
}

Rows attachmentsOf(Database& db, const Row& item) {
    return db.from(bp_pris).where(bps_aliid == ownerKey(item)).all();
}

std::optional<Row> PRIS_NOV(Database& db, const Row& item, const QString& path) {
    // If no new row can be had, the empty optional is passed on to the caller.
    std::optional<Row> attachment = newRow(db, bp_pris);
    if (attachment)
        attachment->set(bps_aliid, ownerKey(item)).set(bps_nazev, path);
    return attachment;
}

QStringList documentProblems(const Configuration& config, const Dossier& dossier) {
    const Twin& twin = twinOf(dossier.item);
    // do_trezoru does not file the documents of an item with a message id, so there is nothing to
    // check.
    if (!dossier.item[twin.dm_id].isEmpty())
        return {};
    QStringList names;
    if (const QString main = dossier.item[twin.jmsoub]; !main.isEmpty()) {
        if (!isFile(main))
            return {" Soubor s hlavní písemností není dostupný      "};
        names << fileNameOf(main);
    }
    for (const Row& attachment : dossier.attachments.rows()) {
        // The first unavailable file ends the check at once; duplicates and the store are judged
        // only when every file exists.
        if (!isFile(attachment[bps_nazev]))
            return {" Soubor s písemností není dostupný      \n\n" + attachment[bps_nazev]};
        names << fileNameOf(attachment[bps_nazev]);
    }
    QStringList problems = duplicateProblems(names);
    // An unreachable store matters only if there is something to file, and is then reported first.
    if (const QString problem = storeProblem(config); !names.isEmpty() && !problem.isEmpty())
        problems.prepend(problem);
    return problems;
}

// Moving leaves spares_ empty in the source, so only the object that received the list restores
// anything. The rename overwrites the newer document, and its error_code form does not throw out
// of the destructor.
FiledCopies::~FiledCopies() {
    for (const auto& [document, spare] : spares_) {
        std::error_code ignored; // the spare copy then stays beside the document
        std::filesystem::rename(QFile(spare).filesystemFileName(), QFile(document).filesystemFileName(), ignored);
    }
}

void FiledCopies::copy(const QString& source, const QString& target) {
    // The spare is made before the target is overwritten, and listed only once its copy has
    // succeeded, so a failed one is never restored. "a.pdf" gets a name like "a.pdf.1b2c3d4e.bak"
    // in the same folder.
    if (isFile(target)) {
        const QString spare = target + '.' + QUuid::createUuid().toString(QUuid::Id128).left(8) + ".bak";
        copyFile(target, spare);
        spares_.push_back({target, spare});
    }
    copyFile(source, target);
    copies_.push_back({source, target});
}

std::vector<FileCopy> FiledCopies::keep() {
    // Emptying spares_ here leaves the destructor nothing to restore.
    for (const auto& [document, spare] : std::exchange(spares_, {}))
        QFile::remove(spare);
    return copies_;
}

FiledCopies do_trezoru(const Configuration& config, Dossier& dossier, const std::function<void()>& beforeCopy) {
    const Twin& twin = twinOf(dossier.item);
    // In these cases the dossier stays as it is and the returned object holds no copies.
    if (!hasStore(config) || !dossier.item[twin.dm_id].isEmpty() || hasFixedEnvelope(dossier.item))
        return {};
    const QString folder = itemFolder(config, dossier.item);
    FiledCopies copies;
    const auto file = [&](Row& row, const TextField& path) {
        const QString source = row[path].trimmed();
        if (source.isEmpty())
            return;
        const QString target = joinPath(folder, fileNameOf(source));
        // A document already in its place is not copied onto itself, so saving again is harmless
        // to it.
        if (!isSamePath(source, target)) {
            if (beforeCopy)
                beforeCopy();
            makeFolder(folder);
            copies.copy(source, target);
        }
        row.set(path, target);
    };
    file(dossier.item, twin.jmsoub);
    // Iterates over a copy of the rows, because put() changes the set during the loop.
    for (Row attachment : Rows(dossier.attachments.rows())) {
        file(attachment, bps_nazev);
        dossier.attachments.put(attachment);
    }
    return copies;
}

QStringList deleteFiledScans(const User& user, const std::vector<FileCopy>& copies) {
    if (!user.dik_scadel || user.dik_oscan.isEmpty())
        return {};
    QStringList remaining;
    // Only files directly in the scan folder qualify, not those in its subfolders. The source is
    // removed only if its copy exists; if either test fails, it is reported as remaining.
    for (const auto& [source, target] : copies)
        if (isSamePath(QFileInfo(source).path(), user.dik_oscan) && !(isFile(target) && QFile::remove(source)))
            remaining << source;
    return remaining;
}

QFileInfoList scannedFiles(const QString& folder) {
    // QDir::Time alone lists the newest first, hence Reversed.
    return QDir(folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
}

QString downloadPath(const Configuration& config, const Row& item, SignedFile kind) {
    const Twin& twin = twinOf(item);
    const QString id = item[twin.dm_id];
    return signedFilePath(twin.isSent() ? storeOf(config) : messageFolder(storeOf(config), id), id, kind);
}

QString signedFileOf(const Configuration& config, const Row& item, SignedFile kind) {
    const QString id = item[twinOf(item).dm_id];
    const QString downloaded = downloadPath(config, item, kind);
    const QString inOwnFolder = signedFilePath(messageFolder(storeOf(config), id), id, kind);
    // The message's own folder is used only if the file is there and not at the download path. If
    // it is in neither place, the download path is returned.
    return !isFile(downloaded) && isFile(inOwnFolder) ? inOwnFolder : downloaded;
}

} // namespace merkana::post
