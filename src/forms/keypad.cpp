/*
 * Builds a strip of buttons for special characters and the icon that puts it into the password's
 * window and takes it out again. A key hands its character to the caller's onKey and then gives
 * the password the focus.
 */
#include "forms/keypad.h"

#include "forms/window.h"

#include <QtWidgets>

namespace merkana {

namespace {

constexpr QStringView spekla_d = u"!#$%&()*+,-.:=?@[]_{|}~";
constexpr int keysInRow = 12;

QWidget* newKeypad(QLineEdit& password, const std::function<void(QChar)>& onKey) {
    auto* keypad = new QWidget;
    auto* grid = new QGridLayout(keypad);
    grid->setContentsMargins({});
    grid->setSpacing(3);
    grid->setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < spekla_d.size(); ++i) {
        // A single ampersand in a button's text would mark a shortcut; the character passed to
        // onKey stays single.
        auto* key = new QPushButton(QString(spekla_d[i]).replace('&', "&&"));
        key->setObjectName(QString("b%1").arg(i + 1));
        key->setProperty("role", "key");
        key->setFocusPolicy(Qt::NoFocus);
        QObject::connect(key, &QPushButton::clicked, &password, [&password, onKey, i] {
            if (!password.isEnabled() || !password.isVisible())
                return;
            onKey(spekla_d[i]);
            password.setFocus();
            password.end(false);
        });
        // With 12 keys in a row, i = 12 starts the second row.
        grid->addWidget(key, i / keysInRow, i % keysInRow);
    }
    return keypad;
}

} // namespace

QAbstractButton* newKeypadButton(QLineEdit& password, std::function<void(QChar)> onKey) {
    QAbstractButton* button = newIconButton("keypad", "Speciální znaky");
    button->setObjectName("Spekla");
    // The pointer lives on inside the lambda between clicks and turns null once the keypad is
    // destroyed.
    auto toggle = [&password, onKey = std::move(onKey), keypad = QPointer<QWidget>()]() mutable {
        auto* window = static_cast<Window*>(password.window());
        if (keypad)
            window->removeStrip(keypad);
        else
            window->addStrip(keypad = newKeypad(password, onKey));
    };
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(toggle));
    return button;
}

} // namespace merkana
