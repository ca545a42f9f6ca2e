// Writes one neutral-axis scan into the "Convergence Func" chart (main and companion). The
// chart registry installs it as the solver's convergence chart writer.
#pragma once

#include "solver/scan.h"

namespace kova::charts {

// x: the caller's current depth (row 1 of columns 3/4); withMinimum: the loading scan's
// minimum point goes to the companion's columns 5/6.
void writeConvergenceChart(const solver::ScanResult& scan, double x, bool withMinimum);

} // namespace kova::charts
