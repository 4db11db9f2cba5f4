#pragma once

#include "station/station.h"

// Groups of clients. A client is in at most one, and these rules reach every member, whoever administers him.

namespace merkana::clients {

/// In the order of their names.
Query membersOf(Database& db, Id group);

/// Moves the client out of any other group. False when he is a member already.
bool addMember(Database& db, Id group, Id client);
void removeMember(Database& db, Id group, Id client);

/// Releases the members of a group that is being deleted.
void smaz_dop(Station& station, const Row& group);

} // namespace merkana::clients
