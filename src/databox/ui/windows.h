/*
 * Declares the single call that adds the databox windows to a StartForm.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::databox {

void addWindows(StartForm& forms);

} // namespace merkana::databox
