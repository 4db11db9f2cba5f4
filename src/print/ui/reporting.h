#pragma once

#include "forms/layout.h"
#include "print/data.h"

// How a window prints.

namespace merkana::print {

enum class Destination { preview, printer };

/// Lays the data out by rep/NAME.json, under the office's name and today's date. Then it shows the preview until the
/// user closes it, or prints on the printer chosen last.
void outputReport(Window& window, const QString& name, ReportData data, Destination destination = Destination::preview);

/// "Tiskárna": the printer chosen last at this station, with the button that chooses another.
Item printerChoice(Window& window);

} // namespace merkana::print
