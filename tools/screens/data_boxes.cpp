#include "screens/camera.h"

namespace merkana::screens {

void shootDataBoxes(Camera&) {}

} // namespace merkana::screens
