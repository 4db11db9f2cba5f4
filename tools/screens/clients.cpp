#include "screens/camera.h"

namespace merkana::screens {

void shootClients(Camera&) {}

} // namespace merkana::screens
