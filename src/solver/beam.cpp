#include "solver/beam.h"

#include "util/math.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

namespace {

// The pair's result with its slope from the index: the same operations as
// curvatureOverPair, the division done once per pair.
template <class Mt, class Kt>
inline double curvatureOverIndexedPair(int a, double m, Mt Mtot, Kt Ktot,
                                       const StepMomentIndex& index) {
    const double dm = Mtot(a + 1) - Mtot(a);
    if (dm != 0) return Ktot(a) + index.slope(a) * (m - Mtot(a));
    return (Ktot(a) + Ktot(a + 1)) / 2;
}

// The indexed look-up over the step moments Mt(i) and curvatures Kt(i) (the Total slots).
// `forward` tells whether the pair found is (cursor, cursor + 1): asked again with the
// same moment and later steps, the look-up then finds the same pair at once.
template <class Mt, class Kt>
double lookUpCurvature(int32_t& cursor, double m, Mt Mtot, Kt Ktot, int32_t n,
                       const StepMomentIndex& index, bool& forward) {
    // The pairs next to the cursor are tried one by one first (the usual case), then the
    // index takes over from where the walk stopped.
    constexpr int kWalk = 4;
    auto overPair = [&](int a, double m) { return curvatureOverIndexedPair(a, m, Mtot, Ktot, index); };
    forward = false;
    if (!index.reaches(m)) return Ktot(0); // in no pair: the default, cursor unchanged
    // Forward: the first pair (i, i + 1), i = cursor .. n - 1, that brackets m.
    int i = cursor;
    for (; i <= n - 1 && i < cursor + kWalk; ++i) {
        if (fncMathIsBetween(m, Mtot(i), Mtot(i + 1))) {
            cursor = i;
            forward = true;
            return overPair(i, m);
        }
    }
    if (i <= n - 1) {
        const int k = index.firstReach(i, m, n);
        if (k >= 0) {
            cursor = k - 1;
            forward = true;
            return overPair(k - 1, m);
        }
    }
    // Backward: the first pair (j - 1, j), j = cursor .. 1 (a cursor beyond the steps
    // starts at the last one).
    const int top = std::min(cursor, n);
    int j = top;
    for (; j >= 1 && j > top - kWalk; --j) {
        if (fncMathIsBetween(m, Mtot(j - 1), Mtot(j))) {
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
    return Ktot(0);
}

// The moment-area sums of beamDisplacements for `Slots` curvature slots of segments given
// by seg(i) (position, width and the curvatures): per slot,
// S_i = sum_{j>i} (s_j - s_i) w_j k_j satisfies S_i = S_{i+1} + (s_{i+1} - s_i) W_i, with
// W_i = sum_{j>i} w_j k_j. The slots are independent sums, run in one pass from the
// support; out(i, position, S) receives each segment's sums.
template <int Slots> struct SegmentSlots {
    double position, width, k[Slots];
};
template <int Slots, class Seg, class Out> void momentAreaPass(int32_t count, Seg seg, Out out) {
    double S[Slots] = {};
    double W[Slots] = {};
    SegmentSlots<Slots> next{};
    for (int32_t i = count - 1; i >= 0; --i) {
        const SegmentSlots<Slots> f = seg(i);
        if (i + 1 <= count - 1) {
            const double ds = next.position - f.position;
            for (int k = 0; k < Slots; ++k)
                W[k] += next.width * next.k[k];
            for (int k = 0; k < Slots; ++k)
                S[k] += ds * W[k];
        }
        out(i, f.position, S);
        next = f;
    }
}

// The displacement of a segment from its slot's rotation and moment-area sum.
inline double displacementOf(double halfSpan, double position, double rotation, double S) {
    const double arm = halfSpan - position;
    return arm * rotation - S;
}

} // namespace

double interpolateCurvatureIndexed(int32_t& cursor, double m, const std::vector<typStep>& M,
                                   const std::vector<typStep>& K, int32_t n,
                                   const StepMomentIndex& index) {
    bool forward = false;
    return lookUpCurvature(
        cursor, m, [&](int i) { return M[i].Total; }, [&](int i) { return K[i].Total; }, n,
        index, forward);
}

void beamDisplacements(std::vector<typFiber>& fiber, int32_t count, double halfSpan,
                       const typStep& rotation) {
    momentAreaPass<3>(
        count,
        [&](int32_t i) {
            const typFiber& f = fiber[i];
            return SegmentSlots<3>{f.Position,
                                   f.Width,
                                   {f.Curvature.PreLoading, f.Curvature.PreLoadingDead,
                                    f.Curvature.Total}};
        },
        [&](int32_t i, double position, const double* S) {
            typStep& d = fiber[i].Displacement;
            d.PreLoading = displacementOf(halfSpan, position, rotation.PreLoading, S[0]);
            d.PreLoadingDead = displacementOf(halfSpan, position, rotation.PreLoadingDead, S[1]);
            d.Total = displacementOf(halfSpan, position, rotation.Total, S[2]);
        });
}

namespace {

// The moments of a segment at step Mn: the parabola of the uniform dead load (its shape
// 1 - 4 (s/L)^2 given), the live moment constant between the loading points (`flexural`)
// and falling linearly to the support over the arm L/2 - s.
struct SegmentMoments {
    double dead, live, total, preLoadingDead;
};
inline double deadShape(double s, double L) {
    return 1 - 4 * (s / L) * (s / L);
}
inline SegmentMoments segmentMoments(double shape, bool flexural, double arm, double a,
                                     const typStep& Mn) {
    const double preLoading = 0;
    SegmentMoments m;
    m.dead = shape * Mn.Dead;
    const double shearSpan = arm * Mn.Live / a; // computed everywhere: no branch
    m.live = flexural ? Mn.Live : shearSpan;
    m.total = m.dead + preLoading + m.live;
    m.preLoadingDead = m.dead + preLoading;
    return m;
}

// The loads of a step: the dead load per unit length, the sum of the point loads on the
// loading-point row; the total is the whole load on the beam.
struct StepLoads {
    double deadPerLength, liveTotal, total;
};
inline StepLoads stepLoads(const typStep& Mn, double L, double a) {
    StepLoads l;
    l.deadPerLength = Mn.Dead / (L * L / 8);
    l.liveTotal = Mn.Live / (a / 2);
    l.total = l.liveTotal + l.deadPerLength * L;
    return l;
}

void writeMomentsAndLoads(typFiber& f, const SegmentMoments& m, const StepLoads& l,
                          bool loadPoint) {
    f.Moment.PreLoading = 0;
    f.Moment.Dead = m.dead;
    f.Moment.Live = m.live;
    f.Moment.Total = m.total;
    f.Moment.PreLoadingDead = m.preLoadingDead;
    f.Load.PreLoading = 0;
    f.Load.Dead = l.deadPerLength;
    f.Load.Live = loadPoint ? l.liveTotal : 0;
    f.Load.PreLoadingDead = f.Load.Dead + f.Load.PreLoading;
    f.Load.Total = l.total;
}

// The index holds M(0..n).Total: the loading's grows by the new step; earlier steps never
// change.
void extendIndex(StepMomentIndex& index, const std::vector<typStep>& M,
                 const std::vector<typStep>& K, int32_t n) {
    if (index.size() > n + 1) index.clear();
    while (index.size() <= n)
        index.append(M[index.size()].Total, K[index.size()].Total);
}

} // namespace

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

    StepMomentIndex local;
    if (!index) index = &local;
    extendIndex(*index, M, K, n);

    // Each segment's values depend on that segment alone, so moments, loads and curvatures
    // are done in one pass; the rotations are summed in segment order.
    const StepLoads loads = stepLoads(Mn, L, a);
    const int32_t loadPoint = beam.LoadPointIndex;
    // The rotation sums in locals (same order of additions), stored after the pass.
    double rotationPreLoading = 0, rotationTotal = 0, rotationPreLoadingDead = 0;
    for (int32_t i = 0; i < N; ++i) {
        typFiber& f = fiber[i];
        const double s = f.Position;
        const double w = f.Width;
        // 1. Moments and 2. loads.
        writeMomentsAndLoads(f, segmentMoments(deadShape(s, L), s < Lf / 2, L / 2 - s, a, Mn),
                             loads, i == loadPoint);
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

BeamSegments::BeamSegments() {
    const model::typBeam& beam = model::gBeam[0];
    const double L = beam.TotalSpan;
    const double Lf = beam.FlexuralSpan;
    count_ = std::max<int32_t>(beam.HalfSpanFiberNumber, 0);
    const auto size = static_cast<size_t>(count_);
    position_.resize(size);
    width_.resize(size);
    shape_.resize(size);
    arm_.resize(size);
    flexural_.resize(size);
    cursorDead_.resize(size);
    cursorTotal_.resize(size);
    curvatureDead_.assign(size, 0);
    curvatureTotal_.assign(size, 0);
    lastDeadMoment_.assign(size, 0);
    deadMoment_.resize(size);
    totalMoment_.resize(size);
    sameDeadPair_.assign(size, 0);
    for (size_t i = 0; i < size; ++i) {
        const typFiber& f = beam.Fiber[i];
        const double s = f.Position;
        position_[i] = s;
        width_[i] = f.Width;
        shape_[i] = deadShape(s, L);
        arm_[i] = L / 2 - s;
        flexural_[i] = s < Lf / 2 ? ~uint64_t(0) : 0;
        if (flexural_[i] && flexuralPrefix_ == static_cast<int32_t>(i)) ++flexuralPrefix_;
        cursorDead_[i] = f.Cursor[1];
        cursorTotal_[i] = f.Cursor[3];
    }
}

BeamSegments::~BeamSegments() {
    store();
}

void BeamSegments::step(const std::vector<typStep>& M, const std::vector<typStep>& K, int32_t n,
                        StepMomentIndex& index) {
    model::typBeam& beam = model::gBeam[0];
    const double a = beam.ShearSpan;
    const typStep& Mn = M[n];
    const typStep& Kn = K[n];
    extendIndex(index, M, K, n);
    // A pair found forward for a dead-load moment still brackets it at the next step (the
    // moments of earlier steps never change), so an unchanged moment keeps its curvature
    // and cursor; only within one loading's run of steps.
    const bool continued = lastStep_ >= 0 && n == lastStep_ + 1;
    if (!continued) std::fill(sameDeadPair_.begin(), sameDeadPair_.end(), 0);
    lastStep_ = n;
    bool deadChanged = false;
    stored_ = false;
    Mn_ = Mn;

    auto Mt = [&](int i) { return index.moment(i); };
    auto Kt = [&](int i) { return index.curvature(i); };
    // The moments first, in a loop without branches (the same operations as
    // segmentMoments).
    {
        const double dead = Mn.Dead, live = Mn.Live, preLoading = 0;
        const double* __restrict shape = shape_.data();
        const double* __restrict arm = arm_.data();
        const uint64_t* __restrict flexural = flexural_.data();
        const uint64_t liveBits = std::bit_cast<uint64_t>(live);
        double* __restrict deadMoment = deadMoment_.data();
        double* __restrict totalMoment = totalMoment_.data();
        // The segments between the loading points usually come first: no division there.
        for (int32_t i = 0; i < flexuralPrefix_; ++i) {
            const double md = shape[i] * dead;
            totalMoment[i] = md + preLoading + live;
            deadMoment[i] = md + preLoading;
        }
        for (int32_t i = flexuralPrefix_; i < count_; ++i) {
            const double md = shape[i] * dead;
            const double shearSpan = arm[i] * live / a;
            const double ml = std::bit_cast<double>(
                (liveBits & flexural[i]) | (std::bit_cast<uint64_t>(shearSpan) & ~flexural[i]));
            totalMoment[i] = md + preLoading + ml;
            deadMoment[i] = md + preLoading;
        }
    }
    // The look-ups. Most find their pair at the cursor or the next one, tried here first
    // exactly as the look-up's walk tries them (the first of the two that brackets m).
    const double* __restrict mt = index.moments();
    const double* __restrict kt = index.curvatures();
    const double* __restrict slope = index.slopes();
    auto between = [](double a, double b, double c) { // fncMathIsBetween without branches
        return ((a <= b) & (c <= a)) | ((a <= c) & (b <= a));
    };
    auto nearPair = [&](int32_t& cursor, double m, double& k) {
        const int32_t c = cursor;
        if (c < 0 || c > n - 1) return false;
        const bool second = c + 1 <= n - 1;
        const double m0 = mt[c], m1 = mt[c + 1], m2 = mt[second ? c + 2 : c + 1];
        const bool atCursor = between(m, m0, m1);
        if (!(atCursor | (second & between(m, m1, m2)))) return false;
        const int32_t p = atCursor ? c : c + 1;
        cursor = p;
        // curvatureOverIndexedPair without branches.
        const double lo = mt[p], hi = mt[p + 1];
        const double over = kt[p] + slope[p] * (m - lo);
        const double mean = (kt[p] + kt[p + 1]) / 2;
        k = hi - lo != 0 ? over : mean;
        return true;
    };
    // With the step's dead moment that of the last step and every segment's pair found
    // forward, no dead-load look-up has anything to do.
    const bool deadKept = continued && unpairedDead_ == 0 &&
                          std::bit_cast<uint64_t>(Mn.Dead) == std::bit_cast<uint64_t>(lastDead_);
    lastDead_ = Mn.Dead;
    if (!deadKept) unpairedDead_ = 0;
    auto lookUps = [&](int32_t i) {
        const double deadMoment = deadMoment_[i];
        if (!deadKept && (!sameDeadPair_[i] || std::bit_cast<uint64_t>(deadMoment) !=
                                                   std::bit_cast<uint64_t>(lastDeadMoment_[i]))) {
            bool forward = true;
            if (!nearPair(cursorDead_[i], deadMoment, curvatureDead_[i]))
                curvatureDead_[i] =
                    lookUpCurvature(cursorDead_[i], deadMoment, Mt, Kt, n, index, forward);
            sameDeadPair_[i] = forward;
            lastDeadMoment_[i] = deadMoment;
            deadChanged = true;
        }
        if (!deadKept && !sameDeadPair_[i]) ++unpairedDead_;
        const double total = totalMoment_[i];
        if (util::fncMathIsNegligible(total - Mn.Total, 0)) {
            curvatureTotal_[i] = Kn.Total;
        } else if (!nearPair(cursorTotal_[i], total, curvatureTotal_[i])) {
            bool forward = false;
            curvatureTotal_[i] = lookUpCurvature(cursorTotal_[i], total, Mt, Kt, n, index, forward);
        }
    };
    // The rotations (summed in segment order) and the moment-area sums at mid-span and at
    // the loading point, per curvature slot (pre-loading, pre-loading + dead, total).
    const int32_t loadPoint = beam.LoadPointIndex;
    auto keepSums = [&](int k) {
        return [&, k](int32_t i, double, const double* S) {
            if (i == 0) sumMid_[k] = S[0];
            if (i == loadPoint) sumLoad_[k] = S[0];
        };
    };
    auto rotation = [&](auto curvature) {
        double r = 0;
        for (int32_t i = 0; i < count_; ++i)
            r += width_[i] * curvature(i);
        return r;
    };
    // The look-ups (each segment's own), run in the moment-area pass of the total slot.
    momentAreaPass<1>(
        count_,
        [&](int32_t i) {
            lookUps(i);
            return SegmentSlots<1>{position_[i], width_[i], {curvatureTotal_[i]}};
        },
        keepSums(2));
    rotation_[2] = rotation([&](int32_t i) { return curvatureTotal_[i]; });
    // A slot whose curvatures are those of the last step keeps its values: the
    // pre-loading curvature is one value for the whole loading, and the dead-load
    // curvatures stay once the dead load is whole.
    const double kPreLoading = Kn.PreLoading;
    const bool fresh = !continued;
    if (fresh || deadChanged) {
        auto curvature = [&](int32_t i) { return curvatureDead_[i]; };
        rotation_[1] = rotation(curvature);
        momentAreaPass<1>(
            count_,
            [&](int32_t i) { return SegmentSlots<1>{position_[i], width_[i], {curvature(i)}}; },
            keepSums(1));
    }
    if (fresh || std::bit_cast<uint64_t>(kPreLoading) != std::bit_cast<uint64_t>(kPreLoading_)) {
        auto curvature = [&](int32_t) { return kPreLoading; };
        rotation_[0] = rotation(curvature);
        momentAreaPass<1>(
            count_,
            [&](int32_t i) { return SegmentSlots<1>{position_[i], width_[i], {curvature(i)}}; },
            keepSums(0));
    }
    kPreLoading_ = kPreLoading;
    beam.Rotation.PreLoading = rotation_[0];
    beam.Rotation.Total = rotation_[2];
    beam.Rotation.PreLoadingDead = rotation_[1];

    // The step output reads the mid-span and loading-point records; the others are
    // written when the loading ends.
    const double halfSpan = beam.TotalSpan / 2;
    auto displacement = [&](int32_t i, const double* S, double* d) {
        for (int k = 0; k < 3; ++k)
            d[k] = displacementOf(halfSpan, position_[i], rotation_[k], S[k]);
    };
    double d[3];
    if (count_ > loadPoint) {
        displacement(loadPoint, sumLoad_, d);
        writeRecord(loadPoint, d[0], d[1], d[2]);
    }
    if (count_ > 0) {
        displacement(0, sumMid_, d);
        writeRecord(0, d[0], d[1], d[2]);
    }
}

void BeamSegments::writeRecord(int32_t i, double d0, double d1, double d2) {
    model::typBeam& beam = model::gBeam[0];
    typFiber& f = beam.Fiber[static_cast<size_t>(i)];
    writeMomentsAndLoads(f, segmentMoments(shape_[i], flexural_[i] != 0, arm_[i], beam.ShearSpan, Mn_),
                         stepLoads(Mn_, beam.TotalSpan, beam.ShearSpan), i == beam.LoadPointIndex);
    f.Curvature.PreLoading = kPreLoading_;
    f.Curvature.PreLoadingDead = curvatureDead_[i];
    f.Curvature.Total = curvatureTotal_[i];
    f.Displacement.PreLoading = d0;
    f.Displacement.PreLoadingDead = d1;
    f.Displacement.Total = d2;
    f.Cursor[1] = cursorDead_[i];
    f.Cursor[3] = cursorTotal_[i];
}

void BeamSegments::store() {
    if (stored_ || lastStep_ < 0) return;
    stored_ = true;
    const double halfSpan = model::gBeam[0].TotalSpan / 2;
    momentAreaPass<3>(
        count_,
        [&](int32_t i) {
            return SegmentSlots<3>{
                position_[i], width_[i], {kPreLoading_, curvatureDead_[i], curvatureTotal_[i]}};
        },
        [&](int32_t i, double position, const double* S) {
            writeRecord(i, displacementOf(halfSpan, position, rotation_[0], S[0]),
                        displacementOf(halfSpan, position, rotation_[1], S[1]),
                        displacementOf(halfSpan, position, rotation_[2], S[2]));
        });
}

} // namespace kova::solver
