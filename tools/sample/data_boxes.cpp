#include "sample/sample.h"

namespace merkana::sample {

void addDataBoxes(Sample&) {}

} // namespace merkana::sample
