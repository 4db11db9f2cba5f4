#pragma once

#include "forms/form.h"

namespace merkana::form {

inline constexpr Form<> popi_set{"popi_set"};    ///< received post
inline constexpr Form<> povy_set{"povy_set"};    ///< sent post
inline constexpr CardForm popi_kar{"popi_kar"};  ///< a received item
inline constexpr CardForm povy_kar{"povy_kar"};  ///< a sent item
inline constexpr Form<Row> kau_pset{"kau_pset"}; ///< the post of a case

} // namespace merkana::form
