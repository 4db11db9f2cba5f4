#pragma once

#include "forms/desk.h"

namespace merkana::clients {

/// The list of groups with their members, and the card of a group.
void addGroupWindows(StartForm& forms);

} // namespace merkana::clients
