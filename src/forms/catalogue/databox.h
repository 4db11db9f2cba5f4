#pragma once

#include "forms/form.h"

namespace merkana::form {

/// The card of a data-box account. A new row needs only its id and its owner (bds_ali, bds_id_ali).
inline constexpr CardForm das_kar{"das_kar"};

} // namespace merkana::form
