/*
 * Builds a modeless window that is a child of its owner, places it along the bottom of the owner's
 * screen, and can stack the owner directly above it.
 */
#include "forms/companion.h"

#include "forms/placement.h"

#include <QScreen>

namespace merkana {

Companion::Companion(Window& owner, const QString& caption, const QString& help)
    : Window(owner.desk, {.caption = caption, .help = help, .modal = false, .closeBox = false}), owner_(owner) {
    setParent(&owner, windowFlags() | Qt::Dialog);
    onKey(Qt::Key_Escape, [this] { dismiss(); });
    // The owner keeps this callback even after the companion is deleted, hence the QPointer.
    owner.onClosed([self = QPointer(this)] {
        if (self)
            self->dismiss();
    });
    onClosed([&owner] {
        if (!owner.isClosed())
            owner.activateWindow();
    });
}

void Companion::placeOnScreen(const QWidget*) {
    const QRect screen = owner_.screen()->availableGeometry();
    resize(size().boundedTo(screen.size() - QSize(0, titleBarHeight)));
    move(qMax(screen.left(), qMin(owner_.x(), screen.right() - width())), screen.bottom() - height() - titleBarHeight);
}

void Companion::makeRoomInOwner() {
    // Needs y() as already placed: with y 700, screen top 0 and titleBarHeight 30, an owner 800
    // high shrinks to 670.
    const int room = y() - owner_.screen()->availableGeometry().top() - titleBarHeight;
    owner_.resize(owner_.width(), qMin(owner_.height(), room));
    owner_.move(owner_.x(), y() - titleBarHeight - qMin(owner_.height(), room));
}

} // namespace merkana
