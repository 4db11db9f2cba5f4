#pragma once

#include "print/data.h"

namespace merkana::print {

/// Invented letters with long Czech texts, under every name that the reports of the post use. Letter N has the
/// reference number "DK-N/2026", and the first half of them are received.
ReportData samplePost(int letters);

} // namespace merkana::print
