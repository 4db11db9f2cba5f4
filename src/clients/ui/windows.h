/*
 * Declares the call that registers the client windows with a start form.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::clients {

void addWindows(StartForm& forms);

} // namespace merkana::clients
