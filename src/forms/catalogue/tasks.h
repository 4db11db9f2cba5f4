#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<> dip_set{"dip_set"};    ///< tasks
inline constexpr Form<Row> dip_sou{"dip_sou"}; ///< the tasks attached to a record

} // namespace merkana::form
