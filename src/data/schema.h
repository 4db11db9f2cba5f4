#pragma once

#include "store/schema.h"

namespace merkana {

/// Every table of an office's database.
extern const Schema schema;

/// The version of the data that these tables hold.
inline constexpr char dataVersion[] = "2025.00";

} // namespace merkana
