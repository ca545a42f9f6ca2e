// The section kernel over flat arrays. The objects of each kind stand in record order, in
// runs of one law; an evaluation goes kind by kind and run by run through blocks of
// objects: their strains in four lanes, their stresses by the lane form of the law, then
// their forces and moments added into the four lanes' sums in record order. A file law's
// cursor is carried through the lanes in order, as the direct evaluation moves it.
#include "solver/section_kernel.h"

#include "model/law_lanes.h"
#include "model/laws.h"
#include "model/records.h"
#include "util/math.h"

#include <algorithm>
#include <array>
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

struct Kernel {
    // One entry per Solid, Bar, PreTendon and PosTendon, in that order of kinds.
    std::vector<double> e0, depth, area, number;
    std::vector<LaneLawParams> law;
    std::vector<int32_t> pointsBegin, pointsCount; // a file law's points
    std::vector<int32_t> cursor;                   // a file law's cursor during an evaluation
    std::vector<int32_t> ownCursor;                // an own law's cursor before an evaluation
    std::vector<typSolid*> solid;                  // the record: a Solid's ...
    std::vector<typBar*> bar;                      // ... or a bar's or tendon's
    std::vector<double> lastStrain, lastStress;    // the last lane, for the records
    std::vector<int> files, owns;                  // objects with a file law, an own law
    std::vector<FilePoint> points;                 // the point tables, each file once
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
    const int o = static_cast<int>(k.e0.size());
    k.e0.push_back(r.IntroductionStrain);
    k.depth.push_back(r.Depth);
    k.area.push_back(r.Area);
    k.number.push_back(r.Number);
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
                          static_cast<int32_t>(k.points.size()), static_cast<int32_t>(pts.size())};
            k.points.insert(k.points.end(), pts.begin(), pts.end());
            same = tables.insert(tables.end(), t);
        }
        begin = same->begin;
        count = same->count;
        k.files.push_back(o);
    }
    if (law.law == LaneLaw::Own) k.owns.push_back(o);
    if (law.law == LaneLaw::Direct) k.direct = true;
    k.pointsBegin.push_back(begin);
    k.pointsCount.push_back(count);
}

void startKind(Kernel& k, int part, bool solid) {
    k.kinds[part].solid = solid;
    k.kinds[part].begin = static_cast<int>(k.e0.size());
}

void endKind(Kernel& k, int part) {
    KindPart& p = k.kinds[part];
    p.end = static_cast<int>(k.e0.size());
    for (int o = p.begin; o < p.end; ++o) {
        const LaneLaw law = k.law[static_cast<size_t>(o)].law;
        if (p.runs.empty() || p.runs.back().law != law) p.runs.push_back({o, o, law});
        p.runs.back().end = o + 1;
        if (law == LaneLaw::Elastic || law == LaneLaw::FRPBar) p.elastic.push_back(o);
    }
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
    const size_t n = k->e0.size();
    k->cursor.assign(n, 0);
    k->ownCursor.assign(n, 0);
    k->lastStrain.assign(n, 0);
    k->lastStress.assign(n, 0);
    return k;
}

int gScopes = 0;
std::unique_ptr<Kernel> gKept;

// ---- one evaluation -------------------------------------------------------------------

// The deformation of the lanes: trial depths x, strain factors phi (the change of strain
// per unit of depth below x) and moment references r for a rotation; increments u for a
// uniform strain. Lanes from `count` on repeat the last one.
struct LaneInput {
    int count = 0;
    Lanes x{}, phi{}, r{}, u{};
};

struct LaneSums {
    Lanes C{}, T{}, Mp{}, Mn{};
};

constexpr int kBlock = 64;

// The strains of a block of objects.
KOVA_LANES_INLINE void blockStrains(const Kernel& k, int first, int count, StrainOf mode, bool solid,
                  const LaneInput& in, Lanes* E) {
    const double* e0 = k.e0.data() + first;
    const double* d = k.depth.data() + first;
    switch (mode) {
    case StrainOf::Rotation:
        if (solid)
            for (int j = 0; j < count; ++j)
                E[j] = e0[j] - (d[j] - in.x) * in.phi;
        else
            for (int j = 0; j < count; ++j)
                E[j] = e0[j] + (d[j] - in.x) * in.phi;
        break;
    case StrainOf::Uniform:
        if (solid)
            for (int j = 0; j < count; ++j)
                E[j] = e0[j] + in.u;
        else
            for (int j = 0; j < count; ++j)
                E[j] = e0[j] - in.u;
        break;
    case StrainOf::Held:
        for (int j = 0; j < count; ++j)
            E[j] = broadcast(e0[j]);
        break;
    }
}

