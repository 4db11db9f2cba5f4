#pragma once

namespace merkana {

/// To be called before the QApplication is made: windows are drawn off screen, on a screen of 1366 × 768.
void prepareOffscreen();

} // namespace merkana
