#pragma once

#include "forms/desk.h"

namespace merkana::rights {

void addWindows(StartForm& forms);

} // namespace merkana::rights
