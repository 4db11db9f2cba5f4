#include "screens/camera.h"

namespace merkana::screens {

void shootPostCards(Camera&) {}

} // namespace merkana::screens
