#include "clients/ui/windows.h"

namespace merkana::clients {

void addWindows(StartForm&) {}

} // namespace merkana::clients
