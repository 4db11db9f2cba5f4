/*
 * Formats durations and finds the time at which a new journal entry can begin.
 */
#include "station/work_time.h"

#include "data/journal.h"
#include "station/station.h"

namespace merkana {

QString SEC2HOUR(qint64 seconds) {
    if (seconds == 0)
        return "-";
    // The sign is set by hand because whole hours may be zero: -120 seconds become "-0:02", and
    // -3720 become "-1:02".
    const QString hours = (seconds < 0 ? "-" : "") + QString::number(qAbs(seconds) / 3600);
    return QString("%1:%2").arg(hours, 10).arg(qAbs(seconds) / 60 % 60, 2, 10, QChar('0'));
}

QDateTime DIK_UKON(Station& station, QDate day) {
    Query entries = station.db.from(bb_stopy).where(bbs_idbbu == station.user.dik_idbbu);
    // Midnight belongs to the day it begins, so the upper bound is excluded.
    if (day.isValid())
        entries = entries.where(bbs_ukon >= day.startOfDay() && bbs_ukon < day.addDays(1).startOfDay());
    const auto latest = entries.orderBy(bbs_ukon).last();
    return latest ? (*latest)[bbs_ukon] : station.clock.now();
}

} // namespace merkana
