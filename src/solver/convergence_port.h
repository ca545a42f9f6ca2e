// Where the solver sends each neutral-axis scan for the "Convergence Func" chart. The
// charts install the writer (the chart registry does, as it is made); until then, and
// while no convergence window is open, a scan is shown nowhere.
#pragma once

#include "solver/scan.h"

namespace kova::solver {

// x: the caller's current depth; withMinimum: the loading scan's minimum point is shown too.
using ConvergenceChartWriter = void (*)(const ScanResult& scan, double x, bool withMinimum);

void installConvergenceChartWriter(ConvergenceChartWriter writer); // null: shown nowhere

void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum);

} // namespace kova::solver
