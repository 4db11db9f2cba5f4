#pragma once

#include "store/declare.h"

// The registers of received and sent post, and their attachments.

namespace merkana {

/// Received post (pošta přijatá).
DB_TABLE(bb_pospi, id_bbi, .alias = "BBI", .stamps = "bbi");
DB_TEXT(bb_pospi, bbi_pd_ai, 9); // from the filing room: "bpi", or "lpi" and the letter's id
DB_DATE(bb_pospi, bbi_datpri);   // received on
DB_TEXT(bb_pospi, bbi_prac, 5);
DB_DATE(bb_pospi, bbi_termin);   // deadline
DB_FLAG(bb_pospi, bbi_vyriz);    // settled
DB_TEXT(bb_pospi, bbi_vec, 200); // subject
DB_MEMO(bb_pospi, bbi_pozn);
DB_TEXT(bb_pospi, bbi_jmsoub, 0); // the path of the main document
DB_TEXT(bb_pospi, bbi_jakode, 2); // way of delivery
DB_TEXT(bb_pospi, bbi_drupo, 36); // kind of post
DB_TEXT(bb_pospi, bbi_kauza, 36); // case
DB_TEXT(bb_pospi, bbi_sk_zn, 1);  // shredding mark
DB_TEXT(bb_pospi, bbi_sk_lh, 3);  // shredding period in years
DB_TEXT(bb_pospi, bbi_cj, 50);    // our reference number
DB_TEXT(bb_pospi, bbi_spz, 50);   // our file mark
DB_TEXT(bb_pospi, bbi_jecj, 50);  // their reference number
DB_TEXT(bb_pospi, bbi_jespz, 50); // their file mark
DB_FLAG(bb_pospi, bbi_gencj);     // our number was drawn from the counter
DB_TEXT(bb_pospi, bbi_klinaz, 0);
DB_ID(bb_pospi, bbi_kliid);
DB_TEXT(bb_pospi, bbi_volod, 1); // the kind of sender: A, K, F, S, Z, O or N
DB_ID(bb_pospi, bbi_idode);      // the sender, when a client
DB_TEXT(bb_pospi, bbi_od, 36);   // the sender's name and address
DB_TEXT(bb_pospi, bbi_o_uli, 25);
DB_TEXT(bb_pospi, bbi_o_cipo, 10);
DB_TEXT(bb_pospi, bbi_o_psc, 5);
DB_TEXT(bb_pospi, bbi_o_obec, 36);
DB_TEXT(bb_pospi, bbi_ds_od, 7);
DB_TEXT(bb_pospi, bbi_od_typ, 2);  // the type of the sender's box
DB_TEXT(bb_pospi, bbi_jeprac, 36); // their worker
DB_TEXT(bb_pospi, bbi_jeodd, 30);  // their department
DB_TEXT(bb_pospi, bbi_jetel, 30);
DB_TEXT(bb_pospi, bbi_jefax, 30);
DB_TEXT(bb_pospi, bbi_jemail, 50);
DB_TEXT(bb_pospi, bbi_voladr, 1); // the kind of addressee: D office, P worker, K client
DB_ID(bb_pospi, bbi_idadr);
DB_TEXT(bb_pospi, bbi_adr, 0); // the addressee's name and address
DB_TEXT(bb_pospi, bbi_a_uli, 25);
DB_TEXT(bb_pospi, bbi_a_cipo, 10);
DB_TEXT(bb_pospi, bbi_a_psc, 5);
DB_TEXT(bb_pospi, bbi_a_obec, 36);
DB_TEXT(bb_pospi, bbi_ds_adr, 7);
DB_TEXT(bb_pospi, bbi_kruce, 40);  // to the hands of
DB_FLAG(bb_pospi, bbi_vlruka);     // into own hands only
DB_FLAG(bb_pospi, bbi_fikce);      // delivery by fiction
DB_TEXT(bb_pospi, bbi_z_zak, 4);   // authorisation (zmocnění): the number of the law,
DB_TEXT(bb_pospi, bbi_z_rok, 4);   // its year,
DB_TEXT(bb_pospi, bbi_z_par, 4);   // section,
DB_TEXT(bb_pospi, bbi_z_ods, 2);   // subsection
DB_TEXT(bb_pospi, bbi_z_pis, 2);   // and letter
DB_TEXT(bb_pospi, bbi_dm_id, 20);  // the data message's id,
DB_NUMBER(bb_pospi, bbi_dm_st, 2); // state
DB_TEXT(bb_pospi, bbi_dm_typ, 1);  // and type
DB_TEXT(bb_pospi, bbi_dm_ul, 0);   // a letter for each part that is stored
DB_TIME(bb_pospi, bbi_dm_tin);     // when it was downloaded
DB_TIME(bb_pospi, bbi_dm_tdo);     // when it reached the box
DB_TIME(bb_pospi, bbi_dm_tdr);     // when it was delivered in law
DB_MEMO(bb_pospi, bbi_stav);       // why the last data-box operation failed
DB_FLAG(bb_pospi, bbi_echo);       // the worker was called to take it over
DB_INDEX(bb_pospi, idbbi, id_bbi);
DB_INDEX(bb_pospi, bbidatpri, bbi_datpri);
DB_INDEX(bb_pospi, bbidmtdr, bbi_dm_tdr);
DB_INDEX(bb_pospi, bbidmtdo, bbi_dm_tdo);
DB_INDEX(bb_pospi, bbitermin, bbi_termin);
DB_INDEX(bb_pospi, bbiod, bbi_od);
DB_INDEX(bb_pospi, bbiadr, bbi_adr);
DB_INDEX(bb_pospi, bbiklinaz, bbi_klinaz);
DB_INDEX(bb_pospi, bbikauza, bbi_kauza);
DB_INDEX(bb_pospi, bbidrupo, bbi_drupo);
DB_INDEX(bb_pospi, bbijakode, bbi_jakode);
DB_INDEX(bb_pospi, bbiprac, bbi_prac);
DB_INDEX(bb_pospi, bbicj, bbi_cj);
DB_INDEX(bb_pospi, bbijecj, bbi_jecj);
DB_INDEX(bb_pospi, bbidsod, bbi_ds_od);
DB_INDEX(bb_pospi, bbidsadr, bbi_ds_adr);
DB_INDEX(bb_pospi, bbidmid, bbi_dm_id);
DB_INDEX(bb_pospi, bbikliid, bbi_kliid);
DB_INDEX(bb_pospi, bbipracdmtdr, bbi_prac, bbi_dm_tdr); // a worker's own items as the list opens

/// Sent post (pošta vypravená).
DB_TABLE(bb_posvy, id_bby, .alias = "BBY", .stamps = "bby");
DB_DATE(bb_posvy, bby_datvyt); // made on
DB_DATE(bb_posvy, bby_datode); // sent on
DB_TEXT(bb_posvy, bby_prac, 5);
DB_DATE(bb_posvy, bby_termin);   // deadline
DB_FLAG(bb_posvy, bby_vyriz);    // settled
DB_TEXT(bb_posvy, bby_vec, 200); // subject
DB_MEMO(bb_posvy, bby_pozn);
DB_MEMO(bb_posvy, bby_text);      // the text of a letter
DB_TEXT(bb_posvy, bby_jmsoub, 0); // the path of the main document
DB_TEXT(bb_posvy, bby_jakode, 2); // way of delivery
DB_TEXT(bb_posvy, bby_drupo, 5);  // kind of post
DB_TEXT(bb_posvy, bby_kauza, 5);  // case
DB_TEXT(bb_posvy, bby_sk_zn, 1);  // shredding mark
DB_TEXT(bb_posvy, bby_sk_lh, 3);  // shredding period in years
DB_TEXT(bb_posvy, bby_cj, 50);    // our reference number
DB_TEXT(bb_posvy, bby_spz, 50);   // our file mark
DB_TEXT(bb_posvy, bby_jecj, 50);  // their reference number
DB_TEXT(bb_posvy, bby_jespz, 50); // their file mark
DB_FLAG(bb_posvy, bby_gencj);     // our number was drawn from the counter
DB_TEXT(bb_posvy, bby_klinaz, 36);
DB_ID(bb_posvy, bby_kliid);
DB_TEXT(bb_posvy, bby_volod, 1); // the kind of sender: D office, P worker, K client
DB_ID(bb_posvy, bby_idode);
DB_TEXT(bb_posvy, bby_odes, 36); // the sender's name and address
DB_TEXT(bb_posvy, bby_o_uli, 25);
DB_TEXT(bb_posvy, bby_o_cipo, 10);
DB_TEXT(bb_posvy, bby_o_psc, 5);
DB_TEXT(bb_posvy, bby_o_obec, 36);
DB_TEXT(bb_posvy, bby_ds_od, 7);
DB_FLAG(bb_posvy, bby_ds_ovm);    // sent as a public authority
DB_TEXT(bb_posvy, bby_voladr, 1); // the kind of addressee: A, K, F, S, Z, O or N
DB_ID(bb_posvy, bby_idadr);       // the addressee, when a client
DB_TEXT(bb_posvy, bby_adr, 36);   // the addressee's name and address
DB_TEXT(bb_posvy, bby_a_uli, 25);
DB_TEXT(bb_posvy, bby_a_cipo, 10);
DB_TEXT(bb_posvy, bby_a_psc, 5);
DB_TEXT(bb_posvy, bby_a_obec, 36);
DB_TEXT(bb_posvy, bby_ds_adr, 7);
DB_TEXT(bb_posvy, bby_jeprac, 36); // their worker
DB_TEXT(bb_posvy, bby_jeodd, 30);  // their department
DB_TEXT(bb_posvy, bby_jetel, 30);
DB_TEXT(bb_posvy, bby_jefax, 30);
DB_TEXT(bb_posvy, bby_jemail, 50);
DB_TEXT(bb_posvy, bby_kruce, 40);  // to the hands of
DB_FLAG(bb_posvy, bby_vlruka);     // into own hands only
DB_FLAG(bb_posvy, bby_fikce);      // delivery by fiction
DB_TEXT(bb_posvy, bby_z_zak, 4);   // authorisation (zmocnění): the number of the law,
DB_TEXT(bb_posvy, bby_z_rok, 4);   // its year,
DB_TEXT(bb_posvy, bby_z_par, 4);   // section,
DB_TEXT(bb_posvy, bby_z_ods, 2);   // subsection
DB_TEXT(bb_posvy, bby_z_pis, 2);   // and letter
DB_TEXT(bb_posvy, bby_dm_id, 20);  // the data message's id,
DB_NUMBER(bb_posvy, bby_dm_st, 2); // state
DB_TEXT(bb_posvy, bby_dm_typ, 1);  // and type
DB_TEXT(bb_posvy, bby_dm_ul, 0);   // a letter for each part that is stored
DB_TEXT(bb_posvy, bby_dm_ok, 1);   // "A": nothing is left to download
DB_TIME(bb_posvy, bby_dm_tod);     // when it was sent
DB_TIME(bb_posvy, bby_dm_tdo);     // when it reached the box
DB_TIME(bb_posvy, bby_dm_tdr);     // when it was delivered in law
DB_MEMO(bb_posvy, bby_stav);       // why the last data-box operation failed
DB_INDEX(bb_posvy, idbby, id_bby);
DB_INDEX(bb_posvy, bbydatvyt, bby_datvyt);
DB_INDEX(bb_posvy, bbydatode, bby_datode);
DB_INDEX(bb_posvy, bbytermin, bby_termin);
DB_INDEX(bb_posvy, bbydmtdr, bby_dm_tdr);
DB_INDEX(bb_posvy, bbyadr, bby_adr);
DB_INDEX(bb_posvy, bbyodes, bby_odes);
DB_INDEX(bb_posvy, bbyklinaz, bby_klinaz);
DB_INDEX(bb_posvy, bbykauza, bby_kauza);
DB_INDEX(bb_posvy, bbydrupo, bby_drupo);
DB_INDEX(bb_posvy, bbyjakode, bby_jakode);
DB_INDEX(bb_posvy, bbyprac, bby_prac);
DB_INDEX(bb_posvy, bbycj, bby_cj);
DB_INDEX(bb_posvy, bbyjecj, bby_jecj);
DB_INDEX(bb_posvy, bbydsod, bby_ds_od);
DB_INDEX(bb_posvy, bbydsadr, bby_ds_adr);
DB_INDEX(bb_posvy, bbydmid, bby_dm_id);
DB_INDEX(bb_posvy, bbykliid, bby_kliid);
DB_INDEX(bb_posvy, bbypracdatvyt, bby_prac, bby_datvyt); // a worker's own items as the list opens

/// The further documents (přílohy) of post items.
DB_TABLE(bp_pris, id_bps, .alias = "BPS");
DB_TEXT(bp_pris, bps_aliid, 9); // "BBI" or "BBY" and the item's id as a text
DB_TEXT(bp_pris, bps_nazev, 0); // the file's path
DB_INDEX(bp_pris, bpsaliid, bps_aliid);

} // namespace merkana
