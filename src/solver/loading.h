// The curvature-controlled loading: from the committed state of the prestressing stages,
// the curvature grows step by step; at every step a Newton iteration finds the
// neutral-axis depth of axial balance, the section moment is split into dead and live
// parts, and the beam, the tables, the text file and the charts receive the step.
#pragma once

#include "model/records.h"

#include <cstdint>
#include <vector>

namespace kova::solver {

// True only when the loading ended because the maximum curvature was reached.
bool fncSolverLoading(double preLoadingCurvature, double depth);

// One evaluation of the section at the trial depth xk and loading curvature phi: sets
// every object's totals and returns C - T; C, T and the total moment through the
// references.
double evaluateLoadingTrial(double xk, double phi, double& C, double& T, double& moment);

// The step output: the Solver table row with its watch and live-load marks (while
// "TableSolver" is on) and the solver text file line (while "FileSolver" is on or in a
// batch). Returns false when the job was ended at one of its pauses.
struct StepOutput {
    bool watchHit = false;
    bool ended = false;
};
StepOutput fncSolverStepOutput(int32_t n, double x, double dm, double C, bool liveLoadStart);

// The watch test of one object at a step, in its direction of travel: a rising strain
// reaches W when previous < W <= current, a falling one when current <= W < previous. A
// strain that stops at W exactly is reported on the step that reached it, and not again
// when it turns back or stays.
bool watchStrainReached(double previous, double current, double watch);

} // namespace kova::solver
