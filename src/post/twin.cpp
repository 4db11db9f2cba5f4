/*
 * Maps the field names that both registers share to the bbi_ and bby_ columns, so that other code
 * can serve received and sent post alike. twinOf picks one of the two constant maps by the row's
 * table, and the helpers below read the row through it. A new common field must be added to Twin
 * and to COMMON_FIELDS.
 */
#include "post/twin.h"

namespace merkana::post {

// The fields whose names differ in nothing but the prefix.
#define COMMON_FIELDS(p)                                                                                               \
    .prac = p##_prac, .klinaz = p##_klinaz, .kliid = p##_kliid, .termin = p##_termin, .vec = p##_vec,                  \
    .pozn = p##_pozn, .jmsoub = p##_jmsoub, .jakode = p##_jakode, .drupo = p##_drupo, .kauza = p##_kauza,              \
    .sk_zn = p##_sk_zn, .sk_lh = p##_sk_lh, .cj = p##_cj, .spz = p##_spz, .jecj = p##_jecj, .jespz = p##_jespz,        \
    .jeprac = p##_jeprac, .jeodd = p##_jeodd, .jetel = p##_jetel, .jefax = p##_jefax, .jemail = p##_jemail,            \
    .kruce = p##_kruce, .z_zak = p##_z_zak, .z_rok = p##_z_rok, .z_par = p##_z_par, .z_ods = p##_z_ods,                \
    .z_pis = p##_z_pis, .vyriz = p##_vyriz, .gencj = p##_gencj, .vlruka = p##_vlruka, .fikce = p##_fikce,              \
    .dm_id = p##_dm_id, .dm_typ = p##_dm_typ, .dm_ul = p##_dm_ul, .stav = p##_stav, .dm_st = p##_dm_st,                \
    .dm_tdo = p##_dm_tdo, .dm_tdr = p##_dm_tdr

// On received post we are the addressee, so ours takes the adr columns and theirs the od columns;
// sentPost has them the other way round. constinit rules out initialisation at run time, so static
// objects elsewhere may use both maps.
constinit const Twin receivedPost{
    .table = bb_pospi,
    .area = Area::pi,
    .pidLetter = "I",
    .date = bbi_datpri,
    .ours = {bbi_voladr, bbi_idadr, bbi_adr, bbi_a_uli, bbi_a_cipo, bbi_a_psc, bbi_a_obec, bbi_ds_adr},
    .theirs = {bbi_volod, bbi_idode, bbi_od, bbi_o_uli, bbi_o_cipo, bbi_o_psc, bbi_o_obec, bbi_ds_od},
    COMMON_FIELDS(bbi)};

constinit const Twin sentPost{
    .table = bb_posvy,
    .area = Area::py,
    .pidLetter = "Y",
    .date = bby_datvyt,
    .ours = {bby_volod, bby_idode, bby_odes, bby_o_uli, bby_o_cipo, bby_o_psc, bby_o_obec, bby_ds_od},
    .theirs = {bby_voladr, bby_idadr, bby_adr, bby_a_uli, bby_a_cipo, bby_a_psc, bby_a_obec, bby_ds_adr},
    COMMON_FIELDS(bby)};

#undef COMMON_FIELDS

// Tables are compared by address. A row of any table but bb_posvy gets the received map, so only
// rows of the two registers may be passed.
const Twin& twinOf(const Row& item) {
    return &item.table() == &bb_posvy ? sentPost : receivedPost;
}

bool goesByDataBox(const Row& item) {
    return item[twinOf(item).jakode] == dataBoxWay;
}

QString pidOf(const Row& item) {
    return QString("%1-%2").arg(twinOf(item).pidLetter).arg(item.id().number());
}

QString keyOf(const Row& item) {
    // The padding in the key comes from the id's text form. pidOf uses the plain number instead,
    // so the two are not interchangeable.
    return item.table().alias().toLower() + item.id().text();
}

} // namespace merkana::post
