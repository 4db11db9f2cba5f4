/*
 * Binds a key to the button's own press; the button must live as long as that binding.
 */
#include "forms/shortcut.h"

#include "forms/window.h"

namespace merkana {

Button& withKey(Window& window, QKeyCombination key, Button& button) {
    window.onKey(key, [&button] { button.press(); });
    return button.tip(button.widget()->toolTip() + " (" + QKeySequence(key).toString() + ')');
}

} // namespace merkana
