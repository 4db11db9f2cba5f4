#include "databox/ui/windows.h"

namespace merkana::databox {

void addWindows(StartForm&) {}

} // namespace merkana::databox
