#include "screens/camera.h"

namespace merkana::screens {

void shootRights(Camera&) {}

} // namespace merkana::screens
