#include "sample/sample.h"

namespace merkana::sample {

void addRegisters(Sample&) {}

} // namespace merkana::sample
