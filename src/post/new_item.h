#pragma once

#include "post/twin.h"
#include "station/station.h"

// New items: blank ones, copies and replies. None is stored before its card saves it, and there is none when the
// register has no counter.

namespace merkana::post {

/// A received item addressed to the office (nová pošta přijatá).
std::optional<Row> POPI_NOV(Station& station);

/// A sent item from the office (nová pošta vypravená).
std::optional<Row> POVY_NOV(Station& station);

/// After "Další": a sent item from the sender of the one saved last.
std::optional<Row> nextSentItem(Station& station);

/// Empty items under the id that the filing room has given them.
std::optional<Row> POPI_NOPD(Id id);
std::optional<Row> POVY_NOPD(Id id);

/// An item with the parties, codes, subject and our numbers of the given one, which becomes the one saved last.
std::optional<Row> copyOf(Station& station, const Row& item);

/// A sent item back to the sender of a received one, which becomes the one saved last.
std::optional<Row> replyTo(Station& station, const Row& received);

/// What the card gives every new item: today, the user as its worker, our box, and to a sent one the state of a draft.
void startItem(Station& station, Row& item);

/// The item whose values F4 recalls (pi_…, py_…); a blank one before the first save.
Row savedLast(Station& station, const Twin& twin);

/// Makes it the one saved last (PAM_BBI, PAM_BBY).
void rememberAsSavedLast(Station& station, const Row& item);

} // namespace merkana::post
