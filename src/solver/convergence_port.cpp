#include "solver/convergence_port.h"

namespace kova::solver {

namespace {

ConvergenceChartWriter gWriter = nullptr;

} // namespace

void installConvergenceChartWriter(ConvergenceChartWriter writer) {
    gWriter = writer;
}

void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum) {
    if (gWriter) gWriter(scan, x, withMinimum);
}

} // namespace kova::solver
