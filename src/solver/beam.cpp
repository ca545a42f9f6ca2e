#include "solver/beam.h"

#include "util/math.h"

namespace kova::solver {

using model::typFiber;
using model::typStep;
using util::fncMathIsBetween;

namespace {

// Linear interpolation over the step pair (a, b); the mean where both moments coincide.
double curvatureOverPair(double m, const typStep& Ma, const typStep& Mb, const typStep& Ka,
                         const typStep& Kb) {
    const double dm = Mb.Total - Ma.Total;
    if (dm != 0) return Ka.Total + (Kb.Total - Ka.Total) / dm * (m - Ma.Total);
    return (Ka.Total + Kb.Total) / 2;
}

} // namespace

double fncSolverInterpolateCurvature(int32_t& cursor, double m, const std::vector<typStep>& M,
                                     const std::vector<typStep>& K, int32_t n) {
    const int32_t lo = 0;
    const int32_t hi = n + 1; // spare element, never looked at
    // Forward from the cursor: the first pair (i, i + 1) that brackets m.
    for (int32_t i = cursor; i <= hi - 2; ++i) {
        if (fncMathIsBetween(m, M[i].Total, M[i + 1].Total)) {
            cursor = i;
            return curvatureOverPair(m, M[i], M[i + 1], K[i], K[i + 1]);
        }
    }
    // Then backward: the first pair (j - 1, j).
    for (int32_t j = cursor; j >= lo + 1; --j) {
        if (j > hi - 1) continue; // a cursor beyond the computed steps holds no pair
        if (fncMathIsBetween(m, M[j - 1].Total, M[j].Total)) {
            cursor = j;
            return curvatureOverPair(m, M[j - 1], M[j], K[j - 1], K[j]);
        }
    }
    return K[lo].Total;
}

void beamDisplacements(std::vector<typFiber>& fiber, int32_t count, double halfSpan,
                       double rotation, double typStep::*curvatureSlot,
                       double typStep::*displacementSlot) {
    // S_i = sum_{j>i} (s_j - s_i) w_j k_j satisfies S_i = S_{i+1} + (s_{i+1} - s_i) W_i,
    // with W_i = sum_{j>i} w_j k_j.
    double S = 0;
    double W = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (i + 1 <= count - 1) {
            const typFiber& next = fiber[i + 1];
            W += next.Width * (next.Curvature.*curvatureSlot);
            S += (next.Position - fiber[i].Position) * W;
        }
        fiber[i].Displacement.*displacementSlot = (halfSpan - fiber[i].Position) * rotation - S;
    }
}

void fncSolverBeamStep(const std::vector<typStep>& M, const std::vector<typStep>& K, int32_t n) {
    model::typBeam& beam = model::gBeam[0];
    const double L = beam.TotalSpan;
    const double Lf = beam.FlexuralSpan;
    const double a = beam.ShearSpan;
    const int32_t N = beam.HalfSpanFiberNumber;
    std::vector<typFiber>& fiber = beam.Fiber;
    const typStep& Mn = M[n];
    const typStep& Kn = K[n];

    // 1. Moments: parabola of the uniform dead load, live moment constant between the
    // loading points and falling linearly to the support.
    for (int32_t i = 0; i < N; ++i) {
        typFiber& f = fiber[i];
        const double s = f.Position;
        f.Moment.PreLoading = 0;
        f.Moment.Dead = (1 - 4 * (s / L) * (s / L)) * Mn.Dead;
        f.Moment.Live = s < Lf / 2 ? Mn.Live : (L / 2 - s) * Mn.Live / a;
        f.Moment.Total = f.Moment.Dead + f.Moment.PreLoading + f.Moment.Live;
        f.Moment.PreLoadingDead = f.Moment.Dead + f.Moment.PreLoading;
    }

    // 2. Loads: the dead load per unit length, the sum of the point loads on the
    // loading-point row; the total is the whole load on the beam.
    const double deadPerLength = Mn.Dead / (L * L / 8);
    const double liveTotal = Mn.Live / (a / 2);
    for (int32_t i = 0; i < N; ++i) {
        typFiber& f = fiber[i];
        f.Load.PreLoading = 0;
        f.Load.Dead = deadPerLength;
        f.Load.Live = i == beam.LoadPointIndex ? liveTotal : 0;
        f.Load.PreLoadingDead = f.Load.Dead + f.Load.PreLoading;
        f.Load.Total = liveTotal + deadPerLength * L;
    }

    // 3. Curvatures from the moment-curvature relation, and the rotations at the support.
    beam.Rotation.PreLoading = 0;
    beam.Rotation.Total = 0;
    beam.Rotation.PreLoadingDead = 0;
    for (int32_t i = 0; i < N; ++i) {
        typFiber& f = fiber[i];
        const double w = f.Width;
        f.Curvature.PreLoading = Kn.PreLoading;
        f.Curvature.PreLoadingDead =
            fncSolverInterpolateCurvature(f.Cursor[1], f.Moment.PreLoadingDead, M, K, n);
        if (util::fncMathIsNegligible(f.Moment.Total - Mn.Total, 0))
            f.Curvature.Total = Kn.Total;
        else
            f.Curvature.Total = fncSolverInterpolateCurvature(f.Cursor[3], f.Moment.Total, M, K, n);
        beam.Rotation.PreLoading += f.Curvature.PreLoading * w;
        beam.Rotation.PreLoadingDead += w * f.Curvature.PreLoadingDead;
        beam.Rotation.Total += w * f.Curvature.Total;
    }

    // 4. Displacements, slot by slot.
    beamDisplacements(fiber, N, L / 2, beam.Rotation.PreLoading, &typStep::PreLoading,
                      &typStep::PreLoading);
    beamDisplacements(fiber, N, L / 2, beam.Rotation.PreLoadingDead, &typStep::PreLoadingDead,
                      &typStep::PreLoadingDead);
    beamDisplacements(fiber, N, L / 2, beam.Rotation.Total, &typStep::Total, &typStep::Total);
}

} // namespace kova::solver
