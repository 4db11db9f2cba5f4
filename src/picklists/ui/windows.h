/*
 * Declares the single call that registers the picklists' windows.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::picklists {

void addWindows(StartForm& forms);

} // namespace merkana::picklists
