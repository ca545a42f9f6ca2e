/*
 * Holds the installed presentation port, falling back to the silent do-nothing default when none
 * or null is installed, and pairs its pending show and drop with the convergence chart's.
 */
#include "solver/presentation.h"

#include "solver/convergence_port.h"

namespace kova::solver {

namespace {
PresentationPort silent;
PresentationPort* installed = &silent;
} // namespace

PresentationPort& presentation() {
    return *installed;
}
void installPresentation(PresentationPort* port) {
    installed = port ? port : &silent;
}

void fncSolverShowPending() {
    presentation().showPending();
    showPendingConvergenceChart();
}

void fncSolverDropPending() {
    presentation().dropPending();
    dropPendingConvergenceChart();
}

} // namespace kova::solver
