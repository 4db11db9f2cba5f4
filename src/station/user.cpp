/*
 * Copies a user's row into the logged-in user; the shown name is built first, because the sender's
 * name on letters is that name with the title after it.
 */
#include "station/user.h"

#include "base/text.h"
#include "data/rights.h"

namespace merkana {

void User::takeFrom(const Row& user) {
    dik_idbbu = user.id();
    dik_uzijm = displayName(user);
    dik_uzizjm = user[bbu_zjmeno];
    dik_odes = joinFilled({dik_uzijm, user[bbu_titul]});
    dik_oscan = user[bbu_oscan].trimmed();
    dik_scadel = user[bbu_scadel];
    dik_slidit = user[bbu_slidit];
    dik_sliint = user[bbu_sliint];
    dik_bbukod = user[bbu_pkod];
}

QString displayName(const Row& user) {
    return joinFilled({user[bbu_prijm], user[bbu_jmeno]});
}

} // namespace merkana
