#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<> texty{"texty"};           ///< text templates
inline constexpr Form<> hodesp{"hodesp"};         ///< a message to many clients
inline constexpr Form<> poem_set{"poem_set"};     ///< the register of sent messages
inline constexpr Form<Rows> echo_all{"echo_all"}; ///< shows these rows of bb_odes

} // namespace merkana::form
