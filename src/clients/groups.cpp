/*
 * Membership is one field on the client's row, bbf_idskk, so joining, moving and leaving are
 * updates of clients and no group row is written.
 */
#include "clients/groups.h"

#include "data/clients.h"

namespace merkana::clients {

Query membersOf(Database& db, Id group) {
    return db.from(bb_fyz).where(bbf_idskk == group).orderBy(bbfnazev);
}

bool addMember(Database& db, Id group, Id client) {
    return db.transaction([&] {
        Row member = db.get(bb_fyz, client);
        if (member[bbf_idskk] == group)
            return false;
        db.save(member.set(bbf_idskk, db.get(bb_skkli, group).id())); // fails when the group was deleted meanwhile
        return true;
    });
}

void removeMember(Database& db, Id group, Id client) {
    // The group is part of the condition, so a client who has meanwhile moved elsewhere keeps his
    // new group.
    membersOf(db, group).where(id_bbf == client).update({{bbf_idskk, Id()}});
}

void smaz_dop(Station& station, const Row& group) {
    membersOf(station.db, group.id()).update({{bbf_idskk, Id()}});
}

} // namespace merkana::clients
