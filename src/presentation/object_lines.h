// The lines of the point objects in a chart laid out with the 22 object columns (the
// distributions over the depth and the section figure's companion): every Bar, tendon
// and External axial force becomes a horizontal segment from the zero of the X axis to
// its point, every External moment such a segment followed by a short upright tick whose
// direction gives the moment's sign.
#pragma once

#include "platform/chartdata.h"

namespace kova::presentation {

// Writes the line pairs 13-22 from the point pairs 3-12, one object per row of its point
// pair (row i + 1 for object i of gBar, gPreTendon, gPosTendon, gExternal, with their
// counts): pairs 13-20 take rows 3i + 1 to 3i + 3 with (0, Y), (X, Y) and a break; pair
// 21-22 takes rows 4i + 1 to 4i + 4 with (0, Y), (X, Y), (X, Y + tick) and a break, the
// tick being Sgn(Bending Moment) x 0.1 x (Bottom - Top) of gBeam element 0 added to the
// stored Y. The values copied are stored ones (already divided). Bar and tendon lines
// are always drawn (an empty source reads as 0); an External's line is empty where its
// source cell is empty, and everywhere when `hideExternals` is set. The Solid pair is
// not touched. The redraw switch is off meanwhile and restored after.
void fncSolverChartObjectLines(platform::ChartData& chart, bool hideExternals);

} // namespace kova::presentation
