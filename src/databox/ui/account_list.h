#pragma once

#include "databox/accounts.h"
#include "forms/window.h"

namespace merkana::databox {

/// The list of an owner's accounts (Li_das) with "Karta DS", "Nová DS" and "Smazat DS", as a piece of a layout.
/// Accounts are stored at once, whatever becomes of the window's own record.
Item accountList(Window& window, const AccountOwner& owner, Condition mayDelete);

} // namespace merkana::databox
