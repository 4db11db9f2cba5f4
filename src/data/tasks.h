#pragma once

#include "store/declare.h"

// Tasks.

namespace merkana {

/// Tasks, one row for each task and worker.
DB_TABLE(bb_dip, id_bbw, .alias = "BBW", .stamps = "bbw");
DB_ID(bb_dip, bbw_idbbu);       // the worker,
DB_TEXT(bb_dip, bbw_uzijm, 36); // his name
DB_TEXT(bb_dip, bbw_prac, 5);   // and short name
DB_ID(bb_dip, bbw_idkli);       // the client
DB_TEXT(bb_dip, bbw_klinaz, 36);
DB_TEXT(bb_dip, bbw_klidic, 12);
DB_ID(bb_dip, bbw_idbbn); // the activity
DB_TEXT(bb_dip, bbw_cinnaz, 36);
DB_TEXT(bb_dip, bbw_sef, 5); // the short name of who gave it
DB_FLAG(bb_dip, bbw_sef_u);  // he wants an e-mail when it is done
DB_TIME(bb_dip, bbw_vod);    // on or from
DB_TIME(bb_dip, bbw_do);     // by
DB_MEMO(bb_dip, bbw_pozn);
DB_FLAG(bb_dip, bbw_prov); // done,
DB_ID(bb_dip, bbw_potkdo); // as confirmed by whom
DB_TEXT(bb_dip, bbw_potjm, 36);
DB_TIME(bb_dip, bbw_potkdy);    // and when
DB_FLAG(bb_dip, bbw_echo);      // the worker was e-mailed
DB_FLAG(bb_dip, bbw_info);      // the giver was e-mailed
DB_TEXT(bb_dip, bbw_aliid, 9);  // its parent: "bbi" or "bbw" and an id's text
DB_TEXT(bb_dip, bbw_dm_id, 20); // the data message that it stems from
DB_FLAG(bb_dip, bbw_u_dm);      // the worker may read the signed message,
DB_FLAG(bb_dip, bbw_u_dor);     // the receipt,
DB_FLAG(bb_dip, bbw_u_pis);     // the documents,
DB_FLAG(bb_dip, bbw_d_doc);     // and may pass that on
DB_INDEX(bb_dip, idbbw, id_bbw);
DB_INDEX(bb_dip, bbwvod, bbw_vod);
DB_INDEX(bb_dip, bbwdo, bbw_do);
DB_INDEX(bb_dip, bbwuzijm, bbw_uzijm);
DB_INDEX(bb_dip, bbwcinnaz, bbw_cinnaz);
DB_INDEX(bb_dip, bbwklinaz, bbw_klinaz);
DB_INDEX(bb_dip, bbwsef, bbw_sef);
DB_INDEX(bb_dip, bbwprac, bbw_prac);
DB_INDEX(bb_dip, bbwidbbu, bbw_idbbu);
DB_INDEX(bb_dip, bbwaliid, bbw_aliid);

/// The days for which payroll and closing tasks have been generated.
DB_TABLE(bb_gedat, id_bgd, .alias = "BGD");
DB_DATE(bb_gedat, bgd_datum);
DB_INDEX(bb_gedat, bgddatum, bgd_datum);

} // namespace merkana
