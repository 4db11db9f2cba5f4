#pragma once

#include "forms/desk.h"

namespace merkana::clients {

/// The cards of a person and of a company, and their pick-list of legal forms.
void addClientCards(StartForm& forms);

} // namespace merkana::clients
