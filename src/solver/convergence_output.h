// Writes one neutral-axis scan into the "Convergence Func" chart (main and companion).
// The chart shows the last scan only: it is written at the screen's next frame (at once
// without a screen), when the run pauses and when it ends.
#pragma once

#include "solver/scan.h"

namespace kova::solver {

// x: the caller's current depth (row 1 of columns 3/4); withMinimum: the loading scan's
// minimum point goes to the companion's columns 5/6.
void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum);
// The scan waiting for the frame written now; or forgotten (a new run).
void showPendingConvergenceChart();
void dropPendingConvergenceChart();

} // namespace kova::solver
