#pragma once

#include "store/row.h"

namespace merkana {

/// The rows of bb_texty, without ids. Tax notices are found by id, which is their place here, counted from 1.
Rows textTemplates();

} // namespace merkana
