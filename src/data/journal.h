#pragma once

#include "store/declare.h"

// The journal of work done, and its activities.

namespace merkana {

/// Journal entries (stopy). Names and the unit are copies, as they were when the entry was made.
DB_TABLE(bb_stopy, id_bbs, .alias = "BBS", .stamps = "bbs");
DB_ID(bb_stopy, bbs_idbbu);       // the worker,
DB_TEXT(bb_stopy, bbs_uzijm, 36); // his name
DB_TEXT(bb_stopy, bbs_prac, 5);   // and short name
DB_ID(bb_stopy, bbs_idkli);       // the client
DB_TEXT(bb_stopy, bbs_klinaz, 36);
DB_TEXT(bb_stopy, bbs_klidic, 12);
DB_ID(bb_stopy, bbs_idbbn); // the activity
DB_TEXT(bb_stopy, bbs_cinnaz, 36);
DB_TEXT(bb_stopy, bbs_cinkva, 20); // the unit
DB_MONEY(bb_stopy, bbs_cinpoc);    // the quantity, a decimal
DB_FLAG(bb_stopy, bbs_cas);        // start and end are times of day, not just days
DB_TIME(bb_stopy, bbs_zahaj);      // start
DB_TIME(bb_stopy, bbs_ukon);       // end
DB_MEMO(bb_stopy, bbs_pozn);
DB_NUMBER(bb_stopy, bbs_koef, 3); // a coefficient that the statistics group by
DB_INDEX(bb_stopy, idbbs, id_bbs);
DB_INDEX(bb_stopy, bbszahaj, bbs_zahaj);
DB_INDEX(bb_stopy, bbsuzidt, bbs_idbbu, bbs_zahaj);
DB_INDEX(bb_stopy, bbsuziukon, bbs_idbbu, bbs_ukon);
DB_INDEX(bb_stopy, bbsprac, bbs_prac);
DB_INDEX(bb_stopy, bbspraczahaj, bbs_prac, bbs_zahaj);
DB_INDEX(bb_stopy, bbsuzijm, bbs_uzijm);
DB_INDEX(bb_stopy, bbsklinaz, bbs_klinaz);
DB_INDEX(bb_stopy, bbsklidic, bbs_klidic);
DB_INDEX(bb_stopy, bbscinnaz, bbs_cinnaz);

/// Activities (činnosti).
DB_TABLE(bb_cinno, id_bbn, .alias = "BBN", .stamps = "bbn");
DB_TEXT(bb_cinno, bbn_nazev, 36);
DB_TEXT(bb_cinno, bbn_kvanti, 20); // the unit of its quantity, if it has one
DB_FLAG(bb_cinno, bbn_cas);        // recorded with times of day
DB_FLAG(bb_cinno, bbn_mzdy);       // the activity of payroll tasks
DB_FLAG(bb_cinno, bbn_uzav);       // the activity of closing tasks
DB_ID(bb_cinno, bbn_idbsn);        // group
DB_INDEX(bb_cinno, idbbn, id_bbn);
DB_INDEX(bb_cinno, bbnnazev, bbn_nazev);
DB_INDEX(bb_cinno, bbnidbsn, bbn_idbsn);

/// Groups of activities.
DB_TABLE(bb_cinsk, id_bsn, .alias = "BSN", .stamps = "bsn");
DB_TEXT(bb_cinsk, bsn_nazev, 36);
DB_INDEX(bb_cinsk, idbsn, id_bsn);
DB_INDEX(bb_cinsk, bsnnazev, bsn_nazev);

/// The hierarchy of those groups: a row for each one that has a parent.
DB_PLAIN_TABLE(bb_cihisk);
DB_ID(bb_cihisk, bhn_bsnn); // the parent (nadřízená)
DB_ID(bb_cihisk, bhn_bsnp); // the child (podřízená)
DB_INDEX(bb_cihisk, bhnbsnn, bhn_bsnn);
DB_INDEX(bb_cihisk, bhnbsnp, bhn_bsnp);

} // namespace merkana
