/*
 * Builds the starting set of message templates as unsaved rows of bb_texty, in two shapes. Tax
 * notices are sentences cut into fragments, with gaps where a date, an amount or an account number
 * belongs; letters carry a whole subject and body. The helpers for tax notices all start from one
 * base row and then add or replace fragments, so what they set last decides the wording.
 */
#include "data/text_templates.h"

#include "data/messaging.h"

namespace merkana {

namespace {

/// Reads: "Upozorňujeme Vás, že dne" 25.03.26 `afterDate`.
Row notice(const QString& title, const QString& afterDate) {
    // All tax notices share the type "daň", so only the title tells them apart; a new one needs a
    // title of its own.
    Row row(bb_texty);
    row.set(bbt_typ, "daň").set(bbt_typtex, title);
    return row.set(bbt_text1, "Upozorňujeme Vás, že dne").set(bbt_text2, afterDate);
}

/// Reads: … "je splatná DPH ve výši" 845.- Kč "na účet" 705-…/0710 "v.s." 12345678 "k.s. 1148".
Row payment(const QString& title, const QString& tax, int prefix, int companyPrefix = 0) {
    // The tax name follows "je splatná", so it must be a feminine nominative, such as "daň z
    // příjmů". A companyPrefix of 0 means that both prefix fields get the same number: DPH stores
    // 705 twice, while DP stores 721 in bbt_predf and 7704 in bbt_predp.
    Row row = notice(title, "je splatná " + tax + " ve výši");
    row.set(bbt_text3, "na účet").set(bbt_text4, "v.s.").set(bbt_text5, "k.s. 1148");
    return row.set(bbt_predf, prefix).set(bbt_predp, companyPrefix ? companyPrefix : prefix);
}

/// Reads: "Z přiznání s termínem podání" 25.03.26 "Vám vychází nadměrný odpočet DPH ve výši" 845.- Kč "k vrácení."
Row refund(const QString& title, const QString& what) {
    // The opening set by notice() is replaced below, because here the date is that of the filing.
    // No account fragments or prefixes are set.
    Row row = notice(title, "Vám vychází " + what + " ve výši");
    return row.set(bbt_text1, "Z přiznání s termínem podání").set(bbt_text3, "k vrácení.");
}

/// For a client who is only told of a due date.
Row reminder(const QString& title, const QString& filing) {
    // The full stop closes the sentence here, as no amount follows.
    return notice(title, "končí lhůta pro podání " + filing + '.');
}

/// For a client who is called on to act.
Row call(const QString& title, const QString& filing) {
    // The same filing text serves here and in reminder(): "přiznání" and "vyúčtování" read alike
    // after "podat" and after "pro podání". A noun whose accusative and genitive differ would
    // break one of the two sentences.
    return notice(title, "je třeba podat " + filing + '.').set(bbt_text1, "Prosíme o dodání podkladů, protože do");
}

// Skips notice(), so the fragment fields stay unset. Each letter has its own type, such as
// "dip-ok", unlike the tax notices.
Row letter(const QString& type, const QString& title, const QString& subject, const QString& text) {
    return Row(bb_texty).set(bbt_typ, type).set(bbt_typtex, title).set(bbt_subj, subject).set(bbt_text, text);
}

} // namespace

// Makes new rows on each call and stores nothing itself. Titles of tax notices begin with the tax
// codes of bba_druh; ZC and SR get a call and a reminder but no payment, and SP and ZP have no
// template.
Rows textTemplates() {
    return {
        payment("DPH - platba", "DPH", 705),
        refund("DPH - nadměrný odpočet", "nadměrný odpočet DPH"),
        reminder("DPH - oznámení o přiznání", "přiznání k DPH"),
        call("DPH - výzva k přiznání", "přiznání k DPH"),
        call("DP - výzva k přiznání", "přiznání k dani z příjmů"),
        payment("DP - platba", "daň z příjmů", 721, 7704),
        reminder("DP - oznámení o přiznání", "přiznání k dani z příjmů"),
        refund("DP - přeplatek", "přeplatek daně z příjmů"),
        payment("DzN - platba", "daň z nemovitých věcí", 7755),
        call("DzN - výzva k přiznání", "přiznání k dani z nemovitých věcí"),
        reminder("DzN - oznámení o přiznání", "přiznání k dani z nemovitých věcí"),
        payment("SD - platba", "silniční daň", 748),
        call("SD - výzva k přiznání", "přiznání k silniční dani"),
        reminder("SD - oznámení o přiznání", "přiznání k silniční dani"),
        call("ZC - výzva k vyúčtování", "vyúčtování daně ze závislé činnosti"),
        reminder("ZC - oznámení o vyúčtování", "vyúčtování daně ze závislé činnosti"),
        call("SR - výzva k vyúčtování", "vyúčtování daně vybírané srážkou"),
        reminder("SR - oznámení o vyúčtování", "vyúčtování daně vybírané srážkou"),

        letter("dkl-výzva", "Doklady - výzva k předání", "Výzva k předání dokladů",
               "Dobrý den,\n\nprosíme o předání dokladů ke zpracování DPH za níže uvedené období. Děkujeme."),
        letter("pd-echo", "Podatelna - výzva k převzetí pošty", "V podatelně na Vás čeká pošta",
               "Dobrý den,\n\nv podatelně Vám byla přidělena nová pošta. Převezměte ji prosím v Merkaně."),
        letter("pi-klient", "Přijatá pošta - informace klientovi", "Přijali jsme poštu ve Vaší věci",
               "Dobrý den,\n\noznamujeme Vám, že jsme přijali písemnost, která se Vás týká."),
        letter("py-klient", "Odeslaná pošta - informace klientovi", "Odeslali jsme poštu ve Vaší věci",
               "Dobrý den,\n\noznamujeme Vám, že jsme odeslali písemnost, která se Vás týká."),
        letter("pi-notif", "Přijatá pošta - notifikace", "Oznámení o přijaté zprávě",
               "Dobrý den,\n\npro datovou schránku, o jejíž poště Vás informujeme, jsme přijali novou zprávu."),
        letter("py-notif", "Odeslaná pošta - notifikace", "Oznámení o odeslané zprávě",
               "Dobrý den,\n\nz datové schránky, o jejíž poště Vás informujeme, byla odeslána zpráva."),
        letter("dip-echo", "Úkoly - výzva k převzetí", "Máte nový úkol",
               "Dobrý den,\n\nbyl Vám zadán nový úkol. Najdete jej v Merkaně mezi svými úkoly."),
        letter("dip-ok", "Úkoly - potvrzení o splnění", "Úkol byl splněn",
               "Dobrý den,\n\núkol, který jste zadali, byl splněn:"),
    };
}

} // namespace merkana
