#pragma once

#include "store/database.h"

// The office's staff: what a user's record must hold, and when it can be deactivated or deleted.

namespace merkana::rights {

struct UserProblem {
    QString text;
    const TextField* field = nullptr; ///< the one to mend, if it is one
};

/// Login names must differ in more than letter case.
bool isLoginNameTaken(Database& db, const Row& user);

/// Why the user cannot be saved with these roles.
std::optional<UserProblem> userProblem(Database& db, const Row& user, const Rows& roles);

/// Whether some active user could still edit roles if this one were saved with these.
bool leavesSomeoneToEditRoles(Database& db, const Row& user, const Rows& roles);

/// Stores the user with his assignments, whole or not at all. A blank password leaves the stored one.
Row saveUser(Database& db, Row user, const RowSet& assignments, const QString& newPassword = {});

bool administersClients(Database& db, const Row& user);

/// Why the user cannot be deleted; empty when he can.
QString obstacleToDeleting(Database& db, const Row& user);

/// Removes what goes with a deleted user: his roles, his diary and his place among notification recipients.
void removeDependantsOf(Database& db, const Row& user);

/// Gives the clients, contacts and other subjects that one user administers to another, by their short names.
void handOverAdministration(Database& db, const QString& from, const QString& to);

/// The users who may be given post that is meant for own hands.
Filter mayReceiveIntoOwnHands(Database& db);

/// The first of the users whose "surname first name" begins with the text.
std::optional<Row> firstNamed(const Query& users, const QString& text);

} // namespace merkana::rights
