#pragma once

#include "store/declare.h"

// The office's settings, its running programs and its counters.

namespace merkana {

/// The system settings: exactly one row, with the id `officeId`.
DB_TABLE(bb_cfg, id_bbc, .stamps = "bbc");
DB_TEXT(bb_cfg, bbc_verdat, 0); // the version of the data
DB_TEXT(bb_cfg, bbc_v_naz, 40); // the office's name and address
DB_TEXT(bb_cfg, bbc_v_uli, 25);
DB_TEXT(bb_cfg, bbc_v_cipo, 10);
DB_TEXT(bb_cfg, bbc_v_psc, 5);
DB_TEXT(bb_cfg, bbc_v_obec, 36);
DB_TEXT(bb_cfg, bbc_ekde, 36);   // its place, as in "V Brně"
DB_TEXT(bb_cfg, bbc_otitul, 10); // the authorised person
DB_TEXT(bb_cfg, bbc_ojmeno, 20);
DB_TEXT(bb_cfg, bbc_oprijm, 36);
DB_TEXT(bb_cfg, bbc_opost, 40); // that person's position
DB_TEXT(bb_cfg, bbc_telef, 30);
DB_TEXT(bb_cfg, bbc_mobil, 20);
DB_TEXT(bb_cfg, bbc_fax, 10);
DB_TEXT(bb_cfg, bbc_eadr, 70); // the e-mail address shown to clients
DB_TEXT(bb_cfg, bbc_www, 50);
DB_TEXT(bb_cfg, bbc_icq, 10);
DB_TEXT(bb_cfg, bbc_skype, 30);
DB_TEXT(bb_cfg, bbc_px_adr, 70); // the proxy for the data-box service
DB_TEXT(bb_cfg, bbc_px_jm, 200);
DB_TEXT(bb_cfg, bbc_px_he, 200);  // its password, protected
DB_TEXT(bb_cfg, bbc_cezal, 254);  // backup folder
DB_TEXT(bb_cfg, bbc_ds_ulo, 254); // document store
DB_TEXT(bb_cfg, bbc_ceexp, 254);  // export folder
DB_TEXT(bb_cfg, bbc_exfor, 3);    // export format, "CSV" or "XLS"
// How a register is kept: "načtením" (supplied, only read) or "vlastní editací".
DB_TEXT(bb_cfg, bbc_edifu, 0);    // tax offices
DB_TEXT(bb_cfg, bbc_edisp, 0);    // social-security offices
DB_TEXT(bb_cfg, bbc_edizp, 0);    // health insurers
DB_NUMBER(bb_cfg, bbc_pdplan, 2); // days ahead: of the plan,
DB_NUMBER(bb_cfg, bbc_pdpost, 2); // of the warning of a deadline in post,
DB_NUMBER(bb_cfg, bbc_pdgen, 2);  // of generated tasks
DB_TEXT(bb_cfg, bbc_rychle, 1);   // "A": a card that is left saves without asking
DB_TEXT(bb_cfg, bbc_esbtx, 0);    // how the subject of a tax notice begins
DB_NUMBER(bb_cfg, bbc_esbjm, 2);  // how many characters of the client's name follow
DB_TEXT(bb_cfg, bbc_cj_gn, 1);    // "A": post gets generated reference numbers
DB_TEXT(bb_cfg, bbc_org_n, 10);   // their prefix
DB_FLAG(bb_cfg, bbc_pa_id);       // the postal sheet prints record ids
DB_TEXT(bb_cfg, bbc_em_jak, 0);   // how e-mail is sent: "Outlook" or "přímo"
DB_TEXT(bb_cfg, bbc_out, 0);      // what Outlook does with it: "uložit" or "odeslat"
DB_TEXT(bb_cfg, bbc_em_od, 70);   // the sender's address
DB_TEXT(bb_cfg, bbc_im_ser, 70);  // the SMTP server
DB_NUMBER(bb_cfg, bbc_im_po, 5);
DB_FLAG(bb_cfg, bbc_im_ssl);
DB_TEXT(bb_cfg, bbc_im_uzi, 70);
DB_TEXT(bb_cfg, bbc_im_pas, 32); // its password, protected

/// The id of the settings, which also stands for the office as an owner, a sender or an addressee.
inline constexpr Id officeId{1};

/// The running, logged-in programs.
DB_PLAIN_TABLE(bb_pers);
DB_TIME(bb_pers, bbp_cprih);    // when it logged in
DB_TEXT(bb_pers, bbp_u_zjm, 5); // the user's short name
DB_NUMBER(bb_pers, bbp_por, 6); // its order among that user's programs
DB_INDEX(bb_pers, bbpuzipor, bbp_u_zjm, bbp_por);

/// The counters of record ids, one for each alias. The rows also serve as locks between stations.
DB_PLAIN_TABLE(bb_net);
DB_TEXT(bb_net, bbx_ali, 3); // the alias, in capitals
DB_ID(bb_net, bbx_maxid);    // the last id handed out
DB_UNIQUE(bb_net, bbxali, bbx_ali);

/// The yearly counters of reference numbers.
DB_PLAIN_TABLE(pb_auto);
DB_TEXT(pb_auto, pba_typ, 3); // the kind, in capitals; "D" numbers post
DB_NUMBER(pb_auto, pba_rok, 4);
DB_NUMBER(pb_auto, pba_num, 6); // the last number handed out
DB_UNIQUE(pb_auto, pbatyprok, pba_typ, pba_rok);

/// The types of file that may travel in a data message.
DB_PLAIN_TABLE(bb_mimes);
DB_TEXT(bb_mimes, mim_ext, 0); // the extension without its dot; letter case counts
DB_TEXT(bb_mimes, mim_typ, 0); // the MIME type

} // namespace merkana
