#pragma once

#include "store/declare.h"

// What we write to clients and workers.

namespace merkana {

/// Text templates. A tax notice (ids 1 to 18) has five pieces; any other template has a subject and a text.
DB_TABLE(bb_texty, id_bbt, .stamps = "bbt");
DB_TEXT(bb_texty, bbt_typ, 0);     // "daň", or the code by which a sender finds it
DB_TEXT(bb_texty, bbt_typtex, 0);  // its title, which for a notice begins with the tax
DB_TEXT(bb_texty, bbt_text1, 50);  // before the due date
DB_TEXT(bb_texty, bbt_text2, 70);  // before the amount
DB_TEXT(bb_texty, bbt_text3, 50);  // before the account
DB_TEXT(bb_texty, bbt_text4, 50);  // before the variable symbol
DB_TEXT(bb_texty, bbt_text5, 50);  // the end; characters 6 to 9 are the constant symbol
DB_NUMBER(bb_texty, bbt_predf, 6); // the prefix of the tax office's account
DB_NUMBER(bb_texty, bbt_predp, 6); // the same for a company's income tax
DB_TEXT(bb_texty, bbt_subj, 50);
DB_MEMO(bb_texty, bbt_text);

/// The log of sent (odeslané) e-mails and SMS.
DB_TABLE(bb_odes, id_bbo, .alias = "BBO", .stamps = "bbo");
DB_TIME(bb_odes, bbo_datum);
DB_TEXT(bb_odes, bbo_nazev, 50); // the addressee
DB_TEXT(bb_odes, bbo_typadr, 4); // "kli", "prac", "lidé" or "ost"
DB_TEXT(bb_odes, bbo_dic, 12);
DB_TEXT(bb_odes, bbo_email, 0); // the addresses that it went to
DB_TEXT(bb_odes, bbo_sms, 0);
DB_TEXT(bb_odes, bbo_smk, 0);
DB_TEXT(bb_odes, bbo_subj, 0);
DB_MEMO(bb_odes, bbo_text);
DB_TEXT(bb_odes, bbo_typz, 0);  // the type of message, as "pi-notif"
DB_TEXT(bb_odes, bbo_jak, 0);   // how it was sent
DB_TEXT(bb_odes, bbo_aliid, 9); // what it is about: an alias in small letters and an id's text
DB_TEXT(bb_odes, bbo_dm_id, 20);
DB_FLAG(bb_odes, bbo_p_dm);       // attached were: the signed message,
DB_FLAG(bb_odes, bbo_p_dor);      // the receipt,
DB_FLAG(bb_odes, bbo_p_pis);      // the documents,
DB_FLAG(bb_odes, bbo_p_pu);       // a payment order
DB_NUMBER(bb_odes, bbo_popil, 2); // the number of attached files
DB_MEMO(bb_odes, bbo_napil);      // their paths, one a line
DB_TEXT(bb_odes, bbo_prac, 5);
DB_INDEX(bb_odes, bbodatum, bbo_datum);
DB_INDEX(bb_odes, bbotypz, bbo_typz);
DB_INDEX(bb_odes, bbojak, bbo_jak);
DB_INDEX(bb_odes, bbonazev, bbo_nazev);
DB_INDEX(bb_odes, bbotypadr, bbo_typadr);
DB_INDEX(bb_odes, bbodmid, bbo_dm_id);
DB_INDEX(bb_odes, bboprac, bbo_prac);
DB_INDEX(bb_odes, bboemail, bbo_email);
DB_INDEX(bb_odes, bboaliid, bbo_aliid);
DB_INDEX(bb_odes, bbopracdatum, bbo_prac, bbo_datum);

} // namespace merkana
