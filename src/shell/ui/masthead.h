#pragma once

#include "forms/window.h"

namespace merkana::shell {

/// The logo with the product's name.
Item masthead(Window& window);

} // namespace merkana::shell
