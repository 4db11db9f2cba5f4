#pragma once

#include "store/declare.h"

// The users' diaries.

namespace merkana {

/// Diary notes.
DB_TABLE(bb_diar, id_bbl, .alias = "BBL");
DB_ID(bb_diar, bbl_idbbu);
DB_DATE(bb_diar, bbl_datum);
DB_TEXT(bb_diar, bbl_cas, 5); // the time as typed, "14:30"
DB_MEMO(bb_diar, bbl_text);
DB_INDEX(bb_diar, bbluzidt, bbl_idbbu, bbl_datum);

} // namespace merkana
