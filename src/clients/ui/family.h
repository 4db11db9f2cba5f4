#pragma once

#include "forms/desk.h"

namespace merkana::clients {

/// A person's children and spouse.
void addFamilyWindows(StartForm& forms);

} // namespace merkana::clients
