#pragma once

#include "data/post.h"
#include "station/rights.h"

// Received and sent post are twins. What serves both is written against a Twin, and finds it by twinOf(item).

namespace merkana::post {

/// The fields of a sender or an addressee.
struct Party {
    const TextField& kind;
    const IdField& id;
    const TextField& name;
    const TextField& uli;  ///< street
    const TextField& cipo; ///< house number
    const TextField& psc;  ///< postcode
    const TextField& obec; ///< town
    const TextField& box;

    FieldList address() const { return {uli, cipo, psc, obec}; }
};

/// One register's table, and its fields by the names that they have after the prefix.
struct Twin {
    const Table& table;
    Area area;
    const char* pidLetter;
    const DateField& date; ///< received on, or made on
    Party ours;            ///< the office, a worker or a client whose post we handle: kinds D, P, K
    Party theirs;          ///< the other side: kinds A, K, F, S, Z, O, N

    const TextField &prac, &klinaz;
    const IdField& kliid;
    const DateField& termin;
    const TextField &vec, &pozn, &jmsoub, &jakode, &drupo, &kauza, &sk_zn, &sk_lh, &cj, &spz;
    const TextField &jecj, &jespz, &jeprac, &jeodd, &jetel, &jefax, &jemail;
    const TextField &kruce, &z_zak, &z_rok, &z_par, &z_ods, &z_pis;
    const FlagField &vyriz, &gencj, &vlruka, &fikce;
    const TextField &dm_id, &dm_typ, &dm_ul, &stav;
    const NumberField& dm_st;
    const TimeField &dm_tdo, &dm_tdr;

    bool isSent() const { return area == Area::py; }
    const Party& sender() const { return isSent() ? ours : theirs; }
    const Party& addressee() const { return isSent() ? theirs : ours; }
    FieldList contacts() const { return {jeprac, jeodd, jetel, jefax, jemail}; }
};

extern const Twin receivedPost;
extern const Twin sentPost;

const Twin& twinOf(const Row& item);

/// The way of delivery of a data message.
inline constexpr char dataBoxWay[] = "ds";

bool goesByDataBox(const Row& item);

/// The public identifier: "I-42" or "Y-42".
QString pidOf(const Row& item);

/// The key by which tasks and the log of e-mails refer to the item: "bbi    42".
QString keyOf(const Row& item);

} // namespace merkana::post
