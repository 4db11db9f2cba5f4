#pragma once

#include "store/declare.h"

// The tax calendar and the clients' tax tables.

namespace merkana {

/// The tax calendar (daňový kalendář): the general due dates, and those of clients with a business year.
DB_TABLE(bb_dkal, id_bbk, .alias = "BBK", .stamps = "bbk");
DB_CONSTANT(IdField, bbk_idbbf, bb_dkal, "id_bbf"); // the client; none on a general row
DB_DATE(bb_dkal, bbk_datum);                        // due date
DB_TEXT(bb_dkal, bbk_druh, 3);                      // the tax: DP, DPH, DzN, SD, ZC, SR, SP or ZP
DB_TEXT(bb_dkal, bbk_per, 2);                       // the periodicities that the date serves, as "QP"
DB_TEXT(bb_dkal, bbk_obdobi, 7);                    // the month of an SP or ZP advance, as " 5.2026"
DB_TEXT(bb_dkal, bbk_typ, 1);                       // "d" a return, "p" a payment, "k" a return with a settlement
DB_DATE(bb_dkal, bbk_dr_zac);                       // the tax year's first
DB_DATE(bb_dkal, bbk_dr_kon);                       // and last day
DB_TEXT(bb_dkal, bbk_akce, 0);                      // what is due
DB_MEMO(bb_dkal, bbk_pozn);
DB_INDEX(bb_dkal, idbbk, id_bbk);
DB_INDEX(bb_dkal, bbkbbf, bbk_idbbf);
DB_INDEX(bb_dkal, bbkdatum, bbk_datum);

/// The clients' tax tables (platby): a row for each client and due date.
DB_TABLE(bb_plat, id_bba, .alias = "BBA", .stamps = "bba");
DB_ID(bb_plat, bba_idkli);
DB_DATE(bb_plat, bba_datum);     // due date
DB_TEXT(bb_plat, bba_druh, 3);   // the tax: DP, DPH, DzN, SD, ZC, SR, SP or ZP
DB_TEXT(bb_plat, bba_per, 2);    // the periodicities that the date serves, as "QP"
DB_TEXT(bb_plat, bba_obdobi, 7); // the month of an SP or ZP advance, as " 5.2026"
DB_TEXT(bb_plat, bba_typ, 2);    // as bbk_typ, then "O" on a corrective and "D" on a supplementary row
DB_DATE(bb_plat, bba_dr_zac);    // the tax year's first
DB_DATE(bb_plat, bba_dr_kon);    // and last day
DB_MONEY(bb_plat, bba_castka);   // amount; an overpayment is negative
DB_TIME(bb_plat, bba_zapsan);    // when it was entered
DB_TEXT(bb_plat, bba_stav, 1);   // how far the client has been told, "0" to "4"
DB_FLAG(bb_plat, bba_zaplk);     // done,
DB_DATE(bb_plat, bba_zapld);     // and when
DB_FLAG(bb_plat, bba_dphkri);    // the VAT cross: the notice speaks of filing, not of an amount
DB_FLAG(bb_plat, bba_dkl);       // the client was called on for his documents
DB_MEMO(bb_plat, bba_pozn);
DB_INDEX(bb_plat, idbba, id_bba);
DB_INDEX(bb_plat, bbaidkli, bba_idkli);
DB_INDEX(bb_plat, bbaklidat, bba_idkli, bba_datum);
DB_INDEX(bb_plat, bbadatum, bba_datum);

// Reserved code lists, which have nothing but their keys: coefficients, names of taxes and types of documents.
DB_TABLE(bb_koef, id_bbe, .alias = "BBE");
DB_TABLE(bc_nazdan, id_dd, .alias = "DD");
DB_TABLE(bc_typpis, id_tp, .alias = "TP");

} // namespace merkana
