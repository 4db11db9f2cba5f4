/*
 * Holds the code tables as constant arrays and looks up texts in three of them. The two numbered
 * lookups share textOf and the lettered one searches by itself; all of them compare the code
 * stored in the row, not the row's position.
 */
#include "gateway/code_tables.h"

#include <algorithm>
#include <span>

namespace merkana {

// messageStateText searches by number, so the row order is free for it: state 0 is found in the
// eleventh row.
const std::array<NumberedText, 13> ds_dm_st{{
    {1, "zpráva byla podána"},
    {2, "hash datové zprávy označen časovým razítkem"},
    {3, "zpráva neprošla antivirovou kontrolou"},
    {4, "zpráva dodána do ISDS"},
    {5, "zpráva byla doručena fikcí"},
    {6, "zpráva byla doručena přihlášením"},
    {7, "zpráva byla přečtena"},
    {8, "zpráva byla označena jako nedoručitelná"},
    {9, "obsah zprávy byl smazán"},
    {10, "zpráva je v datovém trezoru"},
    {0, "zpráva je v podatelně"},
    {-1, "koncept"},
    {-2, "zprávu se nepodařilo odeslat"},
}};

// These texts carry no number, so a state is known by its position alone, and inserting a text
// shifts those after it.
const std::array<const char*, 4> ds_dmstav{"koncept", "zpráva je v podatelně", "zpráva byla odeslána do isds",
                                           "zpráva byla doručena"};

// The lookup takes the first row that matches, so E yields "externě dotovaná".
const std::array<LetteredText, 14> ds_dm_typ{{
    {"K", "komerční"},
    {"O", "odpovědní"},
    {"G", "globálně dotovaná"},
    {"Z", "omezeně dotovaná"},
    {"E", "externě dotovaná"},
    {"E", "el. poštovní známka"},
    {"I", "iniciační odpovědní"},
    {"Y", "iniciační zkonzumovaná"},
    {"X", "iniciační expirovaná"},
    {"A", "iniciační dotovaná"},
    {"B", "dotovaná iniciační zkonzumovaná"},
    {"C", "dotovaná iniciační expirovaná"},
    {"V", "veřejná"},
    {"", "veřejná"},
}};

const std::array<NumberedText, 19> ds_boxtyp{{
    {10, "OVM"},        {11, "OVM_NOTAR"},   {12, "OVM_EXEKUT"}, {13, "OVM_REQ"},       {20, "PO"},
    {21, "PO_ZAK"},     {22, "PO_REQ"},      {30, "PFO"},        {31, "PFO_ADVOK"},     {32, "PFO_DANPOR"},
    {33, "PFO_INSSPR"}, {34, "PFO_AUDITOR"}, {35, "PFO_ZNALEC"}, {36, "PFO_TLUMOCNIK"}, {40, "FO"},
    {16, "OVM-PO"},     {15, "OVM-PFO"},     {14, "OVM-FO"},     {50, "PFO_REQ"},
}};

// The same codes as in ds_boxtyp in another order, so a new type belongs in both tables.
const std::array<const char*, 19> ds_typds{"FO",         "PFO",           "PFO_ADVOK", "PFO_AUDITOR", "PFO_DANPOR",
                                           "PFO_INSSPR", "PFO_TLUMOCNIK", "PFO_REQ",   "PFO_ZNALEC",  "PO",
                                           "PO_REQ",     "PO_ZAK",        "OVM",       "OVM_EXEKUT",  "OVM-FO",
                                           "OVM_NOTAR",  "OVM-PFO",       "OVM-PO",    "OVM_REQ"};

// Row k has to hold 2 to the power k, because BIIT maps bit k to flag k: the number 5 sets flags 0
// and 2, the rows with 1 and 4. A ninth row would need a wider Privileges, as the bitset drops
// bits from 256 up.
const std::array<NumberedText, 8> ds_privils{{
    {1, "Právo stahovat a číst došlé DZ"},
    {2, "Právo stahovat a číst DZ určené do vlastních rukou"},
    {4, "Právo vytvářet a odesílat DZ, stahovat odeslané DZ"},
    {8, "Právo načítat seznamy DZ, Dodejky a Doručenky"},
    {16, "Právo vyhledávat DS"},
    {32, "Právo spravovat DS"},
    {64, "Právo číst zprávy v datovém trezoru"},
    {128, "Právo mazat zprávy v datovém trezoru"},
}};

const std::array<LetteredText, 3> mer_ul{
    {{"S", "stažena podepsaná"}, {"D", "stažena dodejka"}, {"R", "stažena doručenka"}}};

const std::array<LetteredText, 4> spi_sk_zn{
    {{"A", "archivovat"}, {"S", "skartovat"}, {"V", "vybrat později"}, {"", "nevybírat"}}};

namespace {

// The span lets tables of different lengths, here 13 and 19 rows, share one search.
QString textOf(std::span<const NumberedText> table, int number) {
    const auto row = std::ranges::find(table, number, &NumberedText::number);
    return row == table.end() ? "" : row->text;
}

} // namespace

QString messageStateText(int state) {
    return textOf(ds_dm_st, state);
}

QString messageTypeText(const QString& letter) {
    // " k" becomes "K" before the comparison; a letter of nothing but blanks becomes empty and
    // finds the last row.
    const QString wanted = letter.trimmed().toUpper();
    const auto row = std::ranges::find_if(ds_dm_typ, [&](const LetteredText& type) { return wanted == type.letter; });
    return row == ds_dm_typ.end() ? "" : row->text;
}

QString boxTypeCode(int number) {
    return textOf(ds_boxtyp, number);
}

} // namespace merkana
