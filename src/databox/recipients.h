#pragma once

#include "store/query.h"

#include <array>

// The people who are told by e-mail of a box's post (bb_rlinks). Each is a record of a register, and follows it.

namespace merkana::databox {

/// A register from which recipients come.
struct RecipientKind {
    QString code;  ///< brl_voladr
    QString alias; ///< brl_ali
    const TextField& name;
    const TextField& email;
    Filter usable; ///< the records that stay recipients

    const Table& table() const { return name.table(); }
};

const std::array<RecipientKind, 4>& recipientKinds();

/// Null for a recipient without a known kind.
const RecipientKind* kindOf(const Row& recipient);

/// How many recipients a notification about the box would go to.
int countRecipientsInUse(Database& db, const QString& boxId);

/// A box's recipients may be kept under one owner only.
bool hasRecipientsOfAnotherOwner(Database& db, const QString& boxId, const QString& ownerKey);

/// An unsaved recipient of the box; nothing when there is no id for it.
std::optional<Row> linky_nov(Database& db, const QString& boxId, const QString& ownerKey);

/// Makes the recipient stand for a record of his kind's register.
void linkRecipient(Row& recipient, const Row& source);

/// For a recipient whose kind has changed: his id would mean a stranger in the other register.
void unlinkRecipient(Row& recipient);

/// Stores the new and the changed ones. A recipient carries no stamp of change.
void saveRecipients(Database& db, const Rows& recipients);

/// Brings the stored recipients up to date with the registers, and deletes those who are no longer there.
void aktual(Database& db, const Query& recipients);

} // namespace merkana::databox
