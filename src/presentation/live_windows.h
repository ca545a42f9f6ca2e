// How the live writers reach the windows they feed: through the registries, asking
// whether a kind's window is open without loading it (reaching a closed slot would load
// a new window). A writer never opens a window.
#pragma once

#include "platform/chartdata.h"

namespace kova::presentation {

// The main chart of the kind's chart window when that window is open, else null.
platform::ChartData* openMainChart(int chartKind);

} // namespace kova::presentation
