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

// The beam step of the fast path: the same values as fncSolverBeamStep, bit for bit, kept
// per segment in flat arrays. Each step writes gBeam[0].Rotation and the records the step
// output reads (mid-span and the loading point); the other segments' records are written
// by store() or when the object goes, as fncSolverBeamStep would have left them. The
// segments (widths, positions, look-up cursors) are taken from gBeam[0] when it is made;
// it serves one loading, n = 0, 1, 2, ...
class BeamSegments {
public:
    BeamSegments();
    ~BeamSegments();
    BeamSegments(const BeamSegments&) = delete;
    BeamSegments& operator=(const BeamSegments&) = delete;

    void step(const std::vector<model::typStep>& M, const std::vector<model::typStep>& K,
              int32_t n, StepMomentIndex& index);
    void store();

private:
    void writeRecord(int32_t i, double d0, double d1, double d2);

    int32_t count_ = 0;
    int32_t lastStep_ = -1;
    bool stored_ = true;
    model::typStep Mn_;
    double kPreLoading_ = 0;
    // Per curvature slot (pre-loading, pre-loading + dead, total): the rotation and the
    // moment-area sums at mid-span and at the loading point.
    double rotation_[3] = {0, 0, 0};
    double sumMid_[3] = {0, 0, 0}, sumLoad_[3] = {0, 0, 0};
    std::vector<double> position_, width_;
    std::vector<double> shape_;   // of the dead-load moment, 1 - 4 (s/L)^2
    std::vector<double> arm_;     // L/2 - s
    std::vector<uint64_t> flexural_; // between the loading points: all bits set, else 0
    int32_t flexuralPrefix_ = 0;     // segments 0 .. this - 1 all between the loading points
    std::vector<int32_t> cursorDead_, cursorTotal_;
    std::vector<double> deadMoment_, totalMoment_; // of the step
    std::vector<double> curvatureDead_, curvatureTotal_;
    // The dead-load moment of the last look-up, and whether its pair was found forward.
    std::vector<double> lastDeadMoment_;
    std::vector<uint8_t> sameDeadPair_;
    double lastDead_ = 0;       // the dead moment of the last step
    int32_t unpairedDead_ = 0;  // segments whose last dead-load look-up found no forward pair
};

// The displacements of the PreLoading, PreLoadingDead and Total slots by the moment-area
// method, the deflection of each segment centre below the line of the supports:
//   D_i = (L/2 - s_i) * rotation - sum_{j>i} (s_j - s_i) * w_j * kappa_j,
// accumulated from the support towards mid-span in O(N).
void beamDisplacements(std::vector<model::typFiber>& fiber, int32_t count, double halfSpan,
                       const model::typStep& rotation);

} // namespace kova::solver
