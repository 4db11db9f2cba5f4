#include "messaging/ui/windows.h"

namespace merkana::messaging {

void addWindows(StartForm&) {}

} // namespace merkana::messaging