// The stresses of a block of objects of one law, lanes 0 to lanes - 1 (a file law's and
// an own law's lanes beyond are 0).
template <LaneLaw L>
KOVA_LANES_INLINE void blockStresses(Kernel& k, int first, int count, const Lanes* E, Lanes* S, int lanes) {
    for (int j = 0; j < count; ++j) {
        const int o = first + j;
        if constexpr (L == LaneLaw::File) {
            // Lane by lane (the cursor goes from lane to lane); each stress is stored
            // alone, and the block's stresses are read as lanes only after the block.
            const FilePoint* p = k.points.data() + k.pointsBegin[static_cast<size_t>(o)];
            const int n = k.pointsCount[static_cast<size_t>(o)];
            int32_t c = k.cursor[static_cast<size_t>(o)];
            const Lanes x = E[j];
            // Mostly every lane lies in the interval the cursor stands at: looking up
            // from the cursor's point (above it) or down to it (at or below it), each
            // lane then finds that interval and leaves the cursor where it is.
            if (c <= n - 2 && allLanes((x > p[c].e) & (x <= p[c + 1].e))) {
                S[j] = p[c].s + p[c].slope * (x - p[c].e);
                continue;
            }
            if (c >= 1 && allLanes((p[c - 1].e <= x) & (x <= p[c].e))) {
                S[j] = p[c - 1].s + p[c - 1].slope * (x - p[c - 1].e);
                continue;
            }
            for (int l = 0; l < kLanes; ++l) {
                double stress = 0;
                if (l < lanes) {
                    const double x = E[j][l];
                    const int i = fileInterval(p, n, c, x);
                    if (i >= 0) stress = p[i].s + p[i].slope * (x - p[i].e);
                }
                S[j][l] = stress;
            }
            k.cursor[static_cast<size_t>(o)] = c;
        } else if constexpr (L == LaneLaw::Own) {
            typSolid* so = k.solid[static_cast<size_t>(o)];
            typBar* b = k.bar[static_cast<size_t>(o)];
            for (int l = 0; l < kLanes; ++l)
                S[j][l] = l >= lanes ? 0.0 : so ? so->Law(E[j][l], *so) : b->Law(E[j][l], *b);
        } else {
            const LaneLawParams& p = k.law[static_cast<size_t>(o)];
            S[j] = laneStress<L>(p, E[j]);
        }
    }
}

KOVA_LANES_INLINE void stressesOfRun(LaneLaw law, Kernel& k, int first, int count, const Lanes* E, Lanes* S,
                   int lanes) {
    switch (law) {
#define KOVA_LAW_CASE(L)                                                                           \
    case LaneLaw::L:                                                                               \
        blockStresses<LaneLaw::L>(k, first, count, E, S, lanes);                                  \
        break;
        KOVA_LAW_CASE(Zero)
        KOVA_LAW_CASE(Elastic)
        KOVA_LAW_CASE(FRPBar)
        KOVA_LAW_CASE(SolidJSCE)
        KOVA_LAW_CASE(SolidKentPark)
        KOVA_LAW_CASE(BarJSCE)
        KOVA_LAW_CASE(TendonJSCE)
        KOVA_LAW_CASE(BarSteel)
        KOVA_LAW_CASE(TendonSteel)
        KOVA_LAW_CASE(File)
        KOVA_LAW_CASE(Own)
#undef KOVA_LAW_CASE
    case LaneLaw::Direct:
        break; // never evaluated here (the whole evaluation goes direct)
    }
}

