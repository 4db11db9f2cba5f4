#pragma once

#include "forms/desk.h"

namespace merkana::shell {

/// Registers every window of the program.
void addAllWindows(StartForm& forms);

} // namespace merkana::shell
