/*
 * Declares the registration of the recipients window with the start form.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::databox {

void addRecipientsWindow(StartForm& forms);

} // namespace merkana::databox