// The forces of a block added into the sums, object by object. Where a sum takes nothing
// from an object it adds (or subtracts) +0.0, which leaves it unchanged: no sum is ever
// -0.0 (it starts at +0.0, and a rounded sum is -0.0 only from two -0.0 terms).
template <SumsOf M>
KOVA_LANES_INLINE void blockSums(const Kernel& k, int first, int count, bool solid,
                                 const LaneInput& in, const Lanes* S, LaneSums& sums,
                                 Lanes& finite) {
    const Lanes zero{};
    LaneSums s = sums; // in registers for the loop
    Lanes check = finite;
    for (int j = 0; j < count; ++j) {
        const size_t o = static_cast<size_t>(first + j);
        check += S[j] - S[j]; // NaN in a lane whose stress is no finite number
        const Lanes F = S[j] * k.area[o] * k.number[o];
        const double D = k.depth[o];
        if constexpr (M == SumsOf::Section) {
            const Lanes arm = (D - in.r) * F;
            if (solid) {
                const LaneMask pos = F > 0;
                s.C += select(pos, F, zero);
                s.T += select(pos, zero, -F);
                const LaneMask sag = (D - in.x) * F < 0;
                s.Mp -= select(sag, arm, zero);
                s.Mn += select(sag, zero, arm);
            } else {
                const LaneMask neg = F < 0;
                s.C += select(neg, -F, zero);
                s.T += select(neg, zero, F);
                const LaneMask sag = (D - in.x) * F > 0;
                s.Mp += select(sag, arm, zero);
                s.Mn -= select(sag, zero, arm);
            }
        } else if constexpr (M == SumsOf::Loading) {
            if (solid) {
                const LaneMask pos = F > 0;
                s.C += select(pos, F, zero);
                s.T -= select(pos, zero, F);
                s.Mp -= (D - in.r) * F;
            } else {
                const LaneMask neg = F < 0;
                s.C -= select(neg, F, zero);
                s.T += select(neg, zero, F);
                s.Mp += (D - in.r) * F;
            }
        } else {
            if (solid) {
                const LaneMask pos = F > 0;
                s.C += select(pos, F, zero);
                s.T += select(pos, zero, -F);
            } else {
                const LaneMask neg = F < 0;
                s.C += select(neg, -F, zero);
                s.T += select(neg, zero, F);
            }
        }
    }
    sums = s;
    finite = check;
}

template <SumsOf M> KOVA_LANES_INLINE void addExternals(const Kernel& k, const LaneInput& in, LaneSums& s) {
    const Lanes zero{};
    for (const ExternalLoad& e : k.externals) {
        const double F = e.axial, B = e.moment;
        if constexpr (M == SumsOf::Section) {
            // A tension-positive force, then the bending moment.
            if (F < 0)
                s.C += -F;
            else
                s.T += F;
            const Lanes arm = (e.depth - in.r) * F;
            const LaneMask sag = (e.depth - in.x) * F > 0;
            s.Mp += select(sag, arm, zero);
            s.Mn -= select(sag, zero, arm);
            if (B < 0)
                s.Mp -= B;
            else
                s.Mn += B;
        } else if constexpr (M == SumsOf::Loading) {
            if (F < 0)
                s.C -= F;
            else
                s.T += F;
            s.Mp += (e.depth - in.r) * F;
            s.Mp -= B;
        } else {
            if (F < 0)
                s.C += -F;
            else
                s.T += F;
        }
    }
}

// One pass over the section for the lanes of `in`. False when a lane's stress is no
// finite number. keepLast keeps the last lane's strains and stresses for the records.
template <SumsOf M>
KOVA_LANES_INLINE bool evaluateLanes(Kernel& k, const LaneInput& in, StrainOf mode, const KernelKinds& kinds,
                   bool keepLast, LaneSums& out) {
    LaneSums s;
    Lanes check{};
    Lanes E[kBlock], S[kBlock];
    const int last = in.count - 1;
    uint64_t objects = 0;
    for (int part = 0; part < 4; ++part) {
        if (part == 3 && !kinds.posTendons) continue;
        const KindPart& kp = k.kinds[part];
        objects += static_cast<uint64_t>(kp.end - kp.begin);
        const StrainOf partMode = part == 3 && kinds.posHeld ? StrainOf::Held : mode;
        for (const Run& run : kp.runs) {
            for (int b = run.begin; b < run.end; b += kBlock) {
                const int count = std::min(kBlock, run.end - b);
                blockStrains(k, b, count, partMode, kp.solid, in, E);
                stressesOfRun(run.law, k, b, count, E, S, in.count);
                blockSums<M>(k, b, count, kp.solid, in, S, s, check);
                if (keepLast) {
                    for (int j = 0; j < count; ++j) {
                        k.lastStrain[static_cast<size_t>(b + j)] = E[j][last];
                        k.lastStress[static_cast<size_t>(b + j)] = S[j][last];
                    }
                }
            }
        }
    }
    if (kinds.externals) addExternals<M>(k, in, s);
    if (!allFinite(check)) return false;
    countLawEvaluations(objects * static_cast<uint64_t>(in.count));
    out = s;
    return true;
}

