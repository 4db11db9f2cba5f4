#include "post/ui/windows.h"

namespace merkana::post {

void addWindows(StartForm&) {}

} // namespace merkana::post
