// Beam moment, load and deflection from the moment-curvature relation, against the
// closed forms of a linear moment-curvature beam and hand-worked interpolations.
#include "solver/beam.h"

#include "beam_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace kova::model;
using namespace kova::solver;

namespace {

std::vector<typStep> totals(std::initializer_list<double> values) {
    std::vector<typStep> v;
    for (double x : values) {
        typStep s;
        s.Total = x;
        v.push_back(s);
    }
    v.push_back({}); // spare element n + 1
    return v;
}

} // namespace

TEST(InterpolateCurvature, ForwardBackwardAndOutside) {
    // Steps: M 0, 10, 20, 15 (falling after its peak); K 0, 1, 2, 3.
    const auto M = totals({0, 10, 20, 15});
    const auto K = totals({0, 1, 2, 3});
    const int n = 3;
    struct Row {
        int cursorIn;
        double m;
        double expected;
        int cursorOut;
    };
    const Row rows[] = {
        {0, 5, 0.5, 0},     // pair (0,1)
        {0, 10, 1, 0},      // the end of a pair belongs to the first pair searched
        {1, 10, 1, 1},      // from cursor 1 the pair (1,2) contains 10 first
        {0, 17.5, 1.75, 1}, // forward: (1,2) before (2,3)
        {2, 17.5, 2.5, 2},  // cursor on the falling branch keeps it: pair (2,3)
        {3, 5, 0.5,
         1}, // forward finds nothing from 3; backward: (2,3) no, (1,2) no, (0,1) yes -> cursor 1
        {0, 25, 0, 0}, // outside every step moment: K(0), cursor unchanged
        {2, -1, 0, 2},
    };
    for (const Row& r : rows) {
        int32_t cursor = r.cursorIn;
        EXPECT_DOUBLE_EQ(fncSolverInterpolateCurvature(cursor, r.m, M, K, n), r.expected)
            << "m=" << r.m << " cursor=" << r.cursorIn;
        EXPECT_EQ(cursor, r.cursorOut) << "m=" << r.m << " cursor=" << r.cursorIn;
    }
}

TEST(InterpolateCurvature, EqualMomentsGiveTheMeanCurvature) {
    const auto M = totals({0, 10, 10});
    const auto K = totals({0, 1, 3});
    int32_t cursor = 1;
    EXPECT_DOUBLE_EQ(fncSolverInterpolateCurvature(cursor, 10, M, K, 2), 2);
}

TEST(InterpolateCurvature, FirstStepHasNoPair) {
    const auto M = totals({7});
    const auto K = totals({0.25});
    int32_t cursor = 0;
    EXPECT_DOUBLE_EQ(fncSolverInterpolateCurvature(cursor, 3, M, K, 0), 0.25);
}

// A linear moment-curvature relation kappa = M / EI and the live load alone: the
// mid-span deflection of a beam with two point loads P/2 at distance a from the
// supports is M (3 L^2 - 4 a^2) / (24 EI), M = P a / 2 the moment between the loads.
TEST(BeamStep, TwoPointLoadsMatchTheClosedForm) {
    const double L = 6000, Lf = 2000, a = 2000, EI = 1e13;
    kova::testing::makeBeam(L, Lf, 100);
    // Steps up to M = 1e8 N mm in ten equal parts; no self weight.
    std::vector<typStep> M(12), K(12);
    for (int i = 0; i <= 10; ++i) {
        M[i].Total = M[i].Live = 1e7 * i;
        K[i].Total = K[i].Loading = M[i].Total / EI;
    }
    const int n = 10;
    fncSolverBeamStep(M, K, n);
    const typBeam& b = gBeam[0];
    const double Mmax = 1e8;
    const double expected = Mmax * (3 * L * L - 4 * a * a) / (24 * EI);
    EXPECT_NEAR(b.Fiber[0].Displacement.Total, expected, 1e-4 * expected);
    // Loads: the live load P = 2 M / a on the loading-point row only; no dead load.
    EXPECT_DOUBLE_EQ(b.Fiber[b.LoadPointIndex].Load.Live, 2 * Mmax / a);
    EXPECT_DOUBLE_EQ(b.Fiber[1].Load.Live, 0);
    EXPECT_DOUBLE_EQ(b.Fiber[b.LoadPointIndex].Load.Total, 2 * Mmax / a);
    // Moments: constant between the loads, zero at the support.
    EXPECT_DOUBLE_EQ(b.Fiber[b.LoadPointIndex].Moment.Live, Mmax);
    const int support = b.HalfSpanFiberNumber - 1;
    EXPECT_DOUBLE_EQ(b.Fiber[support].Moment.Live, 0);
    EXPECT_DOUBLE_EQ(b.Fiber[support].Displacement.Total, 0);
    // Rotation at the support: the area of the curvature diagram over the half span,
    // M (Lf/2 + a/2) / EI.
    EXPECT_NEAR(b.Rotation.Total, Mmax * (Lf / 2 + a / 2) / EI, 1e-9 * b.Rotation.Total);
}

