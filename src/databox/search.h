#pragma once

#include "forms/catalogue/databox.h"

// The rules of the search in the public register of boxes.

namespace merkana {
class Station;
}

namespace merkana::databox {

/// Whether a box type is one of a public authority.
bool isAuthorityType(const QString& boxType);

/// The code of the box type that is typed as a code or as its number; "OVM" for anything else.
QString searchedType(const QString& typed);

/// An address or a type alone would find too much.
bool areCriteriaEnough(const BoxOwner& criteria);

/// Writes what the search has handed back into a row of bb_posvy.
void takeAddressee(Row& sentItem, const BoxSearchResult& taken);

/// Stores the owner as a new other subject of the user's. False when there is no id for it.
bool saveAsSubject(Station& station, const BoxOwner& owner);

} // namespace merkana::databox
