// The beam calculation of a loading step: from the step's moment-curvature relation and
// its split into dead and live moments, the moment, curvature, load and deflection of
// every half-span segment of the simply supported beam, and the rotations at the support.
#pragma once

#include "model/records.h"
#include "solver/step_index.h"

#include <cstdint>
#include <vector>

namespace kova::solver {

// The curvature at moment m read off the moment-curvature relation of the steps 0..n
// (the Total slots of the step tables M and K), starting the search at the cursor and
// moving it to the pair found.
double fncSolverInterpolateCurvature(int32_t& cursor, double m,
                                     const std::vector<model::typStep>& M,
                                     const std::vector<model::typStep>& K, int32_t n);

// The same look-up through an index of the step moments M(0..n).Total: the same pair,
// result and cursor, in logarithmic time where the walk would cross many steps.
double interpolateCurvatureIndexed(int32_t& cursor, double m, const std::vector<model::typStep>& M,
                                   const std::vector<model::typStep>& K, int32_t n,
                                   const StepMomentIndex& index);

// Fills the segments of gBeam[0] and its Rotation for step n.
// The loading passes its index of the step moments, which grows with the steps; without
// one a fresh index is built.
void fncSolverBeamStep(const std::vector<model::typStep>& M, const std::vector<model::typStep>& K,
                       int32_t n, StepMomentIndex* index = nullptr);

// The displacements of the PreLoading, PreLoadingDead and Total slots by the moment-area
// method, the deflection of each segment centre below the line of the supports:
//   D_i = (L/2 - s_i) * rotation - sum_{j>i} (s_j - s_i) * w_j * kappa_j,
// accumulated from the support towards mid-span in O(N).
void beamDisplacements(std::vector<model::typFiber>& fiber, int32_t count, double halfSpan,
                       const model::typStep& rotation);

} // namespace kova::solver
