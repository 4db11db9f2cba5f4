#pragma once

#include "forms/desk.h"

namespace merkana::registers {

void addWindows(StartForm& forms);

} // namespace merkana::registers
