#pragma once

#include "store/declare.h"

// The offices and other subjects that we deal with, their people, and the code lists of post.

namespace merkana {

/// Tax offices (finanční úřady).
DB_TABLE(fuinter, id_fu, .alias = "FU", .stamps = "fu");
DB_TEXT(fuinter, fu_cis, 14); // the office's number, by which a client names it
DB_TEXT(fuinter, fu_nazev, 62);
DB_TEXT(fuinter, fu_ulice, 50);
DB_TEXT(fuinter, fu_psc, 5);
DB_TEXT(fuinter, fu_mesto, 50);
DB_TEXT(fuinter, fu_telust, 32); // switchboard
DB_TEXT(fuinter, fu_fax, 30);
DB_TEXT(fuinter, fu_email, 50);
DB_TEXT(fuinter, fu_banka, 60);
DB_TEXT(fuinter, fu_matrika, 9); // the body of its account numbers
DB_TEXT(fuinter, fu_finred, 14); // the number of its directorate
DB_TEXT(fuinter, fu_url, 254);
DB_MEMO(fuinter, fu_pozn);
DB_TEXT(fuinter, fu_ds_id, 10);
DB_INDEX(fuinter, fucis, fu_cis);
DB_INDEX(fuinter, funazev, fu_nazev);

/// Social-security offices.
DB_TABLE(cssz, id_sp, .alias = "SP", .stamps = "sp");
DB_TEXT(cssz, sp_nazev, 36);
DB_TEXT(cssz, sp_ulice, 48);
DB_TEXT(cssz, sp_psc, 5);
DB_TEXT(cssz, sp_mesto, 50);
DB_TEXT(cssz, sp_telefon, 50);
DB_TEXT(cssz, sp_fax, 50);
DB_TEXT(cssz, sp_email, 50);
DB_TEXT(cssz, sp_ucet, 20); // the account to pay to
DB_TEXT(cssz, sp_url, 254);
DB_MEMO(cssz, sp_pozn);
DB_MEMO(cssz, sp_ostatni); // further information
DB_TEXT(cssz, sp_ds_id, 10);
DB_INDEX(cssz, spnazev, sp_nazev);

/// Health insurers (zdravotní pojišťovny).
DB_TABLE(zpo, id_zp, .alias = "ZP", .stamps = "zp");
DB_TEXT(zpo, zp_nazev, 80);
DB_TEXT(zpo, zp_znazev, 6);
DB_TEXT(zpo, zp_ulice, 48);
DB_TEXT(zpo, zp_psc, 5);
DB_TEXT(zpo, zp_mesto, 50);
DB_TEXT(zpo, zp_telefon, 50);
DB_TEXT(zpo, zp_fax, 50);
DB_TEXT(zpo, zp_email, 50);
DB_TEXT(zpo, zp_ciusam, 30); // the account that self-payers pay to
DB_TEXT(zpo, zp_url, 254);
DB_MEMO(zpo, zp_pozn);
DB_MEMO(zpo, zp_ostatni); // further information
DB_TEXT(zpo, zp_ds_id, 10);
DB_INDEX(zpo, zpnazev, zp_nazev);
DB_INDEX(zpo, zpznazev, zp_znazev);

/// Legal forms (právní formy).
DB_PLAIN_TABLE(pra_for);
DB_TEXT(pra_for, pfo_cislo, 3); // the code; those of persons begin with "10"
DB_TEXT(pra_for, pfo_nazev, 0);
DB_INDEX(pra_for, pfocislo, pfo_cislo);
DB_INDEX(pra_for, pfonazev, pfo_nazev);

/// Other subjects (ostatní subjekty).
DB_TABLE(bb_oss, id_bbb, .alias = "BBB", .stamps = "bbb");
DB_TEXT(bb_oss, bbb_cislo, 6); // the subject's number: its id as a text
DB_TEXT(bb_oss, bbb_nazev, 36);
DB_TEXT(bb_oss, bbb_uli, 25);
DB_TEXT(bb_oss, bbb_cipo, 10);
DB_TEXT(bb_oss, bbb_psc, 5);
DB_TEXT(bb_oss, bbb_obec, 36);
DB_TEXT(bb_oss, bbb_ico, 8);
DB_TEXT(bb_oss, bbb_dic, 12);
DB_TEXT(bb_oss, bbb_titul, 15); // its representative
DB_TEXT(bb_oss, bbb_jmeno, 15);
DB_TEXT(bb_oss, bbb_prijm, 36);
DB_TEXT(bb_oss, bbb_funkce, 30);
DB_TEXT(bb_oss, bbb_odd, 36); // department
DB_TEXT(bb_oss, bbb_telef, 30);
DB_TEXT(bb_oss, bbb_mobil, 30);
DB_TEXT(bb_oss, bbb_fax, 30);
DB_TEXT(bb_oss, bbb_email, 50);
DB_TEXT(bb_oss, bbb_icq, 10);
DB_TEXT(bb_oss, bbb_skype, 30);
DB_TEXT(bb_oss, bbb_url, 254);
DB_TEXT(bb_oss, bbb_cibeu, 30); // bank account
DB_TEXT(bb_oss, bbb_ds_id, 10);
DB_TEXT(bb_oss, bbb_prac, 5);
DB_MEMO(bb_oss, bbb_pozn);
DB_INDEX(bb_oss, bbbnazev, bbb_nazev);
DB_INDEX(bb_oss, bbbico, bbb_ico);
DB_INDEX(bb_oss, bbbprac, bbb_prac);
DB_INDEX(bb_oss, bbbcislo, bbb_cislo);

/// Contact people (lidé).
DB_TABLE(bb_lidi, id_bli, .alias = "BLI", .stamps = "bli");
DB_TEXT(bb_lidi, bli_aliid, 7); // whose contact: the letter K, F, S, Z or O and an id's text
DB_TEXT(bb_lidi, bli_prijm, 36);
DB_TEXT(bb_lidi, bli_jmeno, 15);
DB_TEXT(bb_lidi, bli_titul, 10);
DB_TEXT(bb_lidi, bli_nazev, 0); // surname, first name and title
DB_TEXT(bb_lidi, bli_odd, 36);  // department
DB_TEXT(bb_lidi, bli_funkce, 36);
DB_TEXT(bb_lidi, bli_uli_k, 25); // at work (kancelář)
DB_TEXT(bb_lidi, bli_psc_k, 10);
DB_TEXT(bb_lidi, bli_obc_k, 36);
DB_TEXT(bb_lidi, bli_tel_k, 36);
DB_TEXT(bb_lidi, bli_mob_k, 36);
DB_TEXT(bb_lidi, bli_fax_k, 36);
DB_TEXT(bb_lidi, bli_ema_k, 50);
DB_TEXT(bb_lidi, bli_icq_k, 10);
DB_TEXT(bb_lidi, bli_sky_k, 50);
DB_TEXT(bb_lidi, bli_uli_d, 25); // at home (doma)
DB_TEXT(bb_lidi, bli_psc_d, 10);
DB_TEXT(bb_lidi, bli_obc_d, 36);
DB_TEXT(bb_lidi, bli_tel_d, 36);
DB_TEXT(bb_lidi, bli_mob_d, 36);
DB_TEXT(bb_lidi, bli_fax_d, 36);
DB_TEXT(bb_lidi, bli_ema_d, 50);
DB_TEXT(bb_lidi, bli_icq_d, 10);
DB_TEXT(bb_lidi, bli_sky_d, 50);
DB_TEXT(bb_lidi, bli_url, 254);
DB_MEMO(bb_lidi, bli_pozn);
DB_TEXT(bb_lidi, bli_prac, 5);
DB_INDEX(bb_lidi, blijmeno, bli_prijm, bli_jmeno);
DB_INDEX(bb_lidi, blinazev, bli_nazev);
DB_INDEX(bb_lidi, bliprac, bli_prac);
DB_INDEX(bb_lidi, blialiid, bli_aliid);

/// Kinds of post (druhy pošty), with their shredding defaults.
DB_TABLE(bb_drupo, id_bbr, .alias = "BBR", .stamps = "bbr");
DB_TEXT(bb_drupo, bbr_nazev, 30);
DB_TEXT(bb_drupo, bbr_znazev, 5); // the code by which post names it
DB_TEXT(bb_drupo, bbr_sk_zn, 1);  // shredding mark: "A", "S", "V" or none
DB_TEXT(bb_drupo, bbr_sk_lh, 3);  // shredding period in years
DB_INDEX(bb_drupo, bbrnazev, bbr_nazev);
DB_INDEX(bb_drupo, bbrznazev, bbr_znazev);

/// Ways of delivery (způsoby doručení).
DB_TABLE(bb_z3p, id_bbg, .alias = "BBG", .stamps = "bbg");
DB_TEXT(bb_z3p, bbg_nazev, 30);
DB_TEXT(bb_z3p, bbg_znazev, 2); // the code by which post names it
DB_FLAG(bb_z3p, bbg_podarc);    // goes onto the postal submission sheet
DB_INDEX(bb_z3p, bbgnazev, bbg_nazev);
DB_INDEX(bb_z3p, bbgznazev, bbg_znazev);

/// The way of delivery "ds", which every database has and nobody can delete.
inline constexpr Id dataBoxWayId{1};

/// Cases (kauzy).
DB_TABLE(bb_kau, id_bbz, .alias = "BBZ", .stamps = "bbz");
DB_TEXT(bb_kau, bbz_nazev, 30);
DB_TEXT(bb_kau, bbz_znazev, 5); // the code by which post names it
DB_TEXT(bb_kau, bbz_prac, 5);
DB_INDEX(bb_kau, bbznazev, bbz_nazev);
DB_INDEX(bb_kau, bbzznazev, bbz_znazev);

} // namespace merkana
