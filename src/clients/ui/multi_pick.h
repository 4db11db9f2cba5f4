#pragma once

#include "forms/desk.h"

namespace merkana::clients {

/// The pick-lists that choose several clients or several workers at once.
void addMultiPickLists(StartForm& forms);

} // namespace merkana::clients
