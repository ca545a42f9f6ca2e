// The charts of the "Chart - Convergence Func" window (chart kind 14): the main chart
// shows the axial residual N(+) - N(-) over the trial neutral-axis depths, the companion
// chart the moment residual M(+) - M(-). The window lays both out when it loads; the
// solver's neutral-axis scans then fill them.
#pragma once

#include "charts/chart_style.h"
#include "platform/chartdata.h"

#include <QString>

namespace kova::charts {

inline constexpr int kChartKindConvergenceFunc = 14;

// The three series of both charts, by their X column. Each chart has six columns; the
// X columns scale by the chart's divisor (1000 main, 1000000 companion), the Y columns
// by -1 so that greater depths plot lower.
inline constexpr int kSeriesConvergenceFunc = 1;  // the residual at every trial depth
inline constexpr int kSeriesNeutralAxisDepth = 3; // row 1: (0, the caller's depth)
inline constexpr int kSeriesMinimumMoment = 5;    // companion row 1: the least residual
inline const QString kLabelConvergenceFunc = QStringLiteral("Convergence Func");
inline const QString kLabelNeutralAxisDepth = QStringLiteral("Neutral Axis Depth Calc");
inline const QString kLabelMinimumMoment = QStringLiteral("Minimum M(+) - M(-)");

// Lays out an emptied chart: 1 row, 6 columns with their names and divisors, the series
// looks from records 0, 16 and 17 of the style table, and the axis titles.
void layoutConvergenceMain(platform::ChartData& chart, const ChartStyleTable& styles);
void layoutConvergenceCompanion(platform::ChartData& chart, const ChartStyleTable& styles);

} // namespace kova::charts
