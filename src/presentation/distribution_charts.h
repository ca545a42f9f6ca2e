// The six distributions over the depth (Total and Loading Stress, Strain and Force):
// after every stage iteration and loading step each open chart whose show flag is on is
// rewritten from the objects' current state. Solids make one polyline through their
// centres; bars, tendons and (in the force charts) external forces are markers at their
// depth with a line from the axis, an external moment also a tick showing its sign.
#pragma once

#include "presentation/live_state.h"

namespace kova::presentation {

// Rewrites the point pairs 1-12 (object i of a kind in row i + 1; the force charts' moment
// ticks in rows n + 1 to 2n), then the line pairs 13-22 (fncSolverChartObjectLines) and
// the axis margins. Row count and labels stay as the window laid them out.
void fncSolverShowDistributionCharts();
// The same from a state taken earlier.
void writeDistributionCharts(const ObjectsState& state);

} // namespace kova::presentation
