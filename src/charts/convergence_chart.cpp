/*
 * Lays out the two charts of the convergence window. One shared routine empties a chart and sets
 * six columns as three X/Y pairs, with their names in label row 1 and their divisors in label row
 * 2. It takes the series looks from style records 0, 16 and 17 and sets the axis titles. The two
 * entry points differ only in the X divisor and the X title.
 */
#include "charts/convergence_chart.h"

#include "util/numtext.h"

namespace kova::charts {

using platform::ChartAxis;
using platform::ChartData;

namespace {

// Style records of the three series.
constexpr int kStyleCurve = 0;
constexpr int kStyleDepth = 16;
constexpr int kStyleMinimum = 17;

void layoutConvergence(ChartData& chart, const ChartStyleTable& styles, double xDivisor,
                       const QString& xTitle) {
    const ChartData::RedrawSuspension quiet(chart);
    chart.clear();
    chart.setColumnLabelCount(2);
    chart.setRowCount(1);
    chart.setColumnCount(6);

    chart.setColumnLabel(1, 1, kLabelConvergenceFunc);
    chart.setColumnLabel(3, 1, kLabelNeutralAxisDepth);
    chart.setColumnLabel(5, 1, kLabelMinimumMoment);
    // Each pair's Y column takes its X column's name, so columns 2, 4 and 6 repeat the names of 1,
    // 3 and 5.
    for (int col = 2; col <= 6; col += 2)
        chart.setColumnLabel(col, 1, chart.columnLabel(col - 1, 1));

    chart.setColumnLabel(1, 2, util::formatGeneral(xDivisor));
    chart.setColumnLabel(2, 2, util::formatGeneral(-1));
    // Odd columns copy column 1's divisor and even ones column 2's. For example, column 4 gets -1
    // and column 5 gets the X divisor.
    for (int col = 3; col <= 6; ++col)
        chart.setColumnLabel(col, 2, chart.columnLabel(col % 2 == 1 ? 1 : 2, 2));

    const typChartStyle& curve = styles[kStyleCurve];
    const typChartStyle& depth = styles[kStyleDepth];
    const typChartStyle& minimum = styles[kStyleMinimum];
    // The residual curve is drawn as a line, and the two single points as markers.
    chart.setSeriesLine(kSeriesConvergenceFunc, curve.Style, curve.Size, curve.Color);
    chart.setSeriesMarker(kSeriesNeutralAxisDepth, depth.Style, depth.Size, depth.Color);
    chart.setSeriesMarker(kSeriesMinimumMoment, minimum.Style, minimum.Size, minimum.Color);

    chart.setAxisTitle(ChartAxis::X, xTitle);
    chart.setAxisTitle(ChartAxis::Y, QStringLiteral("Depth"));
}

} // namespace

void layoutConvergenceMain(ChartData& chart, const ChartStyleTable& styles) {
    // Axial residuals in kN.
    layoutConvergence(chart, styles, 1000, QStringLiteral("N(+) - N(-) (Kilo)"));
}

void layoutConvergenceCompanion(ChartData& chart, const ChartStyleTable& styles) {
    // Moment residuals in kN m (N mm / 1e6).
    layoutConvergence(chart, styles, 1000000, QStringLiteral("M(+) - M(-) (Mega)"));
}

} // namespace kova::charts
