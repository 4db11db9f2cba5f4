#pragma once

#include "forms/desk.h"

namespace merkana::picklists {

/// The small dialogs that stand before a post report, a payment order or a corrected tax return.
void addReportDialogs(StartForm& forms);

} // namespace merkana::picklists
