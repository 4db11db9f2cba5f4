/*
 * Declares the registration of the window that informs a client by mail.
 */
#pragma once

#include "forms/desk.h"

namespace merkana::messaging {

void addClientInformation(StartForm& forms);

} // namespace merkana::messaging
