/*
 * Copies the station's data to a backup folder and brings them back. The refusal functions for
 * target, source and content are separate questions for the caller to put beforehand; backUp() and
 * restore() themselves check just that nobody else is logged in. Both work under a lock held until
 * they return, and both end by computing the user's rights anew.
 */
#include "shell/backup.h"

#include "base/error.h"
#include "base/files.h"
#include "data/rights.h"
#include "data/schema.h"
#include "data/shell.h"
#include "shell/start_up.h"
#include "station/counters.h"

#include <QFile>

namespace merkana::shell {

namespace {

void recomputeRights(Station& station) {
    station.rights = rip_set(station.db, station.user.dik_idbbu);
}

} // namespace

QString refusalForOtherLogins(Database& db) {
    return db.lockedElsewhere(bb_pers).empty() ? "" : " Přihlášení uživatelé se musí odhlásit     ";
}

QString refusalOfTarget(const Station& station, const QString& folder) {
    if (isSamePath(folder, station.folder.path()))
        return " Zálohu dat nelze provádět do systémového adresáře !     ";
    return isSamePath(folder, station.folder.dataFolder()) ? " Zálohu dat nelze provádět do aktuálních dat !      "
                                                           : "";
}

QString refusalOfSource(const Station& station, const QString& folder) {
    // An office that has moved to a server restores from the data folder that it has left.
    const bool runsOnDataFolder = std::holds_alternative<DataFolder>(locationOf(station.folder));
    // The folder counts as current data just while the station really runs on it.
    if (runsOnDataFolder && isSamePath(folder, station.folder.dataFolder()))
        return " Obnovu dat nelze provádět z aktuálních dat !      ";
    return QFile::exists(DataFolder{folder}.databaseFile()) ? "" : " Data nenalezena !      ";
}

QString refusalOfContent(const Station& station, const QString& folder) {
    try {
        Database backup(DataFolder{folder}, station.clock);
        // Integrity is checked before the version is read, so a damaged backup is reported as
        // damaged and not as a version conflict.
        backup.checkIntegrity();
        const DataVersion version = mer_verso(backup);
        return version.fits ? "" : versionConflictText(version) + "\n Data nelze načíst ";
    } catch (const Error& error) {
        // It is the backup that is damaged, and that must not end the program as damaged data of our own would.
        if (error.code() != ErrorCode::databaseDamaged)
            throw;
        return " Záloha je poškozena \n Data nelze načíst ";
    }
}

QString backUp(Station& station, const QString& folder, const std::function<void()>& breathe) {
    // The lock is taken before the check for other logins. The other way round, somebody could log
    // in between the check and the copying.
    const auto noLogins = JELOK(station.db, "BBP");
    if (const QString refusal = refusalForOtherLogins(station.db); !refusal.isEmpty())
        return refusal;
    // The login entries are emptied in the copy and not in the running data, so a backup carries
    // nobody's login.
    station.db.copyTo({folder}, schema, breathe, [](Database& copy) { copy.purge(bb_pers); });
    recomputeRights(station);
    return {};
}

QString restore(Station& station, const QString& folder, const std::function<void()>& breathe) {
    Database& db = station.db;
    const auto noLogins = JELOK(db, "BBP");
    if (const QString refusal = refusalForOtherLogins(db); !refusal.isEmpty())
        return refusal;
    Database backup(DataFolder{folder}, station.clock);
    // Replacing the data and emptying the login entries form one transaction, so a failure in
    // either leaves the old data in place.
    db.transaction([&] {
        db.replaceWith(backup, schema, breathe);
        db.purge(bb_pers);
    });
    station.bbc_nap();
    // The purge has removed this station's own login entry too, so it must register again. The
    // rights follow because the restored data may give the user other roles.
    registerInstance(station);
    recomputeRights(station);
    return {};
}

bool knowsLoggedInUser(Station& station) {
    return station.db.from(bb_uzi)
        .where(id_bbu == station.user.dik_idbbu && bbu_zjmeno == station.user.dik_uzizjm)
        .exists();
}

} // namespace merkana::shell
