#pragma once

#include "forms/card.h"
#include "forms/list.h"

// The controls that several registers have.

namespace merkana::registers {

/// "Lidé": the contact people of the list's current subject.
Button& contactsButton(List& list, const QString& kind);

/// "Web": opens the address that the window's current record holds in the field.
Button& webButton(Window& window, const TextField& url);

/// "Správce". A record without a manager becomes the user's. He can hand over only his own, and a new one only with the
/// right to add records for everyone.
Input& managerField(Card& card, const TextField& manager, Area area);

} // namespace merkana::registers
