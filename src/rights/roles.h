#pragma once

#include "store/database.h"

// Roles: how their rights depend on one another, and who holds them.

namespace merkana::rights {

inline constexpr char nobodyCouldEditRoles[] =
    " Po uložení tohoto nastavení by nikdo neměl přístup do editace rolí      ";

/// Whether the role may hold this right: a card, insert or delete right needs a list in which to use it.
bool isAvailable(const Row& role, const FlagField& right);

/// Takes away the rights that are not available.
void kresli(Row& role);

/// Every right over all records. Those over own records stay as they are.
void allowAll(Row& role);
void forbidAll(Row& role);

/// Why the role cannot be saved; empty when it can.
QString bur_spravne(Database& db, const Row& role);

/// The active users, but for one, who hold a role, but for one, in which roles can be edited.
bool someoneElseEditsRoles(Database& db, Id exceptUser, Id exceptRole);
bool editsRoles(const Row& role);

/// A role that has, right by right, the most of the given ones.
Row profileOf(const Rows& roles);

/// Both in the order of their names.
Rows rolesOf(Database& db, Id user);
Rows holdersOf(Database& db, Id role);

/// Removes what goes with a deleted role.
void removeAssignmentsOf(Database& db, const Row& role);

} // namespace merkana::rights
