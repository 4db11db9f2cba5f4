#include "sample/sample.h"

namespace merkana::sample {

void addPost(Sample&) {}

} // namespace merkana::sample
