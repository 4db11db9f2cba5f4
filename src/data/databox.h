#pragma once

#include "store/declare.h"

// Accounts at the data-box service, and who is told of their messages.

namespace merkana {

/// Data-box accounts (datové schránky) of the office, of users and of clients.
DB_TABLE(bb_das, id_bds, .alias = "BDS", .stamps = "bds");
DB_TEXT(bb_das, bds_ali, 3); // the owner's kind: "bbc", "bbu" or "bbf"
DB_ID(bb_das, bds_id_ali);   // the owner
DB_FLAG(bb_das, bds_defa);   // the owner's default box
DB_TEXT(bb_das, bds_ds_id, 7);
DB_TEXT(bb_das, bds_ds_typ, 13);
DB_FLAG(bb_das, bds_ds_ovm);      // used as a public authority's box
DB_FLAG(bb_das, bds_ds_oa);       // open addressing
DB_FLAG(bb_das, bds_ds_kz);       // commercial sending
DB_NUMBER(bb_das, bds_ds_pri, 1); // login: 1 password, 2 and a stored certificate, 3 and a certificate file
DB_TEXT(bb_das, bds_ds_url, 50);  // the portal; "demo" is the test service
DB_TEXT(bb_das, bds_ds_jm, 12);   // login name
DB_TEXT(bb_das, bds_ds_hes, 32);  // password, protected
DB_DATE(bb_das, bds_he_dat);      // when the password expires
DB_TEXT(bb_das, bds_cer_jm, 200); // the certificate's file
DB_TEXT(bb_das, bds_cer_na, 250); // the stored certificate's subject
DB_DATE(bb_das, bds_ds_dat);      // messages are registered from this day
DB_FLAG(bb_das, bds_ds_bok);      // also those sent by other means
DB_FLAG(bb_das, bds_ds_pr1);      // the login's privileges, from the lowest bit
DB_FLAG(bb_das, bds_ds_pr2);
DB_FLAG(bb_das, bds_ds_pr3);
DB_FLAG(bb_das, bds_ds_pr4);
DB_FLAG(bb_das, bds_ds_pr5);
DB_FLAG(bb_das, bds_ds_pr6);
DB_FLAG(bb_das, bds_ds_pr7);
DB_FLAG(bb_das, bds_ds_pr8);
DB_INDEX(bb_das, idbds, id_bds);
DB_INDEX(bb_das, bdsowner, bds_ali, bds_id_ali);
DB_INDEX(bb_das, bdsdsid, bds_ds_id);

/// The recipients of a box's notification e-mails.
DB_TABLE(bb_rlinks, id_brl, .alias = "BRL", .stamps = "brl");
DB_TEXT(bb_rlinks, brl_ds_id, 7);
DB_TEXT(bb_rlinks, brl_safid, 9);  // the box's owner: its kind and its id as a text
DB_TEXT(bb_rlinks, brl_voladr, 4); // "kli", "prac", "lidé" or "ost"
DB_TEXT(bb_rlinks, brl_ali, 3);    // the recipient's register: "bbf", "bbu", "bli" or "bbb"
DB_ID(bb_rlinks, brl_aliid);       // and record
DB_TEXT(bb_rlinks, brl_nazev, 0);
DB_TEXT(bb_rlinks, brl_email, 0);
DB_FLAG(bb_rlinks, brl_p_dm);  // attach the signed message
DB_FLAG(bb_rlinks, brl_p_dor); // attach the receipt
DB_FLAG(bb_rlinks, brl_p_pis); // attach the documents
DB_FLAG(bb_rlinks, brl_use);   // in use
DB_TEXT(bb_rlinks, brl_pozn, 250);
DB_INDEX(bb_rlinks, brldsid, brl_ds_id);
DB_INDEX(bb_rlinks, brlsafid, brl_safid);
DB_INDEX(bb_rlinks, brlsource, brl_ali, brl_aliid);

} // namespace merkana
