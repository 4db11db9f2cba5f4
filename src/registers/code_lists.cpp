/*
 * Describes the three code lists of post and gives them the same checks and clean-up. codeListOf()
 * picks the description by the entry's table, and entryProblem() and blankInPost() reach the
 * fields only through it.
 */
#include "registers/code_lists.h"

#include "data/post.h"
#include "data/registers.h"

namespace merkana::registers {

const CodeList& codeListOf(const Table& table) {
    static const CodeList kinds{bbr_nazev, bbr_znazev, bbrnazev, bbrznazev, nullptr, {&bbi_drupo, &bby_drupo}};
    static const CodeList cases{bbz_nazev, bbz_znazev, bbznazev, bbzznazev, &bbz_prac, {&bbi_kauza, &bby_kauza}};
    // How an item came stays true of it, so received post keeps a deleted way.
    static const CodeList ways{bbg_nazev, bbg_znazev, bbgnazev, bbgznazev, nullptr, {&bby_jakode}};
    // Tables are compared by address. Whatever is neither bb_drupo nor bb_kau is taken for ways,
    // so callers must pass one of the three.
    return &table == &bb_drupo ? kinds : &table == &bb_kau ? cases : ways;
}

// Reports the first problem only; each field is tested for being empty before it is looked up
// among the others.
QString entryProblem(Database& db, const Row& entry) {
    const CodeList& list = codeListOf(entry.table());
    if (entry[list.name].isEmpty())
        return " Pole 'Název' není správně vyplněno      ";
    if (db.isTakenByAnother(entry, list.name))
        return " Vložený název je již použit   ";
    if (entry[list.code].isEmpty())
        return " Pole 'Zkrácený název' není správně vyplněno      ";
    if (db.isTakenByAnother(entry, list.code))
        return " Vložený zkrácený název je již použit   ";
    return list.manager && entry[*list.manager].isEmpty() ? " Pole 'Správce' není správně vyplněno      " : "";
}

void blankInPost(Database& db, const Row& entry) {
    const CodeList& list = codeListOf(entry.table());
    for (const TextField* field : list.blankedIn)
        db.from(field->table()).where(*field == entry[list.code]).update({{*field, QString()}});
}

} // namespace merkana::registers
