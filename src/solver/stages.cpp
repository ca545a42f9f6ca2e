#include "solver/stages.h"

#include "model/calc_error.h"
#include "model/laws.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "solver/newton.h"
#include "solver/presentation.h"
#include "solver/runcontrol.h"
#include "solver/scan.h"
#include "solver/section_kernel.h"
#include "solver/section_sums.h"
#include "solver/settings.h"
#include "util/math.h"

#include <limits>

namespace kova::solver {

using namespace kova::model;
using platform::setStatusText;

namespace {

enum class Stage { PreTension, PostTension, External };

// The natural scale of the strain variables u and V for the trial points at 0.
constexpr double kStrainScale = 1e-3;
// The span of strain that a search on u or V samples finely on either side of where its
// loop started (wider than the curve of any law before its end); beyond it the spacing
// doubles out to kStrainReach.
constexpr double kStrainSpan = 0.01;
// How far beyond the section a search on the depth of a rotation goes, in section
// heights: the strains there are within a thousandth of V of those of a depth at
// infinity, where the curvature vanishes.
constexpr double kRotationReach = 1000;

// Which kinds take part in a stage and how.
struct Roles {
    bool posTendons = false; // evaluated at all
    bool posHeld = false;    // held at their base strain (not bonded yet)
    bool externals = false;
};

KernelKinds kernelKinds(const Roles& roles) {
    return {roles.posTendons, roles.posHeld, roles.externals};
}

Roles rolesOf(Stage st) {
    switch (st) {
    case Stage::PreTension:
        return {false, false, false};
    case Stage::PostTension:
        return {true, true, false};
    case Stage::External:
        return {true, false, true};
    }
    return {};
}

template <class Law> void setTotals(typBar& b, double strain, Law law) {
    b.StrainTotal = strain;
    b.StressTotal = law(b.StrainTotal, b);
    b.ForceTotal = b.StressTotal * b.Area * b.Number;
}

void setSolidTotals(typSolid& s, double strain) {
    s.StrainTotal = strain;
    s.StressTotal = fncSSSolid(s.StrainTotal, s);
    s.ForceTotal = s.StressTotal * s.Area * s.Number;
}

void setExternalTotals(typExternal& e) {
    e.AxialTotal = e.Number * e.AxialForce;
    e.MomentTotal = e.Number * e.BendingMoment;
}

// One evaluation of phase N at the uniform strain increment u.
SectionSums evaluateUniform(const Roles& roles, double u) {
    SectionSums s;
    for (int32_t k = 0; k < gSolidCount; ++k) {
        typSolid& so = gSolid[k];
        setSolidTotals(so, so.IntroductionStrain + u);
        s.addSolidForce(so.ForceTotal);
    }
    for (int32_t k = 0; k < gBarCount; ++k) {
        setTotals(gBar[k], gBar[k].IntroductionStrain - u, fncSSBar);
        s.addTensionForce(gBar[k].ForceTotal);
    }
    for (int32_t k = 0; k < gPreTendonCount; ++k) {
        setTotals(gPreTendon[k], gPreTendon[k].IntroductionStrain - u, fncSSPreTendon);
        s.addTensionForce(gPreTendon[k].ForceTotal);
    }
    if (roles.posTendons) {
        for (int32_t k = 0; k < gPosTendonCount; ++k) {
            typTendon& t = gPosTendon[k];
            setTotals(t, roles.posHeld ? t.IntroductionStrain : t.IntroductionStrain - u,
                      fncSSPosTendon);
            s.addTensionForce(t.ForceTotal);
        }
    }
    if (roles.externals) {
        for (int32_t k = 0; k < gExternalCount; ++k) {
            setExternalTotals(gExternal[k]);
            s.addTensionForce(gExternal[k].AxialTotal);
        }
    }
    return s;
}

// The curvature of a trial of loop MN: top-fibre strain increment V at trial depth x. A
// trial depth at the top fibre has no defined curvature: no strain change then.
double rotationCurvature(double V, double x) {
    const typBeam& beam = gBeam[0];
    return x == beam.Top ? 0 : V / (x - beam.Top);
}

// One evaluation of loop MN: top-fibre strain increment V, trial depth x.
SectionSums evaluateRotation(const Roles& roles, double V, double x, double& curvature) {
    const typBeam& beam = gBeam[0];
    curvature = rotationCurvature(V, x);
    const double phi = curvature;
    const double xm = util::fncMathIsNegligible(x, beam.Bottom - beam.Top) ? beam.Top : x;
    SectionSums s;
    for (int32_t k = 0; k < gSolidCount; ++k) {
        typSolid& so = gSolid[k];
        setSolidTotals(so, so.IntroductionStrain - (so.Depth - x) * phi);
        s.addSolid(so.ForceTotal, so.Depth, x, xm);
    }
    for (int32_t k = 0; k < gBarCount; ++k) {
        typBar& b = gBar[k];
        setTotals(b, b.IntroductionStrain + (b.Depth - x) * phi, fncSSBar);
        s.addTension(b.ForceTotal, b.Depth, x, xm);
    }
    for (int32_t k = 0; k < gPreTendonCount; ++k) {
        typTendon& t = gPreTendon[k];
        setTotals(t, t.IntroductionStrain + (t.Depth - x) * phi, fncSSPreTendon);
        s.addTension(t.ForceTotal, t.Depth, x, xm);
    }
    if (roles.posTendons) {
        for (int32_t k = 0; k < gPosTendonCount; ++k) {
            typTendon& t = gPosTendon[k];
            setTotals(t,
                      roles.posHeld ? t.IntroductionStrain
                                    : t.IntroductionStrain + (t.Depth - x) * phi,
                      fncSSPosTendon);
            s.addTension(t.ForceTotal, t.Depth, x, xm);
        }
    }
    if (roles.externals) {
        for (int32_t k = 0; k < gExternalCount; ++k) {
            typExternal& e = gExternal[k];
            setExternalTotals(e);
            s.addTension(e.AxialTotal, e.Depth, x, xm);
            s.addMoment(e.MomentTotal);
        }
    }
    return s;
}

double tolerance(double a, double b) {
    return util::fncMathMin(a, b) * SolverSettings.PrecisionFactor / 1000;
}

// Ends of the two phases. Each returns false when the job was ended.
bool endOfPhaseN() {
    platform::playSound(SolverSettings.MessagesPausePreLoadingSound);
    if (isOn(SolverSettings.MessagesPausePreLoading)) return fncSolverPause("End (N)") != 4;
    return true;
}

bool endOfPhaseM() {
    platform::playSound(SolverSettings.MessagesPausePreLoadingSound);
    if (isOn(SolverSettings.MessagesPausePreLoading)) return fncSolverPause("End (MN/MM)") != 4;
    switch (fncSolverWaitJobState()) {
    case 2:
        return fncSolverPause("End (N), (MN/MM)") != 4;
    case 4:
        return false;
    default:
        return true;
    }
}

// A trial of a search on the forces: residual C - T and the stages' tolerance.
BalanceProbe forceProbe(const SectionSums& sums) {
    return {sums.C - sums.T, tolerance(sums.C, sums.T), sums.C, sums.T};
}

// A search on a strain variable from w0.
BalanceSearch strainSearch(double w0, std::function<BalanceProbe(double)> probe) {
    BalanceSearch b;
    b.low = w0 - kStrainSpan;
    b.high = w0 + kStrainSpan;
    b.step = 2 * kStrainSpan / kSearchSamples;
    b.reachLow = w0 - kStrainReach;
    b.reachHigh = w0 + kStrainReach;
    b.probe = std::move(probe);
    return b;
}

// What a stage's moment loop carries from one evaluation to the next, kept while a search
// tries other values: the depth loop's results and every object's totals.
struct RotationState {
    double depth = 0, curvature = 0, Vj = 0;
    int32_t n = 0;
    SectionSums last;
    std::vector<typSolid> solids;
    std::vector<typBar> bars;
    std::vector<typTendon> preTendons, posTendons;
    std::vector<typExternal> externals;

