#pragma once

#include "post/documents.h"

// What is checked and derived when an item is saved.

namespace merkana::post {

/// Why the item cannot be saved: a message for each problem that the user is shown.
QStringList saveProblems(Station& station, const Dossier& dossier);

/// What follows from a sent item's way of delivery: a data message has a type and is a draft, paper has no type.
void followWay(Row& sent);

/// The times follow from the date received, but an item from the filing room keeps that at which it came there.
void followDateReceived(Row& received);

/// A sent item's changes on top of what is stored now; nothing when another station has meanwhile fixed what they
/// change. Hold the item's lock from here to the commit.
std::optional<Row> rebased(Database& db, const Dossier& edited);

/// Fills in what a save derives, and writes the item and its attachments in one transaction.
Dossier commit(Database& db, Dossier dossier);

} // namespace merkana::post
