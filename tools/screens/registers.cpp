#include "screens/camera.h"

namespace merkana::screens {

void shootRegisters(Camera&) {}

} // namespace merkana::screens
