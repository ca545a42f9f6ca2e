#include "charts/convergence_output.h"

#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "charts/extend_axis.h"
#include "solver/section_kernel.h"

namespace kova::charts {

using platform::ChartData;
using solver::fastSolverPath;
using solver::kScanPoints;
using solver::ScanResult;

namespace {

// Row 1 of columns 3/4 marks where the caller's iteration stands: (0, x).
void prepare(ChartData& chart, double x) {
    chart.setRowCount(kScanPoints);
    chart.setScaledValue(1, 3, 0);
    chart.setScaledValue(1, 4, x);
}

void fill(ChartData& chart, const std::array<double, kScanPoints>& values,
          const std::array<double, kScanPoints>& depths) {
    if (!fastSolverPath()) {
        for (int i = 0; i < kScanPoints; ++i) {
            chart.setScaledValue(i + 1, 1, values[i]);
            chart.setScaledValue(i + 1, 2, depths[i]);
        }
        return;
    }
    // Each column written as one run: the same cells as the writes row by row above.
    chart.setScaledValues(1, 1, values);
    chart.setScaledValues(1, 2, depths);
}

} // namespace

void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum) {
    // A window the user closed during the run stays closed.
    charts::ChartWindow* window = charts::gChartForms.loaded(charts::kChartKindConvergenceFunc);
    if (!window) return;
    ChartData& main = window->MSChart1;
    ChartData& companion = window->MSChart2;
    const bool mainRedraw = main.redraw();
    main.setRedraw(false);
    prepare(main, x);
    const bool companionRedraw = companion.redraw();
    companion.setRedraw(false);
    prepare(companion, x);

    fill(main, scan.N, scan.X);
    main.setRedraw(mainRedraw);
    charts::fncChartExtendAxis(main, true, true, true, true);

    fill(companion, scan.M, scan.X);
    if (withMinimum) {
        // The minimum point, scaled like the function (columns 1 and 2).
        companion.setValue(1, 5, scan.minimum / companion.divisor(1));
        companion.setValue(1, 6, scan.minimumDepth / companion.divisor(2));
    }
    companion.setRedraw(companionRedraw);
    charts::fncChartExtendAxis(companion, true, true, true, true);
}

} // namespace kova::charts
