#pragma once

#include "station/station.h"

// The client's record: its defaults, its checks, and what hangs on it.

namespace merkana::clients {

enum class Kind { person, company };

bool isPerson(const Row& client);

/// A new client (nový) with the defaults, administered by the user; nothing when no id can be had.
std::optional<Row> FYZ_NOV(Station& station, Kind kind);

/// The client as he is to be checked and saved: a person's name is composed of its parts, and a company without a tax
/// year has the current calendar year.
Row completed(Row client, QDate today);

/// Why a completed client is not right (správně) for saving; empty when he is.
QString fyz_spravne(Database& db, const Row& client, QDate today);

/// Why the tax id (DIČ) or the company id (IČO) cannot be this client's; empty when no other client has it.
QString dicTaken(Database& db, const Row& client);
QString icoTaken(Database& db, const Row& client);
bool hasWholeDic(const Row& client);

/// The warning that a new client is named like another one; empty otherwise.
QString namesakeWarning(Database& db, const Row& client);

/// The name, the seat and the ids, as a letter's head has them.
QString officialAddress(const Row& client);
QString postalAddress(const Row& client);

/// The rows of pra_for that suit a person, or else a company.
Filter legalFormsOf(bool person);

/// Deletes (smazat) all that hangs on a client. His data-box accounts, post, tasks and journal entries stay.
void smaz_fyz(Station& station, const Row& client);

/// Deletes the data-box accounts that were made for a new client who is not going to be saved.
void discardBoxAccounts(Database& db, const Row& client);

} // namespace merkana::clients
