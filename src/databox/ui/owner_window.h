/*
 * Declares the registration of the owner window with the start form.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::databox {

void addOwnerWindow(StartForm& forms);

} // namespace merkana::databox
