#pragma once

#include "forms/window.h"

namespace merkana::databox {

/// Locks a login's name and password against a slip of the hand, and returns the key that unlocks and locks them.
/// Unlocking goes to the password, or to the name while none is stored.
Button& loginKey(Window& window, const QString& name, Input& user, Input& password, Condition hasStoredUser);

} // namespace merkana::databox
