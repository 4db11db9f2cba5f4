#pragma once

#include "forms/control.h"

namespace merkana {

/// Lets a key press a button that has no access key, such as an icon, and names that key in the button's tip.
Button& withKey(Window& window, QKeyCombination key, Button& button);

} // namespace merkana
