// The charts that Object > Chart rebuilds from the Solver table: moment-curvature (kind
// 2), load-displacement (kind 3) and the chart of two chosen columns (kind 16). Chart
// row i holds table row FixedRows + i - 1; the chart gets Rows - FixedRows rows, of which
// the last (the table's empty row of the next step) is never written. Every value is a
// table cell read as a number and divided by its chart column's divisor; a point whose
// cell does not read as a number is left empty. Redraw is off while the cells are
// written and restored to what it was, then the negligible values are zeroed.
#pragma once

#include "platform/chartdata.h"
#include "platform/flexgrid.h"

namespace kova::charts {

// The moment-curvature chart: the total, live and dead moments against the total
// curvature in every row; in row 1 of pair 5 the point of the greatest total moment above
// `greatestMoment` (raised as found, replaced only by a strictly greater one); the rows
// marked "Watch" (exactly) in pair 6, "Live" in pair 7. Pair 4 is not written.
void rebuildMomentCurvature(const platform::FlexGrid& table, platform::ChartData& chart,
                            double& greatestMoment);
// The load-displacement chart: live and dead loads against the total displacement, the
// greatest live load above `greatestLiveLoad` in row 1 of pair 5, marks as above. Pairs 1
// and 4 are not written.
void rebuildLoadDisplacement(const platform::FlexGrid& table, platform::ChartData& chart,
                             double& greatestLiveLoad);
// The two-column chart of grid columns x and y: named key(Y) + "-" + key(X) (the keys of
// table row 2) on pair 1, axis titles key(X) and key(Y); every row in pair 1, rows
// marked "Watch" also in pair 2, "Live" in pair 3.
void rebuildTwoColumns(const platform::FlexGrid& table, platform::ChartData& chart, int x,
                       int y);
// "Chart - " + key(Y) + "-" + key(X).
QString twoColumnsCaption(const platform::FlexGrid& table, int x, int y);

// The branch of Object > Chart on a result table: the three charts in turn, each window
// shown and focused and the focus given back to the Solver table. `activeGrid` is the
// active table's grid (the column choice's lists and current column), `table` the Solver
// table's. False when the column choice was cancelled (kinds 2 and 3 rebuilt, kind 16
// untouched).
bool fncChartSolverTable(platform::FlexGrid& activeGrid, const platform::FlexGrid& table);

// The two columns of the chart as grid columns: the positions the dialog returns (0 the
// first data column), clamped to the table's data columns.
int twoColumnsGridColumn(const platform::FlexGrid& table, int position);

} // namespace kova::charts
