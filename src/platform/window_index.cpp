#include "platform/window_index.h"

namespace kova::platform {

int16_t gIdx = 0;

} // namespace kova::platform
