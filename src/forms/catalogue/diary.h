#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<QDate> diar{"diar"};    ///< the personal diary
inline constexpr Form<> plan_set{"plan_set"}; ///< the office's plan

} // namespace merkana::form
