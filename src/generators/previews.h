// The live previews of the generator dialogs in the section figure. Both write only the
// first six columns of the figure's main chart (1/2 the outline of the whole section or
// of the point arrangement, 3/4 the hollow's outline, 5/6 the points), each value divided
// by its column's divisor label, and never lower the row count. Then the axis margins
// are renewed and the companion chart takes the main chart's depth scale. The section's
// own objects (columns 7 on) are never touched.
//
// Failures are ignored as a preview should: a value that is not finite (a division by a
// count of 1) or a column without a usable divisor leaves its cell empty.
#pragma once

#include "generators/point_generator.h"
#include "generators/solid_generator.h"
#include "platform/chartdata.h"

#include <cstdint>

namespace kova::generators {

// The number of leading columns the previews own.
inline constexpr int kPreviewColumns = 6;

// The Solid generator's preview: the whole outline (5 rows for the trapezoid, 61 for the
// ellipse, 13 for the I-shape) and, for a trapezoid or an ellipse, the hollow's (5 or 61
// rows; none for hollow shape "none" or -1); columns 5/6 empty. A whole shape outside
// 0..2, or a hollow shape above 2 beside a trapezoid or an ellipse, draws what it can and
// then raises the internal error 51 without the axis steps.
void fncAddRectDrawFigure(platform::ChartData& main, platform::ChartData& companion,
                          const SolidInput& in);

// The point generator's preview for the kind (2..5): the marker of the point series in
// the kind's style record (7 + kind - 2) with the size given, the arrangement's outline
// in columns 1/2 (5 rows for the trapezoid, 61 for the ellipse, 2 for the line), columns
// 3/4 empty, the points in columns 5/6. Another kind leaves the marker as it was; a shape
// outside 0..2, or a Set Top other than 0 or 1, draws no outline or points respectively.
void fncAddPointDrawFigure(platform::ChartData& main, platform::ChartData& companion,
                           const PointInput& in, int kind, int16_t markerSize);

// Takes a preview out of the figure again: columns 1-6 emptied (rows kept), then the
// same axis steps, so the axes fit the section's own objects once more.
void fncClearGeneratorPreview(platform::ChartData& main, platform::ChartData& companion);

} // namespace kova::generators
