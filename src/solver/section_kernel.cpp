// The section kernel over flat arrays. The objects of each kind stand in record order, in
// runs of one law; an evaluation goes kind by kind and run by run through blocks of
// objects: their strains in a group of lanes, their stresses by the lane form of the law,
// then their forces and moments added into each lane's sums in record order. A file law's
// cursor is carried through the lanes in order, as the direct evaluation moves it.
//
// Built without contracting a product and a sum into one rounding (the vector units of
// the wider builds have such instructions), so that every lane rounds as the direct
// evaluation does.
#include "solver/section_kernel.h"

#include "model/law_lanes.h"
#include "model/laws.h"
#include "model/records.h"
#include "util/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cmath>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h> // the AVX-512 build's mask registers
#endif
#include <cstring>
#include <memory>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi" // lanes stay inside this file (see model/lanes.h)
#endif

namespace kova::solver {

using namespace kova::model;

namespace {

SolverPath gPath = SolverPath::Fast;

enum class StrainOf { Rotation, Uniform, Held };
enum class SumsOf { Section, Loading, Forces };

// A run of objects of one kind with one law.
struct Run {
    int begin = 0, end = 0;
    LaneLaw law = LaneLaw::Zero;
    // A file law's run whose objects share the points and the introduction strain, lie in
    // order of depth, and have finite areas and numbers: under a rotation each
    // lane's strain then changes in one direction along the run, so the objects whose
    // strains all lie inside an interval of zero stress form one block. Those intervals
    // (at most two, -1 for below the table).
    int zeroIntervals[2] = {0, 0};
    int zeroCount = 0;
};

struct KindPart {
    bool solid = false; // compression positive
    std::vector<Run> runs;
    std::vector<int> elastic;     // objects whose law stores UltimateStrain
    bool ultimateStored = false;  // ... and it is stored already
    int begin = 0, end = 0;
};

struct ExternalLoad {
    double depth = 0, axial = 0, moment = 0; // Number x AxialForce, Number x BendingMoment
    typExternal* record = nullptr;
};

// What an evaluation reads of an object, in one place.
struct KernelObject {
    double e0 = 0, depth = 0, area = 0, number = 0; // IntroductionStrain, Depth, Area, Number
    int32_t pointsBegin = 0, pointsCount = 0;       // a file law's points
};

struct Kernel {
    // One entry per Solid, Bar, PreTendon and PosTendon, in that order of kinds.
    std::vector<KernelObject> objects;
    std::vector<LaneLawParams> law;
    std::vector<int32_t> cursor;                   // a file law's cursor during an evaluation
    std::vector<int32_t> ownCursor;                // an own law's cursor before an evaluation
    std::vector<typSolid*> solid;                  // the record: a Solid's ...
    std::vector<typBar*> bar;                      // ... or a bar's or tendon's
    std::vector<double> lastStrain, lastStress;    // the last lane, for the records
    std::vector<int> files, owns;                  // objects with a file law, an own law
    std::vector<FilePoint> points; // the point tables, each file once, as fileLanePoints lays them out
    KindPart kinds[4];
    std::vector<ExternalLoad> externals;
    bool direct = false; // an object has to be evaluated by the direct dispatch now
    // The record arrays it was built from: a kept kernel serves only while they stand.
    std::array<const void*, 5> arrays{};
    std::array<int32_t, 5> counts{};
};

std::array<const void*, 5> recordArrays() {
    return {gSolid.data(), gBar.data(), gPreTendon.data(), gPosTendon.data(), gExternal.data()};
}

std::array<int32_t, 5> recordCounts() {
    return {gSolidCount, gBarCount, gPreTendonCount, gPosTendonCount, gExternalCount};
}

// The point table of a file law, shared by every object that reads the same points.
struct SharedTable {
    const QString* type;
    const std::vector<double>* strain;
    const std::vector<double>* stress;
    int32_t begin, count;
};

template <class Record>
void addObject(Kernel& k, Record& r, std::vector<SharedTable>& tables) {
    const int o = static_cast<int>(k.objects.size());
    KernelObject object{r.IntroductionStrain, r.Depth, r.Area, static_cast<double>(r.Number)};
    const LaneLawParams law = laneLawOf(r);
    k.law.push_back(law);
    int32_t begin = 0, count = 0;
    if (law.law == LaneLaw::File) {
        auto same = std::find_if(tables.begin(), tables.end(), [&](const SharedTable& t) {
            return *t.type == r.Type && *t.strain == r.FileStrain && *t.stress == r.FileStress;
        });
        if (same == tables.end()) {
            std::vector<FilePoint> pts;
            filePointsOf(r.FileStrain, r.FileStress, pts);
            SharedTable t{&r.Type, &r.FileStrain, &r.FileStress,
                          static_cast<int32_t>(k.points.size()) + 1,
                          static_cast<int32_t>(pts.size())};
            const std::vector<FilePoint> lanePoints = fileLanePoints(pts);
            k.points.insert(k.points.end(), lanePoints.begin(), lanePoints.end());
            same = tables.insert(tables.end(), t);
        }
        begin = same->begin;
        count = same->count;
        k.files.push_back(o);
    }
    if (law.law == LaneLaw::Own) k.owns.push_back(o);
    if (law.law == LaneLaw::Direct) k.direct = true;
    object.pointsBegin = begin;
    object.pointsCount = count;
    k.objects.push_back(object);
}

// Runs shorter than this take every object: finding a block costs some twenty objects'
// strains.
constexpr int kShortestZeroRun = 64;

void noteZeroIntervals(const Kernel& k, Run& run) {
    if (run.end - run.begin < kShortestZeroRun) return;
    const KernelObject& first = k.objects[static_cast<size_t>(run.begin)];
    for (int o = run.begin; o < run.end; ++o) {
        const KernelObject& object = k.objects[static_cast<size_t>(o)];
        if (object.pointsBegin != first.pointsBegin || !(object.e0 == first.e0) ||
            !std::isfinite(object.area) || !std::isfinite(object.number))
            return;
        if (o > run.begin && !(k.objects[static_cast<size_t>(o - 1)].depth <= object.depth))
            return;
    }
    // p[-1] and p[n] stand beside the table; the last point's line is zero (the stress
    // beyond the table).
    const FilePoint* p = k.points.data() + first.pointsBegin;
    for (int j = -1; j < first.pointsCount && run.zeroCount < 2; ++j)
        if (p[j].s == 0 && p[j].slope == 0) run.zeroIntervals[run.zeroCount++] = j;
}

void startKind(Kernel& k, int part, bool solid) {
    k.kinds[part].solid = solid;
    k.kinds[part].begin = static_cast<int>(k.objects.size());
}

void endKind(Kernel& k, int part) {
    KindPart& p = k.kinds[part];
    p.end = static_cast<int>(k.objects.size());
    for (int o = p.begin; o < p.end; ++o) {
        const LaneLaw law = k.law[static_cast<size_t>(o)].law;
        if (p.runs.empty() || p.runs.back().law != law) p.runs.push_back({o, o, law});
        p.runs.back().end = o + 1;
        if (law == LaneLaw::Elastic || law == LaneLaw::FRPBar) p.elastic.push_back(o);
    }
    for (Run& run : p.runs)
        if (run.law == LaneLaw::File) noteZeroIntervals(k, run);
}

std::unique_ptr<Kernel> buildKernel() {
    auto k = std::make_unique<Kernel>();
    std::vector<SharedTable> tables;
    startKind(*k, 0, true);
    for (int32_t i = 0; i < gSolidCount; ++i) {
        typSolid& s = gSolid[static_cast<size_t>(i)];
        // Bound now as the dispatch would bind it at its first call.
        if (!detail::lawIsCurrent(s)) detail::bindSolidLaw(s);
        addObject(*k, s, tables);
        k->solid.push_back(&s);
        k->bar.push_back(nullptr);
    }
    endKind(*k, 0);
    const std::array<BarKindArray, 3> barKinds = barKindArrays();
    for (int part = 1; part <= 3; ++part) {
        const BarKindArray& bk = barKinds[static_cast<size_t>(part - 1)];
        startKind(*k, part, false);
        for (int32_t i = 0; i < bk.count; ++i) {
            typBar& b = bk.records[static_cast<size_t>(i)];
            if (!detail::lawIsCurrent(b) || b.LawKind != bk.kind) detail::bindBarLaw(b, bk.kind);
            addObject(*k, b, tables);
            k->solid.push_back(nullptr);
            k->bar.push_back(&b);
        }
        endKind(*k, part);
    }
    for (int32_t i = 0; i < gExternalCount; ++i) {
        typExternal& e = gExternal[static_cast<size_t>(i)];
        k->externals.push_back({e.Depth, e.Number * e.AxialForce, e.Number * e.BendingMoment, &e});
    }
    k->arrays = recordArrays();
    k->counts = recordCounts();
    const size_t n = k->objects.size();
    k->cursor.assign(n, 0);
    k->ownCursor.assign(n, 0);
    k->lastStrain.assign(n, 0);
    k->lastStress.assign(n, 0);
    return k;
}

int gScopes = 0;
std::unique_ptr<Kernel> gKept;

// ---- one evaluation -------------------------------------------------------------------

// The deformation of a group of lanes, K vectors of them (lane l in vector l / width):
// trial depths x, strain factors phi (the change of strain per unit of depth below x) and
// moment references r for a rotation; increments u for a uniform strain. Lanes from
// `count` on repeat the last one.
template <class V, int K> struct LaneInput {
    int count = 0;
    V x[K]{}, phi[K]{}, r[K]{}, u[K]{};
};

// Each lane's own sums: the lanes of a group are independent chains of additions, each in
// the order of the records.
template <class V, int K> struct LaneSums {
    V C[K]{}, T[K]{}, Mp[K]{}, Mn[K]{};
};

template <class V> KOVA_LANES_INLINE void setLane(V* v, int l, double x) {
    v[l / kLanesOf<V>][l % kLanesOf<V>] = x;
}
template <class V> KOVA_LANES_INLINE double laneAt(const V* v, int l) {
    return v[l / kLanesOf<V>][l % kLanesOf<V>];
}

// A trial evaluation: three lanes of four.
using TrialInput = LaneInput<Lanes, 1>;
using TrialLaneSums = LaneSums<Lanes, 1>;

template <class V, int K> void fillLanes(LaneInput<V, K>& in) {
    for (int l = in.count; l < K * kLanesOf<V>; ++l) {
        setLane(in.x, l, laneAt(in.x, in.count - 1));
        setLane(in.phi, l, laneAt(in.phi, in.count - 1));
        setLane(in.r, l, laneAt(in.r, in.count - 1));
        setLane(in.u, l, laneAt(in.u, in.count - 1));
    }
}

// The evaluations compiled for any x86-64 processor, for one with AVX2 (four lanes in one
// register) and for one with AVX-512 (eight, and masks in registers of their own), each in
// a namespace of its own under its unit's target; the operations, and so the results, are
// the same. The scan takes its trial depths eight at a time, sixteen with AVX-512.
// (GCC only: clang takes no target pragmas, so its builds keep the plain kernel.)
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KOVA_KERNEL_X86 1
#endif

namespace plain {
using ScanLanes = Lanes;
constexpr int kScanVectors = 2;
#include "model/law_lanes.inc"
#include "solver/section_kernel.inc"
} // namespace plain

#ifdef KOVA_KERNEL_X86
namespace avx2 {
#pragma GCC push_options
#pragma GCC target("avx2")
using ScanLanes = Lanes;
constexpr int kScanVectors = 2;
#include "model/law_lanes.inc"
#include "solver/section_kernel.inc"
#pragma GCC pop_options
} // namespace avx2

namespace avx512 {
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl")
using ScanLanes = Lanes8;
constexpr int kScanVectors = 2;
#define KOVA_LANES_AVX512 1
#include "model/law_lanes.inc"
#include "solver/section_kernel.inc"
#undef KOVA_LANES_AVX512
#pragma GCC pop_options
} // namespace avx512
#endif

KernelUnit gForcedUnit = KernelUnit::Automatic;

bool unitPresent(KernelUnit unit) {
    switch (unit) {
    case KernelUnit::Automatic:
    case KernelUnit::Plain:
        return true;
    case KernelUnit::Avx2:
#ifdef KOVA_KERNEL_X86
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case KernelUnit::Avx512:
#ifdef KOVA_KERNEL_X86
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl");
#else
        return false;
#endif
    }
    return false;
}

// The vector unit the evaluations use.
KernelUnit kernelUnit() {
    static const KernelUnit best = unitPresent(KernelUnit::Avx512) ? KernelUnit::Avx512
                                   : unitPresent(KernelUnit::Avx2) ? KernelUnit::Avx2
                                                                   : KernelUnit::Plain;
    return gForcedUnit == KernelUnit::Automatic ? best : gForcedUnit;
}

bool scanOnUnit(Kernel& k, ScanVariant variant, double param, const KernelKinds& kinds,
                const int* active, int count, ScanResult& out) {
    switch (kernelUnit()) {
#ifdef KOVA_KERNEL_X86
    case KernelUnit::Avx512:
        return avx512::scanSums(k, variant, param, kinds, active, count, out);
    case KernelUnit::Avx2:
        return avx2::scanSums(k, variant, param, kinds, active, count, out);
#endif
    default:
        return plain::scanSums(k, variant, param, kinds, active, count, out);
    }
}

template <SumsOf M>
bool evaluate(Kernel& k, const TrialInput& in, const KernelKinds& kinds, TrialLaneSums& out) {
    switch (kernelUnit()) {
#ifdef KOVA_KERNEL_X86
    case KernelUnit::Avx512:
        return avx512::trialSums<M>(k, in, kinds, out);
    case KernelUnit::Avx2:
        return avx2::trialSums<M>(k, in, kinds, out);
#endif
    default:
        return plain::trialSums<M>(k, in, kinds, out);
    }
}

// ---- around an evaluation: the records' state in and out --------------------------------

template <class F> auto withRecord(const Kernel& k, size_t o, F f) {
    return k.solid[o] ? f(*k.solid[o]) : f(*k.bar[o]);
}

bool partIncluded(int part, const KernelKinds& kinds) {
    return part < 3 || kinds.posTendons;
}

// Reads the file laws' cursors from the records and keeps the own laws' ones. False when
// a file law would read its file again (its cursor is not one of its points).
bool takeCursors(Kernel& k) {
    for (int o : k.files) {
        const size_t i = static_cast<size_t>(o);
        const int32_t n = k.objects[i].pointsCount;
        const bool usable = withRecord(k, i, [&](const auto& r) {
            k.cursor[i] = r.FileCursor;
            return r.FileLoaded && r.FileCursor >= 0 && r.FileCursor < n;
        });
        if (!usable) return false;
    }
    for (int o : k.owns)
        k.ownCursor[static_cast<size_t>(o)] =
            withRecord(k, static_cast<size_t>(o), [](const auto& r) { return r.FileCursor; });
    return true;
}

void restoreOwnCursors(Kernel& k) {
    for (int o : k.owns)
        withRecord(k, static_cast<size_t>(o),
                   [&](auto& r) { r.FileCursor = k.ownCursor[static_cast<size_t>(o)]; });
}

// What the direct evaluation leaves in the records beside the totals: the file laws'
// cursors, and UltimateStrain of "Elastic" and "FRP Bar" (the same value every time).
void giveCursorsAndUltimates(Kernel& k, const KernelKinds& kinds) {
    for (int o : k.files)
        withRecord(k, static_cast<size_t>(o),
                   [&](auto& r) { r.FileCursor = k.cursor[static_cast<size_t>(o)]; });
    for (int part = 0; part < 4; ++part) {
        KindPart& kp = k.kinds[part];
        if (kp.ultimateStored || !partIncluded(part, kinds)) continue;
        for (int o : kp.elastic)
            withRecord(k, static_cast<size_t>(o), [&](auto& r) {
                r.UltimateStrain = k.law[static_cast<size_t>(o)].b;
            });
        kp.ultimateStored = true;
    }
}

// The totals of the last lane into the records, as the last direct evaluation leaves them.
void giveTotals(Kernel& k, const KernelKinds& kinds) {
    for (int part = 0; part < 4; ++part) {
        if (!partIncluded(part, kinds)) continue;
        const KindPart& kp = k.kinds[part];
        for (int o = kp.begin; o < kp.end; ++o) {
            const size_t i = static_cast<size_t>(o);
            withRecord(k, i, [&](auto& r) {
                r.StrainTotal = k.lastStrain[i];
                r.StressTotal = k.lastStress[i];
                r.ForceTotal = r.StressTotal * r.Area * r.Number;
            });
        }
    }
    if (kinds.externals)
        for (const ExternalLoad& e : k.externals) {
            e.record->AxialTotal = e.axial;
            e.record->MomentTotal = e.moment;
        }
}

// Runs `body` on the kernel; false (with the records as they were) when the direct
// evaluation has to be made instead.
template <class Body> bool runOnKernel(const KernelKinds& kinds, bool totals, Body body) {
    std::unique_ptr<Kernel> own;
    Kernel* k = nullptr;
    if (gScopes > 0) {
        if (!gKept || gKept->arrays != recordArrays() || gKept->counts != recordCounts())
            gKept = buildKernel();
        k = gKept.get();
    } else {
        own = buildKernel();
        k = own.get();
    }
    if (k->direct) {
        // After the direct evaluation (a question answered, a file read) it may serve.
        gKept.reset();
        return false;
    }
    if (!takeCursors(*k)) {
        gKept.reset();
        return false;
    }
    bool done = false;
    try {
        done = body(*k);
    } catch (...) {
        done = false; // an own law failed: the direct evaluation raises its error
    }
    if (!done) {
        restoreOwnCursors(*k);
        return false;
    }
    giveCursorsAndUltimates(*k, kinds);
    if (totals) giveTotals(*k, kinds);
    return true;
}

void storeTrials(const TrialLaneSums& s, TrialSums& out) {
    for (int l = 0; l < 3; ++l)
        out.at[l] = SectionSums{s.C[0][l], s.T[0][l], s.Mp[0][l], s.Mn[0][l]};
}

KernelKinds kindsOf(ScanVariant variant) {
    switch (variant) {
    case ScanVariant::PreTension:
        return {false, false, false};
    case ScanVariant::PostTension:
        return {true, true, false};
    default:
        return {true, false, true};
    }
}

} // namespace

void setSolverPath(SolverPath path) {
    gPath = path;
}

SolverPath solverPath() {
    return gPath;
}

bool setKernelUnit(KernelUnit unit) {
    if (!unitPresent(unit)) return false;
    gForcedUnit = unit;
    return true;
}

SectionKernelScope::SectionKernelScope() {
    ++gScopes;
}

SectionKernelScope::~SectionKernelScope() {
    if (--gScopes == 0) gKept.reset();
}

void sectionStrainsChanged() {
    gKept.reset();
}

bool kernelScanSums(ScanVariant variant, double param, ScanResult& out) {
    const double top = gBeam[0].Top;
    // The trial depths that are evaluated, in order.
    int active[kScanPoints];
    int count = 0;
    for (int i = 1; i < kScanPoints; ++i) {
        if (variant == ScanVariant::Initial || out.X[i] == top) {
            out.N[i] = 0;
            out.M[i] = 0;
        } else {
            active[count++] = i;
        }
    }
    if (count == 0) return true;
    const KernelKinds kinds = kindsOf(variant);
    return runOnKernel(kinds, false, [&](Kernel& k) {
        return scanOnUnit(k, variant, param, kinds, active, count, out);
    });
}

bool kernelLoadingTrials(const double x[3], double phi, const double r[3], TrialSums& out) {
    const KernelKinds kinds; // every kind
    TrialInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l) {
        in.x[0][l] = x[l];
        in.phi[0][l] = phi;
        in.r[0][l] = r[l];
    }
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        TrialLaneSums s;
        if (!evaluate<SumsOf::Loading>(k, in, kinds, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

bool kernelRotationTrials(const KernelKinds& kinds, const double x[3], const double phi[3],
                          const double r[3], TrialSums& out) {
    TrialInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l) {
        in.x[0][l] = x[l];
        in.phi[0][l] = phi[l];
        in.r[0][l] = r[l];
    }
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        TrialLaneSums s;
        if (!evaluate<SumsOf::Section>(k, in, kinds, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

bool kernelUniformTrials(const KernelKinds& kinds, const double u[3], TrialSums& out) {
    TrialInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l)
        in.u[0][l] = u[l];
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        TrialLaneSums s;
        if (!evaluate<SumsOf::Forces>(k, in, kinds, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

} // namespace kova::solver
