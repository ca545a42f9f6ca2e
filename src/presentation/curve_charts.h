// The moment-curvature and load-displacement charts: after every loading step each open
// chart whose show flag is on takes one more row, with a mark on the largest value so far
// and marks at the steps where a watch strain was crossed and where the live load began.
#pragma once

namespace kova::presentation {

// Writes the step into the chart's last row (the one no step has written yet) and adds
// a row: the curves of mid-span (segment 0) against its curvature (Moment-Curvature) or
// its deflection (Load-Displacement, the loads of the loading-point segment). The
// maximum mark in row 1 moves only on a strictly greater value than the run's maximum so
// far (solver::gSolverRunInfo, reset by the solver at the start of every run).
void fncSolverShowCurveCharts(bool watchCrossed, bool liveStart);

} // namespace kova::presentation