    void keepRecords() {
        solids = gSolid;
        bars = gBar;
        preTendons = gPreTendon;
        posTendons = gPosTendon;
        externals = gExternal;
    }
    void putBackRecords() const {
        gSolid = solids;
        gBar = bars;
        gPreTendon = preTendons;
        gPosTendon = posTendons;
        gExternal = externals;
    }
};

bool stopped(NewtonEnd e) {
    return e != NewtonEnd::Converged && e != NewtonEnd::Accepted;
}

// Unwinds the nested loops when an inner loop stops the stage.
struct StageStopped {};

// The starting force P and moment M about yg of the stage.
void startingForces(Stage st, double yg, double& P, double& M) {
    P = 0;
    M = 0;
    auto addBars = [&](std::vector<typBar>& bars, int32_t count, auto law, double sign) {
        for (int32_t k = 0; k < count; ++k) {
            typBar& b = bars[k];
            const double f = law(b.IntroductionStrain, b) * b.Area * b.Number;
            P += sign * f;
            M += sign * f * (b.Depth - yg);
        }
    };
    switch (st) {
    case Stage::PreTension: {
        addBars(gBar, gBarCount, fncSSBar, 1);
        addBars(gPreTendon, gPreTendonCount, fncSSPreTendon, 1);
        double Ps = 0, Ms = 0; // the Solids' sums, subtracted as a whole
        for (int32_t k = 0; k < gSolidCount; ++k) {
            typSolid& so = gSolid[k];
            const double f = fncSSSolid(so.IntroductionStrain, so) * so.Area * so.Number;
            Ps += f;
            Ms += f * (so.Depth - yg);
        }
        P -= Ps;
        M -= Ms;
        break;
    }
    case Stage::PostTension:
        addBars(gPosTendon, gPosTendonCount, fncSSPosTendon, 1);
        break;
    case Stage::External:
        for (int32_t k = 0; k < gExternalCount; ++k) {
            const typExternal& e = gExternal[k];
            P += e.Number * e.AxialForce;
            M += e.Number * e.AxialForce * (e.Depth - yg) - e.Number * e.BendingMoment;
        }
        break;
    }
}

// a / b, or 0 where the section record has no value (a zero area, modulus or modulus of
// section): the iteration then starts from 0.
double startValue(double a, double b) {
    return b != 0 ? a / b : 0;
}

void scanOf(Stage st, double V, double x) {
    switch (st) {
    case Stage::PreTension:
        fncSolverScanPreTension(V, x);
        break;
    case Stage::PostTension:
        fncSolverScanPostTension(V, x);
        break;
    case Stage::External:
        fncSolverScanExternal(V, x);
        break;
    }
}

bool runIteratingStage(Stage st, const QString& name, const typSectionParameter& sec,
                       double& curvature, double& depth) {
    const SectionKernelScope kernel; // the section's arrays, kept for the stage
    const typBeam& beam = gBeam[0];
    const double height = beam.Bottom - beam.Top;
    const Roles roles = rolesOf(st);
    setStatusText("Calculation", name);
    depth = sec.yg;

    double P = 0, M = 0;
    startingForces(st, sec.yg, P, M);
    double u = startValue(startValue(P, sec.A), sec.E);
    double V = -startValue(startValue(M, sec.ZPrime), sec.E);

    // Phase N: the uniform strain increment u.
    SectionSums last;
    setStatusText("Status", "Start (N)");
    int32_t n = 1;
    NewtonLoop phaseN;
    phaseN.scale = kStrainScale;
    phaseN.startText = "Start (N)";
    phaseN.failText = "Can't reach convergence (N).";
    phaseN.evaluate = [&](double w) {
        setStatusText("Iteration", QString::number(n));
        last = evaluateUniform(roles, w);
        return last.C - last.T;
    };
    phaseN.evaluateTrials = [&](const double* w, double* R) {
        TrialSums t;
        if (fastSolverPath() && kernelUniformTrials(kernelKinds(roles), w, t)) {
            for (int k = 0; k < 3; ++k) {
                setStatusText("Iteration", QString::number(n));
                R[k] = t.at[k].C - t.at[k].T;
            }
            last = t.at[2];
            return;
        }
        for (int k = 0; k < 3; ++k)
            R[k] = phaseN.evaluate(w[k]);
    };
    phaseN.tolerance = [&] { return tolerance(last.C, last.T); };
    phaseN.afterTrials = [] {
        fncSolverShowObjectTables();
        fncSolverShowDistributionCharts();
    };
    phaseN.search = strainSearch(u, [&](double w) {
        last = evaluateUniform(roles, w);
        return forceProbe(last);
    });
    if (stopped(runNewton(phaseN, u, n))) return false;
    if (!endOfPhaseN()) return false;
    fncSolverCommitStage();
    fncSolverShowPreLoadingTables();

    // Phase MM/MN: the top-fibre strain V, each trial a whole loop on the depth.
    setStatusText("Status", "Start (MM)");
    int32_t m = 1;
    double Vj = 0;
    NewtonLoop loopMN;
    loopMN.scale = height;
    loopMN.startText = "Start (MN)";
    loopMN.failText = "Can't reach convergence (MN).";
    loopMN.evaluate = [&](double x) {
        setStatusText("Iteration", QString::number(n) + "/" + QString::number(m));
        depth = x;
        last = evaluateRotation(roles, Vj, x, curvature);
        return last.C - last.T;
    };
    loopMN.evaluateTrials = [&](const double* x, double* R) {
        if (fastSolverPath()) {
            double phi[3], xm[3];
            for (int k = 0; k < 3; ++k) {
                phi[k] = rotationCurvature(Vj, x[k]);
                xm[k] = util::fncMathIsNegligible(x[k], height) ? beam.Top : x[k];
            }
            TrialSums t;
            if (kernelRotationTrials(kernelKinds(roles), x, phi, xm, t)) {
                for (int k = 0; k < 3; ++k) {
                    setStatusText("Iteration", QString::number(n) + "/" + QString::number(m));
                    R[k] = t.at[k].C - t.at[k].T;
                }
                depth = x[2];
                curvature = phi[2];
                last = t.at[2];
                return;
            }
        }
        for (int k = 0; k < 3; ++k)
            R[k] = loopMN.evaluate(x[k]);
    };
    loopMN.tolerance = [&] { return tolerance(last.C, last.T); };
    loopMN.search.low = beam.Top;
    loopMN.search.high = beam.Bottom;
    loopMN.search.step = height / kSearchSamples;
    loopMN.search.reachLow = beam.Top - kRotationReach * height;
    loopMN.search.reachHigh = beam.Bottom + kRotationReach * height;
    loopMN.search.probe = [&](double x) {
        depth = x;
        last = evaluateRotation(roles, Vj, x, curvature);
        BalanceProbe p = forceProbe(last);
        // At the top itself the rotation has no curvature: no balance of V there.
        if (x == beam.Top) p.residual = std::numeric_limits<double>::quiet_NaN();
        return p;
    };
    // The depth loop as one trial of the moment loop's search: a failure there leaves that
    // trial without a balance, and nothing is asked or logged.
    NewtonLoop quietMN = loopMN;
    quietMN.quiet = true;

    NewtonLoop loopMM;
    loopMM.scale = kStrainScale;
    // Each trial leaves the depth where its loop MN ended: w is tested first, and the
    // offset trials start from the depth the iteration began with.
    loopMM.carriedState.get = [&] { return depth; };
    loopMM.carriedState.set = [&](double d) { depth = d; };
    loopMM.startText = "Start (MM)";
    loopMM.failText = "Can't reach convergence (MM).";
    loopMM.evaluate = [&](double w) {
        setStatusText("Status", "Start (MN)");
        n = 1;
        Vj = w;
        double x = depth;
        if (stopped(runNewton(loopMN, x, n))) throw StageStopped{};
        return last.Mp - last.Mn;
    };
    loopMM.tolerance = [&] { return tolerance(last.Mp, last.Mn); };
    loopMM.afterTrials = [&] {
        fncSolverShowObjectTables();
        fncSolverShowDistributionCharts();
        scanOf(st, V, depth);
    };
    // Each trial of the search is a whole depth loop from the depth where the moment loop
    // started.
    const double depthAtMM = depth;
    loopMM.search = strainSearch(V, [&](double w) {
        Vj = w;
        n = 1;
        depth = depthAtMM;
        double x = depth;
        const NewtonEnd e = runNewton(quietMN, x, n);
        if (e == NewtonEnd::Ended) throw StageStopped{};
        BalanceProbe p{last.Mp - last.Mn, tolerance(last.Mp, last.Mn), last.Mp, last.Mn};
        if (e != NewtonEnd::Converged) p.residual = std::numeric_limits<double>::quiet_NaN();
        return p;
    });
    RotationState kept;
    loopMM.search.keep = [&] {
        kept.depth = depth;
        kept.curvature = curvature;
        kept.Vj = Vj;
        kept.n = n;
        kept.last = last;
        kept.keepRecords();
    };
    loopMM.search.putBack = [&] {
        depth = kept.depth;
        curvature = kept.curvature;
        Vj = kept.Vj;
        n = kept.n;
        last = kept.last;
        kept.putBackRecords();
    };
    try {
        if (stopped(runNewton(loopMM, V, m))) return false;
    } catch (const StageStopped&) {
        return false;
    }
    if (!endOfPhaseM()) return false;
    fncSolverCommitStage();
    fncSolverShowPreLoadingTables();
    return true;
}

// A calculation error of a material law ends the stage with a log row naming it.
template <class Body> bool guarded(Body body) {
    try {
        return body();
    } catch (const CalculationError& e) {
        fncSolverLog(e.message(), 0, 0);
        return false;
    }
}

} // namespace

void fncSolverCommitStage() {
    auto commit = [](auto& records, int32_t count) {
        for (int32_t k = 0; k < count; ++k) {
            auto& r = records[k];
            r.IntroductionStrain = r.StrainTotal;
            r.StressPreLoading = r.StressTotal;
            r.ForcePreLoading = r.ForceTotal;
        }
    };
    commit(gSolid, gSolidCount);
    commit(gBar, gBarCount);
    commit(gPreTendon, gPreTendonCount);
    commit(gPosTendon, gPosTendonCount);
    for (int32_t k = 0; k < gExternalCount; ++k) {
        gExternal[k].AxialPreLoading = gExternal[k].AxialTotal;
        gExternal[k].MomentPreLoading = gExternal[k].MomentTotal;
    }
    sectionStrainsChanged();
}

bool fncSolverStageInitial(const typSectionParameter& section, double& curvature, double& depth) {
    return guarded([&] {
        setStatusText("Calculation", "Initial");
        depth = section.yg;
        setStatusText("Status", "Start (N)");
        for (int32_t k = 0; k < gSolidCount; ++k)
            setSolidTotals(gSolid[k], gSolid[k].IntroductionStrain);
        for (int32_t k = 0; k < gBarCount; ++k)
            setTotals(gBar[k], gBar[k].IntroductionStrain, fncSSBar);
        for (int32_t k = 0; k < gPreTendonCount; ++k)
            setTotals(gPreTendon[k], gPreTendon[k].IntroductionStrain, fncSSPreTendon);
        for (int32_t k = 0; k < gPosTendonCount; ++k)
            setTotals(gPosTendon[k], gPosTendon[k].IntroductionStrain, fncSSPosTendon);
        for (int32_t k = 0; k < gExternalCount; ++k)
            setExternalTotals(gExternal[k]);
        fncSolverShowObjectTables();
        fncSolverShowDistributionCharts();
        if (!endOfPhaseN()) return false;
        fncSolverCommitStage();
        fncSolverShowPreLoadingTables();
        setStatusText("Status", "Start (MM)");
        setStatusText("Status", "Start (MN)");
        curvature = 0;
        fncSolverScanInitial(0, depth);
        return endOfPhaseM();
    });
}

bool fncSolverStagePreTension(const typSectionParameter& section, double& curvature,
                              double& depth) {
    return guarded([&] {
        return runIteratingStage(Stage::PreTension, "Solid/Bar/PreTendon", section, curvature,
                                 depth);
    });
}

bool fncSolverStagePostTension(const typSectionParameter& section, double& curvature,
                               double& depth) {
    return guarded([&] {
        return runIteratingStage(Stage::PostTension, "PosTendon", section, curvature, depth);
    });
}

bool fncSolverStageExternal(const typSectionParameter& section, double& curvature, double& depth) {
    return guarded(
        [&] { return runIteratingStage(Stage::External, "External", section, curvature, depth); });
}

} // namespace kova::solver
