#pragma once

#include "store/declare.h"

// Users and the roles that give them their rights.

namespace merkana {

/// Users (uživatelé).
DB_TABLE(bb_uzi, id_bbu, .alias = "BBU", .stamps = "bbu");
DB_TEXT(bb_uzi, bbu_pjmeno, 20); // login name
DB_TEXT(bb_uzi, bbu_heslo, 20);  // the password's hash; empty without a password
DB_TEXT(bb_uzi, bbu_zjmeno, 5);  // short name, by which other tables name a worker
DB_TEXT(bb_uzi, bbu_prijm, 36);
DB_TEXT(bb_uzi, bbu_jmeno, 20);
DB_TEXT(bb_uzi, bbu_titul, 10);
DB_TEXT(bb_uzi, bbu_telef, 30);
DB_TEXT(bb_uzi, bbu_mobil, 30);
DB_TEXT(bb_uzi, bbu_fax, 30);
DB_TEXT(bb_uzi, bbu_email, 50);
DB_TEXT(bb_uzi, bbu_icq, 10);
DB_TEXT(bb_uzi, bbu_skype, 30);
DB_FLAG(bb_uzi, bbu_noact);       // deactivated
DB_FLAG(bb_uzi, bbu_pkod);        // privileged
DB_FLAG(bb_uzi, bbu_slidit);      // the journal's watcher is on
DB_NUMBER(bb_uzi, bbu_sliint, 3); // its interval in minutes
DB_FLAG(bb_uzi, bbu_slinas);      // the user may set the watcher himself
DB_TEXT(bb_uzi, bbu_oscan, 250);  // scan folder
DB_FLAG(bb_uzi, bbu_scadel);      // scanned files are deleted once they are stored
DB_NUMBER(bb_uzi, bbu_pdavi, 2);  // how many days ahead the diary announces
DB_FLAG(bb_uzi, bbu_pd_pr);       // may set the client of a message from another source
// Personal settings of the filing room and of data boxes that no window edits.
DB_NUMBER(bb_uzi, bbu_pd_po, 1);
DB_NUMBER(bb_uzi, bbu_pd_ps, 1);
DB_TEXT(bb_uzi, bbu_ds_id, 7);
DB_TEXT(bb_uzi, bbu_ds_he, 0);  // protected
DB_TEXT(bb_uzi, bbu_dsk_he, 0); // protected
DB_FLAG(bb_uzi, bbu_dsk_op);
DB_NUMBER(bb_uzi, bbu_ds_kli, 1);
DB_INDEX(bb_uzi, idbbu, id_bbu);
DB_INDEX(bb_uzi, bbupjmeno, bbu_pjmeno);
DB_INDEX(bb_uzi, bbuzjmeno, bbu_zjmeno);
DB_INDEX(bb_uzi, bbujmeno, bbu_prijm, bbu_jmeno);

// The eight rights of an area: o(wn) or s (all) records, and s (list), k (card), i(nsert) or d(elete).
#define DB_AREA_RIGHTS(area)                                                                                           \
    DB_FLAG(bu_role, bur_##area##_os);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_ok);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_oi);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_od);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_ss);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_sk);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_si);                                                                                 \
    DB_FLAG(bu_role, bur_##area##_sd)

/// Roles. station/rights.h explains the areas and says which of their rights are in use.
DB_TABLE(bu_role, id_bur, .alias = "BUR", .stamps = "bur");
DB_TEXT(bu_role, bur_nazev, 36);
DB_AREA_RIGHTS(pi);
DB_AREA_RIGHTS(py);
DB_AREA_RIGHTS(dr);
DB_AREA_RIGHTS(zd);
DB_AREA_RIGHTS(hi);
DB_AREA_RIGHTS(di);
DB_AREA_RIGHTS(uk);
DB_AREA_RIGHTS(pl);
DB_AREA_RIGHTS(ro);
DB_AREA_RIGHTS(uz);
DB_AREA_RIGHTS(ci);
DB_AREA_RIGHTS(tx);
DB_AREA_RIGHTS(sk);
DB_AREA_RIGHTS(cf);
DB_AREA_RIGHTS(bu);
DB_AREA_RIGHTS(re);
DB_AREA_RIGHTS(fy);
DB_AREA_RIGHTS(tb);
DB_AREA_RIGHTS(li);
DB_AREA_RIGHTS(os);
DB_AREA_RIGHTS(fu);
DB_AREA_RIGHTS(sp);
DB_AREA_RIGHTS(zp);
DB_AREA_RIGHTS(ka);
DB_AREA_RIGHTS(dk);
DB_FLAG(bu_role, bur_ex_ss);
DB_NUMBER(bu_role, bur_fy_ds, 1); // 1 to 3: clients' data boxes
DB_NUMBER(bu_role, bur_fy_em, 1); // 1 to 3: messages to clients
DB_NUMBER(bu_role, bur_pd_po, 1); // 1 to 3: sending from the filing room
DB_NUMBER(bu_role, bur_pd_ps, 1); // 1 to 3: downloading into the filing room
DB_FLAG(bu_role, bur_pd_pr);      // distributes received post
DB_FLAG(bu_role, bur_pd_vr);      // reads post meant for own hands
DB_FLAG(bu_role, bur_pd_iv);      // may be given post meant for own hands
DB_FLAG(bu_role, bur_pd_li);      // registers paper letters
DB_FLAG(bu_role, bur_pd_im);      // sends notifications
DB_INDEX(bu_role, burnazev, bur_nazev);

#undef DB_AREA_RIGHTS

/// Which user holds which role.
DB_TABLE(r_ur, id_rur, .alias = "RUR", .stamps = "rur");
DB_ID(r_ur, rur_idbbu);
DB_ID(r_ur, rur_idbur);
DB_INDEX(r_ur, rurrel, rur_idbbu, rur_idbur);
DB_INDEX(r_ur, ruridbur, rur_idbur);

} // namespace merkana
