#include "charts/extend_axis.h"

#include "charts/chart_helpers.h"
#include "util/math.h"

#include <limits>
#include <optional>

namespace kova::charts {

using platform::AxisRange;
using platform::ChartAxis;
using platform::ChartCells;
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

// lo and hi widened by a column's stored values as fncMathMin / fncMathMax taking them one
// after another would: NaN passes unnoticed, a NaN bound stays, and of equal values the
// later one is the bound. Four chains run side by side over each block of cells; they reach
// the same bound, whose bits can differ only for a bound of zero: that is the last zero
// taken (-0 or +0).
void widen(const ChartCells& cells, double& lo, double& hi) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    double l[4] = {lo, lo, lo, lo};
    double h[4] = {hi, hi, hi, hi};
    cells.forEachBlock([&](size_t, const ChartCells::Block& b) {
        const auto take = [&](size_t r, double& lk, double& hk) {
            const double v = b.holds(r) ? b.values[r] : kNaN; // an empty cell changes nothing
            lk = util::fncMathMin(v, lk);
            hk = util::fncMathMax(v, hk);
        };
        const size_t n = b.capacity;
        size_t r = 0;
        for (; r + 4 <= n; r += 4)
            for (size_t k = 0; k < 4; ++k)
                take(r + k, l[k], h[k]);
        for (; r < n; ++r)
            take(r, l[0], h[0]);
    });
    double newLo = l[0], newHi = h[0];
    for (size_t k = 1; k < 4; ++k) {
        newLo = util::fncMathMin(l[k], newLo);
        newHi = util::fncMathMax(h[k], newHi);
    }
    if (newLo == 0 || newHi == 0) {
        // When no value is zero the bound is the one before.
        std::optional<double> lastZero;
        cells.forEachValue([&](size_t, double v) {
            if (v == 0) lastZero = v;
        });
        if (newLo == 0) newLo = lastZero.value_or(lo);
        if (newHi == 0) newHi = lastZero.value_or(hi);
    }
    lo = newLo;
    hi = newHi;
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
        widen(chart.cells(col), lo, hi);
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
