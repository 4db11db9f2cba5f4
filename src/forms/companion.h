#pragma once

#include "forms/window.h"

namespace merkana {

/// A modeless window that belongs to another, such as the filter dialog of a list. It opens at the bottom of the
/// screen, stays above its owner and closes with it.
class Companion : public Window {
public:
    Companion(Window& owner, const QString& caption, const QString& help);

protected:
    void placeOnScreen(const QWidget* beside) override;

    /// Moves the owner up, and if need be makes it lower, so that this window does not cover it.
    void makeRoomInOwner();

private:
    Window& owner_;
};

/// Opens a companion, or closes it when it is open.
template <class Request>
void toggleCompanion(Window& owner, Form<Request> form, const std::type_identity_t<Request>& request) {
    if (Window* open = owner.desk.o_startform.find(form.name))
        open->dismiss();
    else
        owner.open(form, request);
}

} // namespace merkana
