#pragma once

#include "clients/working_copy.h"
#include "forms/desk.h"

namespace merkana::clients {

/// Edits the calendar of a business year (hospodářský rok), and hands back the rows of the copy with the edits.
inline constexpr Form<WorkingCopy, std::optional<RowSet>> hr_kal{"hr_kal"};

void addCalendarEditor(StartForm& forms);

} // namespace merkana::clients