// Self weight alone: uniform load w, mid-span deflection 5 w L^4 / (384 EI).
TEST(BeamStep, UniformDeadLoadMatchesTheClosedForm) {
    const double L = 8000, EI = 2e13, w = 5; // N/mm
    kova::testing::makeBeam(L, 0, 200);
    const double Md = w * L * L / 8;
    std::vector<typStep> M(12), K(12);
    for (int i = 0; i <= 10; ++i) {
        M[i].Total = M[i].Dead = Md * i / 10;
        K[i].Total = M[i].Total / EI;
    }
    fncSolverBeamStep(M, K, 10);
    const typBeam& b = gBeam[0];
    const double expected = 5 * w * L * L * L * L / (384 * EI);
    EXPECT_NEAR(b.Fiber[0].Displacement.Total, expected, 1e-4 * expected);
    EXPECT_NEAR(b.Fiber[0].Displacement.PreLoadingDead, expected, 1e-4 * expected);
    EXPECT_DOUBLE_EQ(b.Fiber[3].Load.Dead, w);
    EXPECT_EQ(b.LoadPointIndex, 0);
}

// The O(N) accumulation equals the term-by-term moment-area sum, for each of the three
// parts.
TEST(BeamStep, DisplacementAccumulationEqualsTermByTermSum) {
    kova::testing::makeBeam(9000, 3000, 300);
    typBeam& b = gBeam[0];
    const int N = b.HalfSpanFiberNumber;
    using Slot = double typStep::*;
    const Slot parts[3] = {&typStep::PreLoading, &typStep::PreLoadingDead, &typStep::Total};
    typStep rotation;
    for (int i = 0; i < N; ++i) {
        typStep& k = b.Fiber[i].Curvature;
        k.PreLoading = -3e-7;
        k.PreLoadingDead = 5e-7 * std::cos(0.02 * i);
        k.Total = 1e-6 * std::sin(0.01 * i) + 2e-7 * i / N;
        for (auto slot : parts)
            rotation.*slot += b.Fiber[i].Width * (k.*slot);
    }
    beamDisplacements(b.Fiber, N, 4500, rotation);
    for (auto slot : parts) {
        double largest = 0;
        for (int i = 0; i < N; ++i)
            largest = std::max(largest, std::fabs(b.Fiber[i].Displacement.*slot));
        for (int i = 0; i < N; ++i) {
            double d = (4500 - b.Fiber[i].Position) * (rotation.*slot);
            for (int j = i + 1; j < N; ++j)
                d -= (b.Fiber[j].Position - b.Fiber[i].Position) * b.Fiber[j].Width *
                     (b.Fiber[j].Curvature.*slot);
            EXPECT_NEAR(b.Fiber[i].Displacement.*slot, d, 1e-12 * largest) << i;
        }
    }
}

// The indexed look-up finds the same pair as the step-by-step walk, for every cursor and
// for moments on rising, falling and flat stretches of a wavy moment-curvature table.
TEST(InterpolateCurvature, IndexedLookUpEqualsTheWalk) {
    std::vector<typStep> M(402), K(402);
    for (int i = 0; i <= 400; ++i) {
        M[i].Total = std::round(1000 * std::sin(0.05 * i) + 0.5 * i); // ties included
        K[i].Total = 1e-6 * i;
    }
    const int n = 400;
    StepMomentIndex index;
    for (int i = 0; i <= n; ++i)
        index.append(M[i].Total, K[i].Total);
    for (int cursor = 0; cursor <= n; cursor += 7) {
        for (double m = -1100; m <= 1300; m += 37.5) {
            int32_t walk = cursor, fast = cursor;
            const double expected = fncSolverInterpolateCurvature(walk, m, M, K, n);
            const double got = interpolateCurvatureIndexed(fast, m, M, K, n, index);
            ASSERT_EQ(got, expected) << "cursor " << cursor << " m " << m;
            ASSERT_EQ(fast, walk) << "cursor " << cursor << " m " << m;
        }
    }
}

// First step: no pair in the tables, every segment takes K(0) (the pre-loading
// curvature): a uniform curvature k gives the deflection k L^2 / 8 at mid-span.
TEST(BeamStep, FirstStepUsesThePreLoadingCurvatureEverywhere) {
    const double L = 6000, k = -2e-7;
    kova::testing::makeBeam(L, 2000, 50);
    std::vector<typStep> M(2), K(2);
    M[0].Total = 0;
    K[0].PreLoading = K[0].Total = k;
    fncSolverBeamStep(M, K, 0);
    const typBeam& b = gBeam[0];
    EXPECT_NEAR(b.Fiber[0].Displacement.Total, k * L * L / 8, 1e-9 * std::fabs(k * L * L / 8));
    EXPECT_NEAR(b.Fiber[0].Displacement.PreLoading, k * L * L / 8, 1e-9 * std::fabs(k * L * L / 8));
    for (int i = 0; i < b.HalfSpanFiberNumber; ++i) {
        EXPECT_DOUBLE_EQ(b.Fiber[i].Curvature.Total, k);
        EXPECT_DOUBLE_EQ(b.Fiber[i].Curvature.PreLoadingDead, k);
    }
}

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every value a beam step leaves in the segment records and the rotation, bit for bit.
void expectSameBeam(const typBeam& got, const typBeam& want, int step, int segments) {
    auto same = [&](const typStep& a, const typStep& b, const char* what, int i) {
        const double* x = &a.PreLoading;
        const double* y = &b.PreLoading;
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(sameBits(x[k], y[k]))
                << what << " of segment " << i << ", slot " << k << ", step " << step << ": "
                << x[k] << " against " << y[k];
    };
    same(got.Rotation, want.Rotation, "rotation", -1);
    for (int i = 0; i < segments; ++i) {
        const typFiber& a = got.Fiber[i];
        const typFiber& b = want.Fiber[i];
        same(a.Moment, b.Moment, "moment", i);
        same(a.Curvature, b.Curvature, "curvature", i);
        same(a.Load, b.Load, "load", i);
        same(a.Displacement, b.Displacement, "displacement", i);
        EXPECT_EQ(a.Cursor, b.Cursor) << "segment " << i << ", step " << step;
    }
}

} // namespace

