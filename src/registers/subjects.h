#pragma once

#include "forms/catalogue/registers.h"
#include "store/database.h"

// Clients, the three kinds of office and the other subjects, as far as they are alike: each has a name, an address and
// contact people, and post may come from it or go to it.

namespace merkana::registers {

struct SubjectKind {
    QString letter;
    QString word;   ///< shown beside the letter
    QString choice; ///< offered in the list of kinds
    PickForm pickList;
    const Index& byName;
    const TextField& name;
    const TextField& street;
    const TextField* houseNumber; ///< null where the street holds it
    const TextField& postalCode;
    const TextField& town;

    const Table& table() const { return name.table(); }
};

const std::vector<SubjectKind>& subjectKinds();

/// Null for a letter other than K, F, S, Z and O.
const SubjectKind* subjectKind(const QString& letter);

// These take a row of any of the five tables.
const SubjectKind& kindOf(const Row& subject);
Subject asSubject(const Row& subject);
QString streetOf(const Row& subject);

/// The row of a subject; nothing for nobody, and for one that was deleted.
std::optional<Row> rowOf(Database& db, const Subject& subject);

/// The subject of the kind that a user means by the text: the one with exactly that name, else the first whose name
/// begins with it. After a minus sign a client's text is a tax id; a tax office's is its number unless it begins with a
/// letter.
std::optional<Row> findSubject(Database& db, const QString& kind, const QString& text);

bool beginsWithLetter(const QString& text);

/// The tax office of this number, compared by value: 007 is 7.
std::optional<Row> taxOfficeNumbered(Database& db, const QString& number);
bool isNumberTaken(Database& db, const Row& taxOffice);

/// Why a tax office, a social-security office or a health insurer cannot be saved; empty when it can.
QString officeProblem(Database& db, const Row& office);

/// Why a row of bb_oss cannot be saved, in the order in which the user is told.
QStringList oss_spravne(Database& db, const Row& subject);

// Addresses for the clipboard
QString officeAddress(const Row& office);
QString officialAddress(const Row& otherSubject);
QString deliveryAddress(const Row& otherSubject);

} // namespace merkana::registers
