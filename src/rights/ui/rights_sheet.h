#pragma once

#include "forms/window.h"

namespace merkana::rights {

/// All rights of a role as boxes and options, for the role card and for the profile. Rights whose bindings cannot be
/// set are only shown, in the profile's wording.
Item rightsSheet(Window& window, const std::function<Binding(const AnyField&)>& bind);

} // namespace merkana::rights
