#include "screens/camera.h"

namespace merkana::screens {

void shootShell(Camera&) {}

} // namespace merkana::screens
