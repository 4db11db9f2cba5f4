/*
 * Lets the program register the preview and the printer dialog.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::print {

void addWindows(StartForm& forms);

} // namespace merkana::print
