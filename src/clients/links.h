#pragma once

#include "store/database.h"

// How a client's card finds the records of the registers that he refers to.

namespace merkana::clients {

/// The tax office whose number has the same value, whatever zeros or blanks lead it.
std::optional<Row> taxOfficeNumbered(Database& db, const QString& number);

/// The office with exactly this name, or else the first one whose name begins with it.
std::optional<Row> officeNamed(Database& db, const TextField& name, const QString& text);

/// The rows of pra_for that suit a person, or else a company.
Filter legalFormsOf(bool person);

} // namespace merkana::clients
