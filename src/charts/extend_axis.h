// The axis-margin series of a chart: after a producer has filled a chart it zeroes the
// values that are negligible against their axis and places two points just beyond the
// data, so that an automatic axis scale reaches past the data on the flagged sides.
#pragma once

#include "platform/chartdata.h"

#include <QString>

namespace kova::charts {

// The series name of the margin pair (both of its columns carry it).
inline const QString kLabelExtendAxis = QStringLiteral("ExtendAxis");

// Creates the margin pair as the chart's last pair on the first call (a marker series,
// black filled circles of size 50; at least 2 rows) and reuses it on later calls. Writes
// row 1 = (low X, high Y) and row 2 = (high X, low Y) of the data, each flagged end moved
// 0.1 % of the data's span outward. Leaves the redraw switch as it found it.
void fncChartExtendAxis(platform::ChartData& chart, bool xLow, bool yHigh, bool xHigh, bool yLow);

} // namespace kova::charts
