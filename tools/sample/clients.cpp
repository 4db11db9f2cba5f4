#include "sample/sample.h"

namespace merkana::sample {

void addClients(Sample&) {}

} // namespace merkana::sample
