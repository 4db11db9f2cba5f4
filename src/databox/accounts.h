#pragma once

#include "gateway/code_tables.h"
#include "gateway/records.h"
#include "store/query.h"

// The rules of data-box accounts (bb_das).

namespace merkana::databox {

/// In whose name an account is used.
struct AccountOwner {
    QString alias; ///< "bbc" the office, "bbu" a worker, "bbf" a client
    Id id;

    /// What his boxes' recipients are kept under (brl_safid).
    QString key() const { return alias + id.text(); }
};

/// From this day a box's messages are registered, unless the user says otherwise.
QDate firstRegisteredDay();

/// The fields of the login's privileges, in the order of ds_privils.
std::array<const FlagField*, 8> privilegeFields();

AccountOwner ownerOf(const Row& account);
Query accountsOf(Database& db, const AccountOwner& owner);

/// An unsaved account with its defaults; nothing when there is no id for it.
std::optional<Row> das_nov(Database& db, const AccountOwner& owner);

/// Every write of an account goes through here, so that an owner never has two default boxes.
Row saveAccount(Database& db, const Row& account);

/// Deletes the account, and its owner's recipients of that box.
void deleteAccount(Database& db, Id account);

/// Writes what the service says of the box, and tells whether that changed anything.
bool takeBoxData(Row& account, const QString& boxId, const BoxOwner& owner);
void takePrivileges(Row& account, Privileges privileges);

/// The portal's address without a scheme, however that was mistyped.
QString withoutScheme(QString address);

/// What speaks against changing the password, a line each.
QStringList passwordChangeProblems(const QString& known, const QString& typedOld, const QString& typedNew);

} // namespace merkana::databox
