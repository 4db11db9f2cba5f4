#pragma once

#include "post/twin.h"
#include "print/data.h"
#include "station/station.h"

// The rows of the post's reports. They come from all stored items, whatever a list shows; all but a case's are of the
// station's period bot_od to bot_do, both days included.

namespace merkana::post {

/// The received items (pp_sez) and the sent ones (po_sez).
print::ReportData sel_pp(Station& station);
print::ReportData sel_po(Station& station);

/// The received and then the sent post of an item's client (pp_kli), of a kind (pp_dru) and of a case (pp_kau).
print::ReportData sel_pkl(Station& station, const Row& item);
print::ReportData sel_pdr(Station& station, const QString& kind);
print::ReportData sel_pka(Database& db, const QString& code);

/// The posting journal (podací deník, po_denik): the office's own post, in the order in which it was recorded.
print::ReportData sel_podin(Station& station);

/// The serial part of the item's reference number: "12" of "DK-CZ-12/2026" in the office with the code "DK-CZ".
QString serialOf(const Row& item, const QString& officeCode);

} // namespace merkana::post
