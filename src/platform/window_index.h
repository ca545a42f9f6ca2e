// The hand-over index of the window registries (tables, charts, generators): an opener
// sets it to the kind of the window it is about to reach, and a window that loads copies
// it into its tag before anything else.
#pragma once

#include <cstdint>

namespace kova::platform {

extern int16_t gIdx;

} // namespace kova::platform
