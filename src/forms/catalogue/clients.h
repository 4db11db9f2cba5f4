#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<> fyz_set{"fyz_set"}; ///< clients
inline constexpr PickForm fyz_vs{"fyz_vs"}; ///< picks a client; a text that begins with "-" is a tax id

} // namespace merkana::form
