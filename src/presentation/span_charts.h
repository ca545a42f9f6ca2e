// The four charts along the half span (Moment, Curvature, Load, Displacement): after
// every loading step each open chart whose show flag is on is rewritten from the beam's
// half-span segments, one row per segment, X the segment's position.
#pragma once

#include "presentation/live_state.h"

namespace kova::presentation {

// Rows 1..N (N the segments the geometry made) of the written pairs of each chart; the
// marks in columns 9-12 and the pairs a chart does not show stay as they are. Then the
// axes get their margins (none below position 0).
void fncSolverShowSpanCharts();
// The same from a state taken earlier.
void writeSpanCharts(const SegmentsState& state);
// Whether a call above writes any chart (a flag on and its window open).
bool spanChartsShown();

} // namespace kova::presentation
