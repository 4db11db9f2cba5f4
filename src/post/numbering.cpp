/*
 * Decides whether an item gets a reference number of ours, and draws it from the counter.
 */
#include "post/numbering.h"

#include "base/text.h"
#include "station/counters.h"

namespace merkana::post {

bool isNumberedByOffice(const Configuration& config, const Row& item) {
    return config.bbccj_gn && item[twinOf(item).ours.kind] == "D";
}

void drawReferenceNumber(Station& station, Row& item) {
    const Twin& twin = twinOf(item);
    // The item's date decides the year: one dated 30 December 2025 but numbered in January still
    // draws from 2025.
    const int year = (item[twin.date].isValid() ? item[twin.date] : station.today()).year();
    const QString number = QString("%1/%2").arg(NewCJ(station.db, "D", year)).arg(year);
    item.set(twin.cj, joinFilled({station.config.bbcorg_n, number}, "-")).set(twin.gencj, true);
}

} // namespace merkana::post
