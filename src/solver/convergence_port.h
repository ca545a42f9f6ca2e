// Where the solver sends each neutral-axis scan for the "Convergence Func" chart. The
// charts install the writer (the chart registry does, as it is made); until then, and
// while no convergence window is open, a scan is shown nowhere. The chart shows the last
// scan only, and a scan runs at every loading step: the scan is kept and handed to the
// writer at the screen's next frame (at once without a screen), when the run pauses and
// when it ends.
#pragma once

#include "solver/scan.h"

namespace kova::solver {

// x: the caller's current depth; withMinimum: the loading scan's minimum point is shown too.
using ConvergenceChartWriter = void (*)(const ScanResult& scan, double x, bool withMinimum);

void installConvergenceChartWriter(ConvergenceChartWriter writer); // null: shown nowhere

void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum);
// The scan waiting for the frame written now; or forgotten (a new run).
void showPendingConvergenceChart();
void dropPendingConvergenceChart();

} // namespace kova::solver
