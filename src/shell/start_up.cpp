/*
 * Supports the start of the program: it words the version messages, checks a login and keeps the
 * station's registration as a running instance. The entry is held in the station's memory, so it
 * lasts until it is replaced or reset.
 */
#include "shell/start_up.h"

#include "data/rights.h"

namespace merkana::shell {

namespace {

struct OwnRegistration {
    std::unique_ptr<Registration> entry;
};

} // namespace

QString versionConflictText(const DataVersion& version) {
    return QStringList{" Byl detekován konflikt verzí ", " Data neodpovídají aktuální verzi programu   ",
                       QString(" Verze programu je ") + mer_verze, " Verze dat je " + version.text}
        .join('\n');
}

QString upgradeNotice(QDate today, const QString& makersWeb) {
    const QString year = QString(mer_verze).left(4);
    // The notice appears from February to September, when the version's year is not the current
    // one. A version of 2024 is silent in January 2025 and speaks up in March.
    if (year.toInt() == today.year() || today.month() < 2 || today.month() > 9)
        return {};
    QString notice = "\n   Používáte verzi programu pro rok " + year + "\n\n";
    notice +=
        "   Program můžete využívat i nadále, ale nelze vyloučit výskyt potíží, např. nekompatibilitu se serverem datových schránek      \n\n";
    return makersWeb.isEmpty() ? notice : notice + "   Na " + makersWeb + " je k dispozici upgrade   \n\n";
}

LoginAttempt checkLogin(Database& db, const QString& name, const QString& password) {
    // The second condition keeps an empty name from matching a user stored without a login name.
    const std::optional<Row> user = db.from(bb_uzi).where(bbu_pjmeno == name && bbu_pjmeno != "").first();
    if (!user)
        return {.refusal = " Neznámé uživatelské jméno    "};
    if (!passwordMatches(password, (*user)[bbu_heslo]))
        return {.refusal = " Neplatné heslo         "};
    // Asked after the password, so that the deactivation is told just to somebody who knows it.
    if ((*user)[bbu_noact])
        return {.refusal = " Uživatel byl deaktivován         "};
    return {user};
}

bool registerInstance(Station& station) {
    // The old entry goes first; otherwise the new one would be made while the old was still held.
    // The result is false if mer_ahoj() gives no entry.
    unregisterInstance(station);
    return bool(station.remembered<OwnRegistration>().entry = mer_ahoj(station.db, station.user.dik_uzizjm));
}

void unregisterInstance(Station& station) {
    station.remembered<OwnRegistration>().entry.reset();
}

} // namespace merkana::shell
