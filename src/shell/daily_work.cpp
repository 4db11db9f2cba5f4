#include "shell/daily_work.h"

#include "base/dates.h"
#include "base/text.h"
#include "clients/saving.h"
#include "data/clients.h"
#include "data/databox.h"
#include "data/filing.h"
#include "data/post.h"
#include "gateway/code_tables.h"

namespace merkana::shell {

namespace {

/// The clients whose tax year has ended. It is asked of the database, so that a start reads no client in vain.
Filter yearHasEnded(Database& db, QDate today) {
    Filter ended = Filter::nothing();
    for (const int months : db.from(bb_fyz).distinct(bbf_darome)) {
        // A year that began on a month's last days ends on the last day of a shorter month.
        const QDate sameDay = today.addMonths(-months);
        ended = ended ||
                (bbf_darome == months && bbf_danrok <= (today == lastOfMonth(today) ? lastOfMonth(sameDay) : sameDay));
    }
    return bbf_danrok != QDate() && ended;
}

} // namespace

void GenDanrok(Database& db, QDate today) {
    const Query due = db.from(bb_fyz).where(yearHasEnded(db, today));
    if (!due.exists())
        return;
    db.transaction([&] {
        for (const Row& client : due.where(!oneOf(id_bbf, db.lockedElsewhere(bb_fyz))).all())
            clients::startNextYear(db, client);
    });
}

QString JsouDM(Station& station) {
    Database& db = station.db;
    const QString user = station.user.dik_uzizjm;
    const bool postWaits =
        db.from(bp_dspi).where(bpi_prac == user).exists() || db.from(bp_lipi).where(lpi_prac == user).exists();
    const Filter hasFailed = bby_dm_st == message_state::failed || bby_stav != "";
    const bool sendingFailed = db.from(bb_posvy).where(bby_prac == user && bby_jakode == "ds" && hasFailed).exists();
    return joinFilled(
        {postWaits ? "V podatelně máte novou poštu, vyzvedněte si ji, prosím v nabídce Diář-Pošta k přijetí" : "",
         sendingFailed ? "V podatelně máte zprávu o chybě" : ""},
        "\r\r");
}

} // namespace merkana::shell
