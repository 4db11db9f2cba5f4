#include "rights/ui/windows.h"

namespace merkana::rights {

void addWindows(StartForm&) {}

} // namespace merkana::rights