// The flat-array beam step against the record one over a long loading: negative moments
// first (no dead load; 0 reached only at the third step), a dead-load phase whose moments
// rise, fall and repeat, a live-load phase with a constant dead moment,
// softening below the dead moment and back, a negative moment and equal neighbouring
// moments, from look-up cursors a previous loading left anywhere. The mid-span and
// loading-point records agree at every step, every record at the end.
TEST(BeamSegments, SameRecordsAsTheRecordStepAtEveryStep) {
    kova::testing::makeBeam(6000, 2000, 97);
    typBeam& b = gBeam[0];
    const int segments = b.HalfSpanFiberNumber;
    for (int i = 0; i < segments; ++i) {
        b.Fiber[i].Cursor[1] = (i * 37) % 190;
        b.Fiber[i].Cursor[3] = (i * 53) % 230;
        b.Fiber[i].Moment.Loading = i; // a slot the step does not write
    }
    const double Md = 100; // the dead-load moment
    const int steps = 220;
    std::vector<double> total(steps);
    for (int n = 0; n < steps; ++n) {
        double t = n < 60 ? std::round(90 * std::sin(0.21 * n) + 0.9 * n) // dead phase, wavy
                          : 40 + 600 * std::sin(0.013 * (n - 48));        // live, then softening
        if (n >= 20 && n % 9 == 0) t = total[n - 1];                    // a repeated moment
        if (n < 4) t = std::array{-5.0, -3.0, 0.0, -1.0}[n]; // no dead load: one moment, 0
        if (n == 150) t = -5;
        total[n] = t;
    }
    std::vector<typStep> M(steps + 1), K(steps + 1);
    for (int n = 0; n < steps; ++n) {
        // The split of the loading: dead up to Md, the rest live.
        typStep& m = M[n];
        m.Total = total[n];
        m.PreLoading = 0;
        m.Dead = m.Total < 0 ? 0 : std::min(m.Total, Md);
        m.Live = m.Total - m.PreLoading - m.Dead;
        m.Total = m.Dead + m.PreLoading + m.Live;
        K[n].Loading = 1e-6 * n + 2e-7 * std::sin(0.7 * n);
        K[n].PreLoading = -3e-7;
        K[n].Total = K[n].Loading + K[n].PreLoading;
    }

    const typBeam start = b;
    std::vector<typBeam> direct;
    StepMomentIndex directIndex;
    for (int n = 0; n < steps; ++n) {
        fncSolverBeamStep(M, K, n, &directIndex);
        direct.push_back(gBeam[0]);
    }

    gBeam[0] = start;
    StepMomentIndex index;
    {
        BeamSegments fast;
        const int load = b.LoadPointIndex;
        for (int n = 0; n < steps; ++n) {
            fast.step(M, K, n, index);
            const typBeam& got = gBeam[0];
            const typBeam& want = direct[static_cast<size_t>(n)];
            SCOPED_TRACE(n);
            expectSameBeam(got, want, n, 1); // mid-span
            typBeam gotLoad = got, wantLoad = want;
            std::swap(gotLoad.Fiber[0], gotLoad.Fiber[load]);
            std::swap(wantLoad.Fiber[0], wantLoad.Fiber[load]);
            expectSameBeam(gotLoad, wantLoad, n, 1); // the loading point
            if (::testing::Test::HasFailure()) return;
        }
    }
    expectSameBeam(gBeam[0], direct.back(), steps - 1, segments + 1);
}

// A loading that ends before its first beam step leaves the records as they were.
TEST(BeamSegments, NoStepLeavesTheRecords) {
    kova::testing::makeBeam(6000, 2000, 10);
    gBeam[0].Fiber[3].Cursor[3] = 7;
    gBeam[0].Fiber[3].Moment.Total = 12.5;
    const typBeam start = gBeam[0];
    { BeamSegments fast; }
    expectSameBeam(gBeam[0], start, 0, start.HalfSpanFiberNumber + 1);
}
