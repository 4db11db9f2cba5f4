#pragma once

#include "store/declare.h"

// The filing room (podatelna): post on its way into the registers and out of them. A field means what the field of the
// same name means in post.h.

namespace merkana {

/// Received data messages that wait for their worker. The received item keeps the id.
DB_TABLE(bp_dspi, id_bpi, .alias = "BBI");
DB_TIME(bp_dspi, bpi_datin);    // when it entered the filing room
DB_TEXT(bp_dspi, bpi_pd_st, 1); // "X": refused by the worker
DB_MEMO(bp_dspi, bpi_stav);
DB_FLAG(bp_dspi, bpi_echo);
DB_DATE(bp_dspi, bpi_datpri);
DB_TEXT(bp_dspi, bpi_prac, 5);
DB_TEXT(bp_dspi, bpi_klinaz, 0);
DB_ID(bp_dspi, bpi_kliid);
DB_TEXT(bp_dspi, bpi_vec, 200);
DB_TEXT(bp_dspi, bpi_jmsoub, 0);
DB_TEXT(bp_dspi, bpi_od, 0);
DB_TEXT(bp_dspi, bpi_ds_od, 7);
DB_TEXT(bp_dspi, bpi_od_typ, 2);
DB_TEXT(bp_dspi, bpi_od_adr, 0); // the sender's postal address
DB_TEXT(bp_dspi, bpi_voladr, 1);
DB_TEXT(bp_dspi, bpi_adr, 0);
DB_TEXT(bp_dspi, bpi_ds_adr, 7);
DB_TEXT(bp_dspi, bpi_cj, 50);
DB_TEXT(bp_dspi, bpi_spz, 50);
DB_TEXT(bp_dspi, bpi_jecj, 50);
DB_TEXT(bp_dspi, bpi_jespz, 50);
DB_TEXT(bp_dspi, bpi_jeodd, 30);
DB_TEXT(bp_dspi, bpi_kruce, 40);
DB_FLAG(bp_dspi, bpi_vlruka);
DB_FLAG(bp_dspi, bpi_fikce);
DB_TEXT(bp_dspi, bpi_z_zak, 4);
DB_TEXT(bp_dspi, bpi_z_rok, 4);
DB_TEXT(bp_dspi, bpi_z_par, 4);
DB_TEXT(bp_dspi, bpi_z_ods, 2);
DB_TEXT(bp_dspi, bpi_z_pis, 2);
DB_TEXT(bp_dspi, bpi_dm_id, 20);
DB_NUMBER(bp_dspi, bpi_dm_st, 2);
DB_TEXT(bp_dspi, bpi_dm_typ, 1);
DB_TEXT(bp_dspi, bpi_dm_ul, 0);
DB_TIME(bp_dspi, bpi_dm_tdo);
DB_TIME(bp_dspi, bpi_dm_tdr);
DB_INDEX(bp_dspi, idbpi, id_bpi);
DB_INDEX(bp_dspi, bpidatin, bpi_datin);
DB_INDEX(bp_dspi, bpiadr, bpi_adr);
DB_INDEX(bp_dspi, bpiod, bpi_od);
DB_INDEX(bp_dspi, bpiprac, bpi_prac);
DB_INDEX(bp_dspi, bpidsadr, bpi_ds_adr);
DB_INDEX(bp_dspi, bpidsod, bpi_ds_od);
DB_INDEX(bp_dspi, bpidmid, bpi_dm_id);

/// All documents of a waiting data message that has more than one.
DB_PLAIN_TABLE(bi_pris);
DB_TEXT(bi_pris, bis_dm_id, 20);
DB_NUMBER(bi_pris, bis_poradi, 3); // its place in the message, from 1
DB_TEXT(bi_pris, bis_nazev, 0);    // the file's path
DB_INDEX(bi_pris, bisdmid, bis_dm_id);

/// Paper letters (listinná pošta) that wait for their worker. The received item keeps the id.
DB_TABLE(bp_lipi, id_lpi, .alias = "BBI", .stamps = "lpi");
DB_TIME(bp_lipi, lpi_datin);    // when it entered the filing room
DB_TEXT(bp_lipi, lpi_pd_st, 1); // "X": refused by the worker
DB_MEMO(bp_lipi, lpi_stav);
DB_FLAG(bp_lipi, lpi_echo);
DB_DATE(bp_lipi, lpi_datpri);
DB_TEXT(bp_lipi, lpi_prac, 5);
DB_DATE(bp_lipi, lpi_termin);
DB_TEXT(bp_lipi, lpi_klinaz, 0);
DB_ID(bp_lipi, lpi_kliid);
DB_TEXT(bp_lipi, lpi_vec, 200);
DB_MEMO(bp_lipi, lpi_pozn);
DB_TEXT(bp_lipi, lpi_jmsoub, 0);
DB_TEXT(bp_lipi, lpi_jakode, 2);
DB_TEXT(bp_lipi, lpi_drupo, 36);
DB_TEXT(bp_lipi, lpi_kauza, 36);
DB_TEXT(bp_lipi, lpi_sk_zn, 1);
DB_TEXT(bp_lipi, lpi_sk_lh, 3);
DB_TEXT(bp_lipi, lpi_cj, 50);
DB_TEXT(bp_lipi, lpi_spz, 50);
DB_TEXT(bp_lipi, lpi_jecj, 50);
DB_TEXT(bp_lipi, lpi_jespz, 50);
DB_TEXT(bp_lipi, lpi_volod, 1);
DB_ID(bp_lipi, lpi_idode);
DB_TEXT(bp_lipi, lpi_od, 36);
DB_TEXT(bp_lipi, lpi_o_uli, 25);
DB_TEXT(bp_lipi, lpi_o_cipo, 10);
DB_TEXT(bp_lipi, lpi_o_psc, 5);
DB_TEXT(bp_lipi, lpi_o_obec, 36);
DB_TEXT(bp_lipi, lpi_ds_od, 7);
DB_TEXT(bp_lipi, lpi_od_typ, 2);
DB_TEXT(bp_lipi, lpi_jeprac, 36);
DB_TEXT(bp_lipi, lpi_jeodd, 30);
DB_TEXT(bp_lipi, lpi_jetel, 30);
DB_TEXT(bp_lipi, lpi_jefax, 30);
DB_TEXT(bp_lipi, lpi_jemail, 50);
DB_TEXT(bp_lipi, lpi_voladr, 1);
DB_ID(bp_lipi, lpi_idadr);
DB_TEXT(bp_lipi, lpi_adr, 0);
DB_TEXT(bp_lipi, lpi_a_uli, 25);
DB_TEXT(bp_lipi, lpi_a_cipo, 10);
DB_TEXT(bp_lipi, lpi_a_psc, 5);
DB_TEXT(bp_lipi, lpi_a_obec, 36);
DB_TEXT(bp_lipi, lpi_ds_adr, 7);
DB_TEXT(bp_lipi, lpi_kruce, 40);
DB_FLAG(bp_lipi, lpi_vlruka);
DB_FLAG(bp_lipi, lpi_fikce);
DB_TEXT(bp_lipi, lpi_z_zak, 4);
DB_TEXT(bp_lipi, lpi_z_rok, 4);
DB_TEXT(bp_lipi, lpi_z_par, 4);
DB_TEXT(bp_lipi, lpi_z_ods, 2);
DB_TEXT(bp_lipi, lpi_z_pis, 2);
DB_TEXT(bp_lipi, lpi_dm_id, 20);
DB_NUMBER(bp_lipi, lpi_dm_st, 2);
DB_TEXT(bp_lipi, lpi_dm_ul, 0);
DB_TIME(bp_lipi, lpi_dm_tdo);
DB_TIME(bp_lipi, lpi_dm_tdr);
DB_INDEX(bp_lipi, idlpi, id_lpi);
DB_INDEX(bp_lipi, lpidatin, lpi_datin);
DB_INDEX(bp_lipi, lpiadr, lpi_adr);
DB_INDEX(bp_lipi, lpiod, lpi_od);
DB_INDEX(bp_lipi, lpiprac, lpi_prac);

/// The further documents of a paper letter.
DB_PLAIN_TABLE(li_pris);
DB_ID(li_pris, lis_idlpi);
DB_TEXT(li_pris, lis_nazev, 0); // the file's path
DB_INDEX(li_pris, lisidlpi, lis_idlpi);

// An outgoing message in the filing room. bpy_datin is when it came there, bpy_od_adr the sender's postal address.
#define DB_OUTGOING_MESSAGE(table)                                                                                     \
    DB_TIME(table, bpy_datin);                                                                                         \
    DB_TEXT(table, bpy_pd_st, 2);                                                                                      \
    DB_MEMO(table, bpy_stav);                                                                                          \
    DB_TEXT(table, bpy_prac, 5);                                                                                       \
    DB_TEXT(table, bpy_klinaz, 36);                                                                                    \
    DB_ID(table, bpy_kliid);                                                                                           \
    DB_TEXT(table, bpy_vec, 200);                                                                                      \
    DB_TEXT(table, bpy_jmsoub, 0);                                                                                     \
    DB_DATE(table, bpy_datvyt);                                                                                        \
    DB_DATE(table, bpy_datode);                                                                                        \
    DB_TEXT(table, bpy_volod, 1);                                                                                      \
    DB_ID(table, bpy_idode);                                                                                           \
    DB_TEXT(table, bpy_odes, 36);                                                                                      \
    DB_TEXT(table, bpy_ds_od, 7);                                                                                      \
    DB_FLAG(table, bpy_ds_ovm);                                                                                        \
    DB_TEXT(table, bpy_od_typ, 2);                                                                                     \
    DB_TEXT(table, bpy_od_adr, 0);                                                                                     \
    DB_TEXT(table, bpy_voladr, 1);                                                                                     \
    DB_ID(table, bpy_idadr);                                                                                           \
    DB_TEXT(table, bpy_adr, 36);                                                                                       \
    DB_TEXT(table, bpy_ds_adr, 7);                                                                                     \
    DB_TEXT(table, bpy_cj, 50);                                                                                        \
    DB_TEXT(table, bpy_spz, 50);                                                                                       \
    DB_TEXT(table, bpy_jecj, 50);                                                                                      \
    DB_TEXT(table, bpy_jespz, 50);                                                                                     \
    DB_TEXT(table, bpy_jeodd, 30);                                                                                     \
    DB_TEXT(table, bpy_kruce, 40);                                                                                     \
    DB_FLAG(table, bpy_vlruka);                                                                                        \
    DB_FLAG(table, bpy_fikce);                                                                                         \
    DB_TEXT(table, bpy_z_zak, 4);                                                                                      \
    DB_TEXT(table, bpy_z_rok, 4);                                                                                      \
    DB_TEXT(table, bpy_z_par, 4);                                                                                      \
    DB_TEXT(table, bpy_z_ods, 2);                                                                                      \
    DB_TEXT(table, bpy_z_pis, 2);                                                                                      \
    DB_TEXT(table, bpy_dm_id, 20);                                                                                     \
    DB_NUMBER(table, bpy_dm_st, 2);                                                                                    \
    DB_TEXT(table, bpy_dm_typ, 1);                                                                                     \
    DB_TEXT(table, bpy_dm_ul, 0);                                                                                      \
    DB_TIME(table, bpy_dm_tod);                                                                                        \
    DB_TIME(table, bpy_dm_tdo);                                                                                        \
    DB_TIME(table, bpy_dm_tdr);                                                                                        \
    DB_INDEX(table, idbpy, id_bpy);                                                                                    \
    DB_INDEX(table, bpydatin, bpy_datin);                                                                              \
    DB_INDEX(table, bpyadr, bpy_adr);                                                                                  \
    DB_INDEX(table, bpyodes, bpy_odes);                                                                                \
    DB_INDEX(table, bpyklinaz, bpy_klinaz);                                                                            \
    DB_INDEX(table, bpyprac, bpy_prac);                                                                                \
    DB_INDEX(table, bpydsod, bpy_ds_od);                                                                               \
    DB_INDEX(table, bpydsadr, bpy_ds_adr);                                                                             \
    DB_INDEX(table, bpydmid, bpy_dm_id)

/// The queue of data messages to send. A row has the id of its sent item, which may be queued more than once.
/// bpy_pd_st is empty while it waits, "ex" during a run, then "OK" or "ne".
DB_TABLE(bp_dsvy, id_bpy, .alias = "BPY", .ids = Ids::reused);
DB_OUTGOING_MESSAGE(bp_dsvy);

/// Messages that left our boxes by other means (bokem). The sent item keeps the id. The fields are named as the
/// queue's, so their constants stand apart: bok::bpy_vec. bpy_pd_st is "X" when the worker refused the message.
namespace bok {
DB_TABLE(bp_bok, id_bpy, .alias = "BBY");
DB_OUTGOING_MESSAGE(bp_bok);
} // namespace bok
using bok::bp_bok;

#undef DB_OUTGOING_MESSAGE

/// The boxes that are locked for delivery. The stamps say who locked and who unlocked.
DB_TABLE(bp_stop, id_bpo, .stamps = "bpo", .ids = Ids::automatic);
DB_TEXT(bp_stop, bpo_ds_id, 7);
DB_INDEX(bp_stop, bpodsid, bpo_ds_id);

/// The operations that one station at a time may run, under a lock on their row.
DB_PLAIN_TABLE(pd_net);
DB_TEXT(pd_net, pdx_ali, 3); // "BPI" downloading, "BPB" other sources, "BPY" sending, "BPK" completing
DB_UNIQUE(pd_net, pdxali, pdx_ali);

} // namespace merkana
