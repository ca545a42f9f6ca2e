// How the live writers reach the windows they feed: through the registries, asking
// whether a kind's window is open without loading it (reaching a closed slot would load
// a new window). A writer never opens a window.
#pragma once

#include "platform/chartdata.h"
#include "platform/flexgrid.h"

namespace kova::presentation {

// The main chart of the kind's chart window when that window is open, else null.
platform::ChartData* openMainChart(int chartKind);
// The grid of the kind's table window when that window is open, else null.
platform::FlexGrid* openTable(int tableKind);

} // namespace kova::presentation
