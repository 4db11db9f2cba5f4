#include "picklists/ui/windows.h"

namespace merkana::picklists {

void addWindows(StartForm&) {}

} // namespace merkana::picklists
