#pragma once

#include "post/twin.h"
#include "station/station.h"

// The two parties of an item: how they are found in the registers, what they bring into the item, and their data boxes.
// Nothing here changes a box or the OVM mark of a fixed envelope.

namespace merkana::post {

// Clients and workers

/// The client of that name. Of several, the one that the item already means.
std::optional<Row> clientNamed(Database& db, const QString& name, Id meant = {});

/// The client that a text on a card names. On the received card, "-" and a tax id name one too.
std::optional<Row> findClient(Database& db, const Twin& twin, const QString& text);

/// The user with whose surname and first name the text begins, so that a title may follow.
std::optional<Row> workerNamed(Database& db, const QString& text, Id meant = {});

// Registered boxes

/// The rows of bb_das of a party that is the office, a worker or a client, the default one first.
Rows registeredBoxes(Database& db, const Row& item, const Party& party);

/// Leaves the party's box when it is one of its registered ones, and otherwise makes it the default one, or none
/// (seldi_dar, seldi_dos, najdi_dar, najdi_dos).
void offerBoxes(Database& db, Row& item, const Party& party);

/// What opening a card and "Storno" do to the boxes. A draft to be sent gets registered ones; a received item keeps
/// what it has, and only a new one has its empty boxes filled.
void settleBoxes(Database& db, Row& item);

/// Empties the party's box, and with a sender's box of ours its OVM mark.
void clearBox(Row& item, const Party& party);

/// Sets a sent item's OVM mark. Delivery by fiction goes off with it.
void setAuthority(Row& item, bool isAuthority);

// Our party

/// Makes the office our party, by kind, id, name and address.
void setOffice(const Station& station, Row& item);
void setOfficeAddress(const Station& station, Row& item);

/// Our party becomes the office, a row of bb_uzi or a row of bb_fyz, with a box of its own. A received item takes the
/// default box; a sent one keeps a box that belongs to the new sender.
void chooseOffice(Station& station, Row& item);
void chooseWorker(Station& station, Row& item, const Row& user);
void chooseClient(Station& station, Row& item, const Row& client);

/// F2: from the office to the logged-in worker, to a client who is still to be chosen, and back to the office.
void cycleOurKind(Station& station, Row& item);

/// F4: our party as the other item has it.
void recallOurParty(Database& db, Row& item, const Row& last);

// Their party

struct PartyKind {
    const char* letter;
    const char* text;
};

inline constexpr PartyKind theirKinds[] = {
    {"A", "vybraný klient"},       {"K", "jiný klient"},     {"F", "finanční úřad"}, {"S", "ČSSZ"},
    {"Z", "zdravotní pojišťovna"}, {"O", "ostatní subjekt"}, {"N", "nevybírat"},
};

/// Empty for a letter that is no kind.
QString theirKindText(const QString& letter);

/// Whether the item's client settles who the party of this kind is: he himself, or one of his offices.
bool followsFromClient(const QString& kind);

/// That client or office; none when the item has no client or he has no such office.
std::optional<Row> correspondentOfClient(Database& db, const Row& item);

/// The record that their name means in the register of their kind.
std::optional<Row> findCorrespondent(Database& db, const Row& item);

/// Fills their name, address, contacts and box from a client, an office or another subject.
void chooseCorrespondent(Database& db, Row& item, const Row& record);

/// Empties their id, address and box.
void clearTheirAddress(Row& item);

/// The addressee of a sent item as it is written on an envelope.
QString postalAddress(const Row& sent);

} // namespace merkana::post
