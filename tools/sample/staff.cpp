#include "sample/sample.h"

namespace merkana::sample {

void addStaff(Sample&) {}

} // namespace merkana::sample
