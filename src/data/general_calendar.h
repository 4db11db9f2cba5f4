#pragma once

#include "store/row.h"

namespace merkana {

/// The general rows of bb_dkal for whole years, after the law of 2026, in the order of their dates and without ids.
Rows generalCalendar(int firstYear, int lastYear);

} // namespace merkana
