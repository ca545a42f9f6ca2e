#include "solver/beam.h"

#include "util/math.h"

#include <algorithm>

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

double interpolateCurvatureIndexed(int32_t& cursor, double m, const std::vector<typStep>& M,
                                   const std::vector<typStep>& K, int32_t n,
                                   const StepMomentIndex& index) {
    // The pairs next to the cursor are tried one by one first (the usual case), then the
    // index takes over from where the walk stopped.
    constexpr int kWalk = 4;
    // The pair's result with its slope from the index: the same operations as
    // curvatureOverPair, the division done once per pair.
    auto overPair = [&](int a, double m) {
        const double dm = M[a + 1].Total - M[a].Total;
        if (dm != 0) return K[a].Total + index.slope(a) * (m - M[a].Total);
        return (K[a].Total + K[a + 1].Total) / 2;
    };
    if (!index.reaches(m)) return K[0].Total; // in no pair: the default, cursor unchanged
    // Forward: the first pair (i, i + 1), i = cursor .. n - 1, that brackets m.
    int i = cursor;
    for (; i <= n - 1 && i < cursor + kWalk; ++i) {
        if (fncMathIsBetween(m, M[i].Total, M[i + 1].Total)) {
            cursor = i;
            return overPair(i, m);
        }
    }
    if (i <= n - 1) {
        const int k = index.firstReach(i, m, n);
        if (k >= 0) {
            cursor = k - 1;
            return overPair(k - 1, m);
        }
    }
    // Backward: the first pair (j - 1, j), j = cursor .. 1 (a cursor beyond the steps
    // starts at the last one).
    const int top = std::min(cursor, n);
    int j = top;
    for (; j >= 1 && j > top - kWalk; --j) {
        if (fncMathIsBetween(m, M[j - 1].Total, M[j].Total)) {
            cursor = j;
            return overPair(j - 1, m);
        }
    }
    if (j >= 1) {
        const int p = index.lastReach(j, m);
        if (p >= 0) {
            cursor = p + 1;
            return overPair(p, m);
        }
    }
    return K[0].Total;
}

void beamDisplacements(std::vector<typFiber>& fiber, int32_t count, double halfSpan,
                       const typStep& rotation) {
    // Per slot, S_i = sum_{j>i} (s_j - s_i) w_j k_j satisfies S_i = S_{i+1} + (s_{i+1} - s_i)
    // W_i, with W_i = sum_{j>i} w_j k_j. The three slots are independent sums, run in one
    // pass over the segments.
    double S[3] = {0, 0, 0};
    double W[3] = {0, 0, 0};
    for (int32_t i = count - 1; i >= 0; --i) {
        typFiber& f = fiber[i];
        if (i + 1 <= count - 1) {
            const typFiber& next = fiber[i + 1];
            const double ds = next.Position - f.Position;
            W[0] += next.Width * next.Curvature.PreLoading;
            W[1] += next.Width * next.Curvature.PreLoadingDead;
            W[2] += next.Width * next.Curvature.Total;
            S[0] += ds * W[0];
            S[1] += ds * W[1];
            S[2] += ds * W[2];
        }
        const double arm = halfSpan - f.Position;
        f.Displacement.PreLoading = arm * rotation.PreLoading - S[0];
        f.Displacement.PreLoadingDead = arm * rotation.PreLoadingDead - S[1];
        f.Displacement.Total = arm * rotation.Total - S[2];
    }
}

void fncSolverBeamStep(const std::vector<typStep>& M, const std::vector<typStep>& K, int32_t n,
                       StepMomentIndex* index) {
    model::typBeam& beam = model::gBeam[0];
    const double L = beam.TotalSpan;
    const double Lf = beam.FlexuralSpan;
    const double a = beam.ShearSpan;
    const int32_t N = beam.HalfSpanFiberNumber;
    std::vector<typFiber>& fiber = beam.Fiber;
    const typStep& Mn = M[n];
    const typStep& Kn = K[n];

    // The index holds M(0..n).Total: the loading's grows by the new step; earlier steps
    // never change.
    StepMomentIndex local;
    if (!index) index = &local;
    if (index->size() > n + 1) index->clear();
    while (index->size() <= n)
        index->append(M[index->size()].Total, K[index->size()].Total);

    // Each segment's values depend on that segment alone, so moments, loads and curvatures
    // are done in one pass; the rotations are summed in segment order.
    const double deadPerLength = Mn.Dead / (L * L / 8);
    const double liveTotal = Mn.Live / (a / 2);
    const int32_t loadPoint = beam.LoadPointIndex;
    const double loadTotal = liveTotal + deadPerLength * L;
    // The rotation sums in locals (same order of additions), stored after the pass.
    double rotationPreLoading = 0, rotationTotal = 0, rotationPreLoadingDead = 0;
    for (int32_t i = 0; i < N; ++i) {
        typFiber& f = fiber[i];
        const double s = f.Position;
        const double w = f.Width;
        // 1. Moments: parabola of the uniform dead load, live moment constant between the
        // loading points and falling linearly to the support.
        f.Moment.PreLoading = 0;
        f.Moment.Dead = (1 - 4 * (s / L) * (s / L)) * Mn.Dead;
        f.Moment.Live = s < Lf / 2 ? Mn.Live : (L / 2 - s) * Mn.Live / a;
        f.Moment.Total = f.Moment.Dead + f.Moment.PreLoading + f.Moment.Live;
        f.Moment.PreLoadingDead = f.Moment.Dead + f.Moment.PreLoading;
        // 2. Loads: the dead load per unit length, the sum of the point loads on the
        // loading-point row; the total is the whole load on the beam.
        f.Load.PreLoading = 0;
        f.Load.Dead = deadPerLength;
        f.Load.Live = i == loadPoint ? liveTotal : 0;
        f.Load.PreLoadingDead = f.Load.Dead + f.Load.PreLoading;
        f.Load.Total = loadTotal;
        // 3. Curvatures from the moment-curvature relation; rotations at the support.
        f.Curvature.PreLoading = Kn.PreLoading;
        f.Curvature.PreLoadingDead =
            interpolateCurvatureIndexed(f.Cursor[1], f.Moment.PreLoadingDead, M, K, n, *index);
        if (util::fncMathIsNegligible(f.Moment.Total - Mn.Total, 0))
            f.Curvature.Total = Kn.Total;
        else
            f.Curvature.Total =
                interpolateCurvatureIndexed(f.Cursor[3], f.Moment.Total, M, K, n, *index);
        rotationPreLoading += f.Curvature.PreLoading * w;
        rotationPreLoadingDead += w * f.Curvature.PreLoadingDead;
        rotationTotal += w * f.Curvature.Total;
    }
    beam.Rotation.PreLoading = rotationPreLoading;
    beam.Rotation.Total = rotationTotal;
    beam.Rotation.PreLoadingDead = rotationPreLoadingDead;

    // 4. Displacements.
    beamDisplacements(fiber, N, L / 2, beam.Rotation);
}

} // namespace kova::solver
