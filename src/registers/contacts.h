#pragma once

#include "registers/subjects.h"

// The contact people of all subjects.

namespace merkana::registers {

/// The fields that a contact has twice: at work and at home.
struct Whereabouts {
    const TextField &street, &postalCode, &town, &phone, &mobile, &fax, &email, &icq, &skype;
};

const Whereabouts& atWork();
const Whereabouts& atHome();

/// What bli_aliid holds for the subject's contacts; empty for nobody.
QString ownerKey(const Subject& subject);

/// Whom the contact belongs to. The name is empty when that subject is gone.
Subject ownerOf(Database& db, const Row& contact);

/// Gives the contact to the subject, and the subject's address to the contact's place of work.
void attach(Row& contact, const Row& subject);

/// Why the contact cannot be saved; empty when it can.
QString contactProblem(const Row& contact);

/// Saves the contact with its full name made anew.
Row saveContact(Database& db, Row contact);

/// Finds "Novák" and also "Novák J" among contacts in the order of their names.
std::optional<Row> seekContact(const Query& contacts, const QString& text);

/// The address for the clipboard.
QString contactAddress(const Row& contact, const Whereabouts& where);

/// "Křížová 7, 60300 Brno"
QString addressInOneLine(const Row& contact, const Whereabouts& where);

/// Deletes the contacts of a client, an office or another subject, in the transaction that removes the record itself.
void deleteContactsOf(Database& db, const Row& subject);

} // namespace merkana::registers
