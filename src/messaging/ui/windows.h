/*
 * Declares the single call that registers the messaging windows.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::messaging {

void addWindows(StartForm& forms);

} // namespace merkana::messaging
