#pragma once

#include "base/program_folder.h"
#include "print/data.h"
#include "print/page.h"

namespace merkana::print {

/// Lays the data out by the definition rep/NAME.json, once for the preview, a printer and a PDF. A missing or broken
/// definition, or one that names a value which the data lack, is ErrorCode::badReport.
Report layOutReport(const ProgramFolder& folder, const QString& name, const ReportData& data);

} // namespace merkana::print
