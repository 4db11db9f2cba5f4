#pragma once

class QWidget;

namespace merkana {

inline constexpr int titleBarHeight = 32; ///< the real one is known only once a window is shown

/// The left edge of a pop-up: just right of the field that opens it, and on a screen of the width `mer_wsir`.
int V_SLOUPEC(int fieldRight, int popUpWidth, int mer_wsir);

/// Its top edge: just below the field, and on a screen of the height `mer_wvys`.
int V_RADEK(int fieldBottom, int popUpHeight, int mer_wvys);

/// Limits the window to the usable screen and puts it beside the field, or in the middle when there is none.
void place(QWidget& window, const QWidget* field);

} // namespace merkana