// The three kinds of evaluation, each compiled twice: for any x86-64 processor and for one
// with AVX2, where the four lanes are one register (the operations, and so the results,
// are the same). The processor is asked once.
#if defined(__GNUC__) && defined(__x86_64__)
#define KOVA_KERNEL_AVX2 1
#endif

template <SumsOf M>
KOVA_LANES_INLINE bool evaluateKind(Kernel& k, const LaneInput& in, const KernelKinds& kinds,
                                    bool keepLast, LaneSums& out) {
    const StrainOf mode = M == SumsOf::Forces ? StrainOf::Uniform : StrainOf::Rotation;
    return evaluateLanes<M>(k, in, mode, kinds, keepLast, out);
}

template <SumsOf M>
bool evaluatePlain(Kernel& k, const LaneInput& in, const KernelKinds& kinds, bool keepLast,
                   LaneSums& out) {
    return evaluateKind<M>(k, in, kinds, keepLast, out);
}

#ifdef KOVA_KERNEL_AVX2
template <SumsOf M>
__attribute__((target("avx2"))) bool evaluateAvx2(Kernel& k, const LaneInput& in,
                                                  const KernelKinds& kinds, bool keepLast,
                                                  LaneSums& out) {
    return evaluateKind<M>(k, in, kinds, keepLast, out);
}
#endif

template <SumsOf M>
bool evaluate(Kernel& k, const LaneInput& in, const KernelKinds& kinds, bool keepLast,
              LaneSums& out) {
#ifdef KOVA_KERNEL_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return evaluateAvx2<M>(k, in, kinds, keepLast, out);
#endif
    return evaluatePlain<M>(k, in, kinds, keepLast, out);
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
        const int32_t n = k.pointsCount[i];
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

void fillLanes(LaneInput& in) {
    for (int l = in.count; l < kLanes; ++l) {
        in.x[l] = in.x[in.count - 1];
        in.phi[l] = in.phi[in.count - 1];
        in.r[l] = in.r[in.count - 1];
        in.u[l] = in.u[in.count - 1];
    }
}

void storeTrials(const LaneSums& s, TrialSums& out) {
    for (int l = 0; l < 3; ++l)
        out.at[l] = SectionSums{s.C[l], s.T[l], s.Mp[l], s.Mn[l]};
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
    const typBeam& beam = gBeam[0];
    const double top = beam.Top;
    const double height = beam.Bottom - beam.Top;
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
        for (int first = 0; first < count; first += kLanes) {
            LaneInput in;
            in.count = std::min(kLanes, count - first);
            for (int l = 0; l < in.count; ++l) {
                const double xi = out.X[active[first + l]];
                const double V = variant == ScanVariant::Loading ? (xi - top) * param : param;
                in.x[l] = xi;
                in.phi[l] = V / (xi - top);
                in.r[l] = util::fncMathIsNegligible(xi, height) ? top : xi;
            }
            fillLanes(in);
            LaneSums s;
            if (!evaluate<SumsOf::Section>(k, in, kinds, false, s)) return false;
            for (int l = 0; l < in.count; ++l) {
                const int i = active[first + l];
                out.N[i] = s.C[l] - s.T[l];
                out.M[i] = s.Mp[l] - s.Mn[l];
            }
        }
        return true;
    });
}

bool kernelLoadingTrials(const double x[3], double phi, const double r[3], TrialSums& out) {
    const KernelKinds kinds; // every kind
    LaneInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l) {
        in.x[l] = x[l];
        in.phi[l] = phi;
        in.r[l] = r[l];
    }
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        LaneSums s;
        if (!evaluate<SumsOf::Loading>(k, in, kinds, true, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

bool kernelRotationTrials(const KernelKinds& kinds, const double x[3], const double phi[3],
                          const double r[3], TrialSums& out) {
    LaneInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l) {
        in.x[l] = x[l];
        in.phi[l] = phi[l];
        in.r[l] = r[l];
    }
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        LaneSums s;
        if (!evaluate<SumsOf::Section>(k, in, kinds, true, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

bool kernelUniformTrials(const KernelKinds& kinds, const double u[3], TrialSums& out) {
    LaneInput in;
    in.count = 3;
    for (int l = 0; l < 3; ++l)
        in.u[l] = u[l];
    fillLanes(in);
    return runOnKernel(kinds, true, [&](Kernel& k) {
        LaneSums s;
        if (!evaluate<SumsOf::Forces>(k, in, kinds, true, s)) return false;
        storeTrials(s, out);
        return true;
    });
}

} // namespace kova::solver
