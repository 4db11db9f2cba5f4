/*
 * Declares the call that adds the search window to a StartForm.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::databox {

void addSearchWindow(StartForm& forms);

} // namespace merkana::databox
