#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<> datel{"datel"}; ///< the filing room

} // namespace merkana::form
