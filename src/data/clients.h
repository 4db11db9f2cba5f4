#pragma once

#include "store/declare.h"

// Clients, their families and their groups.

namespace merkana {

/// Clients: persons in business and companies.
DB_TABLE(bb_fyz, id_bbf, .alias = "BBF", .stamps = "bbf");
DB_TEXT(bb_fyz, bbf_typkli, 1); // "F" a person, "P" a company
DB_TEXT(bb_fyz, bbf_nazev, 36); // typed for a company, composed for a person
DB_TEXT(bb_fyz, bbf_prijm, 36); // the person, or a company's representative
DB_TEXT(bb_fyz, bbf_jmeno, 15);
DB_TEXT(bb_fyz, bbf_titul, 15);
DB_TEXT(bb_fyz, bbf_dodat, 36); // a supplement to a person's name
DB_TEXT(bb_fyz, bbf_ropri, 25); // birth surname
DB_TEXT(bb_fyz, bbf_rocis, 11); // birth number
DB_TEXT(bb_fyz, bbf_ciop, 10);  // identity card
DB_TEXT(bb_fyz, bbf_dic, 12);
DB_TEXT(bb_fyz, bbf_ico, 8);
DB_TEXT(bb_fyz, bbf_pfocis, 3);  // legal form
DB_TEXT(bb_fyz, bbf_zpskde, 40); // the public register that holds the client,
DB_TEXT(bb_fyz, bbf_zpskdy, 8);  // since when
DB_TEXT(bb_fyz, bbf_zapszn, 10); // and under which file mark
DB_TEXT(bb_fyz, bbf_psc, 5);     // the seat
DB_TEXT(bb_fyz, bbf_obec, 36);
DB_TEXT(bb_fyz, bbf_ulice, 25);
DB_TEXT(bb_fyz, bbf_cipop, 10);
DB_TEXT(bb_fyz, bbf_d_psc, 5); // the post address
DB_TEXT(bb_fyz, bbf_d_obec, 36);
DB_TEXT(bb_fyz, bbf_d_uli, 25);
DB_TEXT(bb_fyz, bbf_d_cipo, 10);
DB_TEXT(bb_fyz, bbf_s_psc, 5); // the representative's address
DB_TEXT(bb_fyz, bbf_s_obec, 36);
DB_TEXT(bb_fyz, bbf_s_uli, 25);
DB_TEXT(bb_fyz, bbf_s_cipo, 10);
DB_TEXT(bb_fyz, bbf_telef, 30);
DB_TEXT(bb_fyz, bbf_mobil, 30);
DB_TEXT(bb_fyz, bbf_fax, 30);
DB_TEXT(bb_fyz, bbf_email, 50);
DB_TEXT(bb_fyz, bbf_sms, 50); // the address of an SMS gateway
DB_TEXT(bb_fyz, bbf_smk, 50); // another one, for a copy
DB_FLAG(bb_fyz, bbf_u_ema);   // which of these are used for automatic sending
DB_FLAG(bb_fyz, bbf_u_sms);
DB_FLAG(bb_fyz, bbf_u_smk);
DB_FLAG(bb_fyz, bbf_u_fax);
DB_TEXT(bb_fyz, bbf_icq, 10);
DB_TEXT(bb_fyz, bbf_skype, 30);
DB_TEXT(bb_fyz, bbf_cibeu, 30);  // bank account
DB_TEXT(bb_fyz, bbf_ds_id, 7);   // only exported; the client's boxes are in bb_das
DB_TEXT(bb_fyz, bbf_ds_url, 50); // the address of the data-box service
DB_TEXT(bb_fyz, bbf_fu, 12);     // the tax office's fu_cis, matched as a number
DB_ID(bb_fyz, bbf_idsp);
DB_ID(bb_fyz, bbf_idzp);
DB_TEXT(bb_fyz, bbf_cisp, 10); // social-insurance number
// For each tax its periodicity (p: "N", "M", "Q", "P", "R") and what we do when it is due (a: "O", "V", "S").
DB_TEXT(bb_fyz, bbf_pzdp, 1);
DB_TEXT(bb_fyz, bbf_adp, 1);
DB_TEXT(bb_fyz, bbf_pdph, 1);
DB_TEXT(bb_fyz, bbf_adph, 1);
DB_TEXT(bb_fyz, bbf_pdzn, 1);
DB_TEXT(bb_fyz, bbf_adzn, 1);
DB_TEXT(bb_fyz, bbf_psd, 1);
DB_TEXT(bb_fyz, bbf_asd, 1);
DB_TEXT(bb_fyz, bbf_pzc, 1);
DB_TEXT(bb_fyz, bbf_azc, 1);
DB_TEXT(bb_fyz, bbf_psr, 1);
DB_TEXT(bb_fyz, bbf_asr, 1);
DB_DATE(bb_fyz, bbf_danrok);      // the first day of the current tax year
DB_NUMBER(bb_fyz, bbf_darome, 2); // its length in months
DB_TEXT(bb_fyz, bbf_smldp, 1);    // "A": we hold a contract for tax advice
DB_FLAG(bb_fyz, bbf_u_pu);        // notices carry a payment order
DB_FLAG(bb_fyz, bbf_u_dkl);       // is called on to hand over documents
DB_TEXT(bb_fyz, bbf_pmzdy, 1);    // "A": we do the payroll,
DB_NUMBER(bb_fyz, bbf_dmzdy, 2);  // on this day of the month
DB_TEXT(bb_fyz, bbf_puzav, 1);    // the periodicity of the closing,
DB_NUMBER(bb_fyz, bbf_duzav, 2);  // and its day in the period
DB_TEXT(bb_fyz, bbf_ucetni, 5);   // the accountant's short name
DB_TEXT(bb_fyz, bbf_u_zjm, 5);    // the administrator's short name: the owner
DB_ID(bb_fyz, bbf_idskk);         // group
DB_FLAG(bb_fyz, bbf_noact);       // deactivated
DB_MEMO(bb_fyz, bbf_sml);         // the path of the contract
DB_MEMO(bb_fyz, bbf_pozn);
DB_MEMO(bb_fyz, bbf_auta); // cars
DB_INDEX(bb_fyz, idbbf, id_bbf);
DB_INDEX(bb_fyz, bbfnazev, bbf_nazev);
DB_INDEX(bb_fyz, bbfdic, bbf_dic);
DB_INDEX(bb_fyz, bbfico, bbf_ico);
DB_INDEX(bb_fyz, bbfprac, bbf_u_zjm);
DB_INDEX(bb_fyz, bbfpracnazev, bbf_u_zjm, bbf_nazev);
DB_INDEX(bb_fyz, bbfucetni, bbf_ucetni);
DB_INDEX(bb_fyz, bbfidskk, bbf_idskk);

/// Children (děti) of a client.
DB_TABLE(bb_deti, id_bbd, .alias = "BBD", .stamps = "bbd");
DB_ID(bb_deti, bbd_idbbf);
DB_TEXT(bb_deti, bbd_prijm, 36);
DB_TEXT(bb_deti, bbd_jmeno, 15);
DB_TEXT(bb_deti, bbd_rocis, 11); // birth number
DB_FLAG(bb_deti, bbd_uplat);     // the client claims the child
DB_TEXT(bb_deti, bbd_kateg, 2);  // "A1" to "B3"
DB_TEXT(bb_deti, bbd_pozn, 250);
DB_INDEX(bb_deti, bbdidbbf, bbd_idbbf);

/// The spouse (manžel, manželka) of a client; at most one.
DB_TABLE(bb_man, id_bbm, .alias = "BBM", .stamps = "bbm");
DB_ID(bb_man, bbm_idbbf);
DB_TEXT(bb_man, bbm_prijm, 36);
DB_TEXT(bb_man, bbm_jmeno, 15);
DB_TEXT(bb_man, bbm_titul, 15);
DB_TEXT(bb_man, bbm_ropri, 25); // birth surname
DB_TEXT(bb_man, bbm_rocis, 11); // birth number
DB_TEXT(bb_man, bbm_psc, 5);
DB_TEXT(bb_man, bbm_obec, 36);
DB_TEXT(bb_man, bbm_ulice, 25);
DB_TEXT(bb_man, bbm_cipop, 10);
DB_FLAG(bb_man, bbm_uplat); // the client claims the spouse
DB_MEMO(bb_man, bbm_pozn);
DB_INDEX(bb_man, bbmidbbf, bbm_idbbf);

/// Groups of clients (skupiny klientů).
DB_TABLE(bb_skkli, id_skk, .alias = "SKK", .stamps = "skk");
DB_TEXT(bb_skkli, skk_nazev, 50);
DB_MEMO(bb_skkli, skk_pozn);
DB_INDEX(bb_skkli, skknazev, skk_nazev);

} // namespace merkana
