#pragma once

#include <QString>

namespace merkana {

class Window;

/// Opens a document with its program, or tells the user why that cannot be done.
void otevri_soubor(Window& window, const QString& path);

} // namespace merkana
