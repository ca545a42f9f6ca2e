/*
 * Defines the chart writer with an empty body, so every scan passed in is discarded.
 */
#include "solver/convergence_output.h"

namespace kova::solver {

void writeConvergenceChart(const ScanResult&, double, bool) {}

} // namespace kova::solver
