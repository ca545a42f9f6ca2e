#include "charts/extend_axis.h"

#include "charts/chart_helpers.h"
#include "util/math.h"

namespace kova::charts {

using platform::AxisRange;
using platform::ChartAxis;
using platform::ChartData;

namespace {

constexpr double kMargin = 0.001; // of the data's span, on a flagged side
constexpr int kMarkerSize = 50;
constexpr int32_t kBlack = 0;

// The data extent of the chart's pairs before the margin pair.
struct Extent {
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
};

bool hasMarginPair(const ChartData& chart) {
    const int c = chart.columnCount();
    if (c < 2) return false;
    const QString name = chart.columnLabel(c - 1, 1);
    return name == kLabelExtendAxis && chart.columnLabel(c, 1) == name;
}

void appendMarginPair(ChartData& chart) {
    const int c = chart.columnCount();
    chart.setRowCount(std::max(chart.rowCount(), 2));
    chart.setColumnCount(c + 2);
    chart.setColumnLabel(c + 1, 1, kLabelExtendAxis);
    chart.setColumnLabel(c + 2, 1, chart.columnLabel(c + 1, 1));
    chart.setSeriesMarker(c + 1, MarkerFilledCircle, kMarkerSize, kBlack);
}

// The extent of the data pairs, visiting rows outermost and X before Y. The extent is
// seeded from the values read up to the first point that has a Y value (each sets both
// ends of its axis), then widened by every value. So an axis without values stays at
// 0..0, and when that first point has no X value and none came before, X starts from 0.
Extent dataExtent(const ChartData& chart, int pairs) {
    Extent e;
    const int rows = chart.rowCount();
    bool seeded = false;
    for (int row = 1; row <= rows && !seeded; ++row)
        for (int p = 1; p <= pairs && !seeded; ++p) {
            if (const auto x = chart.value(row, 2 * p - 1)) e.xlo = e.xhi = *x;
            if (const auto y = chart.value(row, 2 * p)) {
                e.ylo = e.yhi = *y;
                seeded = true;
            }
        }
    // The widening does not depend on the order: column by column over the stored cells.
    for (int col = 1; col <= 2 * pairs; ++col) {
        double& lo = col % 2 ? e.xlo : e.ylo;
        double& hi = col % 2 ? e.xhi : e.yhi;
        const std::span<const double> values = chart.columnValues(col);
        const std::span<const uint8_t> empty = chart.columnEmpty(col);
        for (size_t r = 0; r < values.size(); ++r) {
            if (empty[r]) continue;
            lo = util::fncMathMin(values[r], lo);
            hi = util::fncMathMax(values[r], hi);
        }
    }
    return e;
}

} // namespace

void fncChartExtendAxis(ChartData& chart, bool xLow, bool yHigh, bool xHigh, bool yLow) {
    const ChartData::RedrawSuspension quiet(chart);
    // The zeroing threshold follows the axes as they stand, margin points included.
    const double spanX = chart.axisRange(ChartAxis::X).span();
    const double spanY = chart.axisRange(ChartAxis::Y).span();

    if (!hasMarginPair(chart)) appendMarginPair(chart);
    const int pairs = (chart.columnCount() - 2) / 2;

    zeroNegligibleValues(chart, pairs, spanX, spanY);
    const Extent e = dataExtent(chart, pairs);

    const double dx = e.xhi - e.xlo;
    const double dy = e.yhi - e.ylo;
    const auto m = [](bool flagged) { return flagged ? kMargin : 0.0; };
    const int cx = chart.columnCount() - 1;
    const int cy = chart.columnCount();
    chart.setValue(1, cx, e.xlo - m(xLow) * dx);
    chart.setValue(1, cy, e.yhi + m(yHigh) * dy);
    chart.setValue(2, cx, e.xhi + m(xHigh) * dx);
    chart.setValue(2, cy, e.ylo - m(yLow) * dy);
}

} // namespace kova::charts
