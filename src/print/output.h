#pragma once

#include "print/page.h"

#include <QStringList>

namespace merkana::print {

/// The file is afterwards whole, or as it was before.
void writePdf(const Report& report, const QString& path);

/// An empty name means the default printer. A printer that is missing or fails is ErrorCode::printer.
void printReport(const Report& report, const QString& printerName = {});

QStringList printerNames();

/// Empty when the system has none.
QString defaultPrinterName();

} // namespace merkana::print
