#include "registers/ui/windows.h"

namespace merkana::registers {

void addWindows(StartForm&) {}

} // namespace merkana::registers
