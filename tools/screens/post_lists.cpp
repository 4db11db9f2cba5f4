#include "screens/camera.h"

namespace merkana::screens {

void shootPostLists(Camera&) {}

} // namespace merkana::screens
