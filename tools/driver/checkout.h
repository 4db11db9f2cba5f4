#pragma once

#include "base/program_folder.h"

namespace merkana {

/// Copies the checkout's report definitions and help pages into a program folder.
void installProgramFiles(const ProgramFolder& folder);

} // namespace merkana
