#pragma once

#include <QAbstractButton>
#include <QLineEdit>

#include <functional>

namespace merkana {

/// The icon beside a password that shows and hides the keypad of special characters, which are hard to find on a Czech
/// keyboard. The keys `b1` to `b23` appear above the window's buttons.
QAbstractButton* newKeypadButton(QLineEdit& password, std::function<void(QChar)> onKey);

} // namespace merkana
