#include "solver/loading.h"

#include "model/calc_error.h"
#include "model/laws.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "solver/beam.h"
#include "solver/log.h"
#include "solver/newton.h"
#include "solver/presentation.h"
#include "solver/runcontrol.h"
#include "solver/scan.h"
#include "solver/section_kernel.h"
#include "solver/settings.h"
#include "util/math.h"
#include "util/numtext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kova::solver {

using namespace kova::model;
using platform::setStatusText;

double evaluateLoadingTrial(double xk, double phi, double& C, double& T, double& moment) {
    const typBeam& beam = gBeam[0];
    const double r = util::fncMathIsNegligible(xk, beam.Bottom - beam.Top) ? beam.Top : xk;
    C = 0;
    T = 0;
    moment = 0;
    for (int32_t k = 0; k < gSolidCount; ++k) {
        typSolid& s = gSolid[k];
        s.StrainTotal = s.IntroductionStrain - (s.Depth - xk) * phi;
        s.StressTotal = fncSSSolid(s.StrainTotal, s);
        s.ForceTotal = s.StressTotal * s.Area * s.Number;
        if (s.ForceTotal > 0)
            C += s.ForceTotal;
        else
            T -= s.ForceTotal;
        moment -= (s.Depth - r) * s.ForceTotal;
    }
    auto bars = [&](std::vector<typBar>& records, int32_t count, auto law) {
        for (int32_t k = 0; k < count; ++k) {
            typBar& b = records[k];
            b.StrainTotal = b.IntroductionStrain + (b.Depth - xk) * phi;
            b.StressTotal = law(b.StrainTotal, b);
            b.ForceTotal = b.StressTotal * b.Area * b.Number;
            if (b.ForceTotal < 0)
                C -= b.ForceTotal;
            else
                T += b.ForceTotal;
            moment += (b.Depth - r) * b.ForceTotal;
        }
    };
    bars(gBar, gBarCount, fncSSBar);
    bars(gPreTendon, gPreTendonCount, fncSSPreTendon);
    bars(gPosTendon, gPosTendonCount, fncSSPosTendon);
    for (int32_t k = 0; k < gExternalCount; ++k) {
        typExternal& e = gExternal[k];
        e.AxialTotal = e.Number * e.AxialForce;
        if (e.AxialTotal < 0)
            C -= e.AxialTotal;
        else
            T += e.AxialTotal;
        moment += (e.Depth - r) * e.AxialTotal;
        e.MomentTotal = e.Number * e.BendingMoment;
        moment -= e.MomentTotal;
    }
    return C - T;
}

namespace {

// The next loading curvature from the step box, or nothing when the box holds no usable
// step: a text that is no number, a previous curvature that no range holds, or a step
// that does not raise the curvature (0 or below, not a number, or too small to change
// it). The loading then ends in an orderly way instead of repeating a curvature forever.
std::optional<double> nextCurvature(double previous) {
    const SolverSettingsRecord& s = SolverSettings;
    const QString t = mainWindow().stepBoxText();
    double next = 0;
    if (isAutomaticCurvatureStep(t)) {
        static const char* const kEntries[] = {"Range1", "Range2", "Range3"};
        const double steps[] = {s.CurvatureRange1Step, s.CurvatureRange2Step,
                                s.CurvatureRange3Step};
        const int range = curvatureRangeOf(s, previous);
        if (range == 0) return std::nullopt; // below 0: in none of the ranges
        mainWindow().setStepBoxFirstEntry(QString::fromLatin1(kEntries[range - 1]));
        next = previous + steps[range - 1];
    } else {
        const std::optional<double> micro = util::parseNumber(t);
        if (!micro) return std::nullopt;
        next = previous + *micro * 1e-6;
    }
    if (!(next > previous)) return std::nullopt;
    return next;
}

// The search for a balance at the loading curvature phi, over the section's depth and
// beyond it as far as a fibre's strain can still change its stress. Each trial leaves the
// step's sums C, T and moment at its depth. None at curvature 0, where the depth changes
// no strain.
BalanceSearch balanceSearch(double phi, double maxCompression, double& C, double& T,
                            double& moment) {
    BalanceSearch b;
    if (phi == 0 || !std::isfinite(phi)) return b;
    const typBeam& beam = gBeam[0];
    const double reach = kStrainReach / std::fabs(phi);
    b.low = beam.Top;
    b.high = beam.Bottom;
    b.step = (beam.Bottom - beam.Top) / kSearchSamples;
    b.reachLow = beam.Top - reach;
    b.reachHigh = beam.Bottom + reach;
    b.vanishScale = maxCompression;
    b.probe = [phi, &C, &T, &moment](double x) {
        BalanceProbe p;
        p.residual = evaluateLoadingTrial(x, phi, C, T, moment);
        p.C = C;
        p.T = T;
        p.tolerance = util::fncMathMin(C, T) * SolverSettings.PrecisionFactor;
        return p;
    };
    return b;
}

// Splits the step's total moment into dead and live parts and fills its curvatures.
// Returns true when the live load starts at this step.
bool splitMoment(typStep& Mn, typStep& Kn, double preLoadingCurvature) {
    const typBeam& beam = gBeam[0];
    const double Md = beam.TotalSpan * beam.TotalSpan * beam.SelfWeight / 8;
    bool liveStart = false;
    Mn.PreLoading = 0;
    if (Mn.Total < 0) {
        Mn.Dead = 0;
    } else if (Md + Mn.PreLoading > Mn.Total) {
        Mn.Dead = Mn.Total - Mn.PreLoading;
    } else {
        Mn.Dead = Md;
        if (platform::statusText("Calculation") == "Loading (Dead)") {
            liveStart = true;
            setStatusText("Calculation", "Loading (Dead + Live)");
        }
    }
    Mn.Live = Mn.Total - Mn.PreLoading - Mn.Dead;
    Mn.Total = Mn.Dead + Mn.PreLoading + Mn.Live;
    Kn.PreLoading = preLoadingCurvature;
    Kn.Total = Kn.Loading + Kn.PreLoading;
    return liveStart;
}

} // namespace

bool fncSolverLoading(double preLoadingCurvature, double depth) {
    const SolverSettingsRecord& s = SolverSettings;
    const SectionKernelScope kernel; // the section's arrays, kept for the whole loading
    setStatusText("Calculation", "Loading (Dead)");
    setStatusText("Moment-Total Max.", util::formatE5(0));
    if (isOn(s.TableSolver)) fncSolverSaveStepStrains();

    int32_t n = 0;
    std::vector<typStep> M(2), K(2);
    StepMomentIndex momentIndex; // M(0..n).Total for the curvature look-ups
    // The fast path's segments in flat arrays; their records are written when it goes.
    std::optional<BeamSegments> segments;
    if (fastSolverPath()) segments.emplace();
    K[0].Loading = 0;
    double x = depth;
    const typBeam& beam = gBeam[0];
    // The largest compression force of the steps so far: the scale against which the
    // section's forces count as vanished.
    double maxCompression = 0;

    auto end = [&](const QString& message) {
        if (!message.isEmpty()) fncSolverLog(message, n, K[n].Loading);
        fncSolverLog("Solver end.", n, K[n].Loading);
    };

    try {
        for (;;) {
            setStatusText("Status", "Start");
            int32_t count = 1;
            double C = 0, T = 0;
            NewtonLoop loop;
            loop.scale = beam.Bottom - beam.Top;
            loop.startText = "Start";
            loop.failText = "Can't reach convergence.";
            loop.logSteps = n;
            loop.logCurvature = K[n].Loading;
            loop.evaluate = [&](double xk) {
                setStatusText("Iteration", QString::number(count));
                return evaluateLoadingTrial(xk, K[n].Loading, C, T, M[n].Total);
            };
            loop.evaluateTrials = [&](const double* xk, double* R) {
                if (fastSolverPath()) {
                    double r[3];
                    for (int k = 0; k < 3; ++k)
                        r[k] = util::fncMathIsNegligible(xk[k], beam.Bottom - beam.Top) ? beam.Top
                                                                                        : xk[k];
                    TrialSums t;
                    if (kernelLoadingTrials(xk, K[n].Loading, r, t)) {
                        for (int k = 0; k < 3; ++k) {
                            setStatusText("Iteration", QString::number(count));
                            R[k] = t.at[k].C - t.at[k].T;
                        }
                        C = t.at[2].C;
                        T = t.at[2].T;
                        M[n].Total = t.at[2].Mp;
                        return;
                    }
                }
                for (int k = 0; k < 3; ++k)
                    R[k] = loop.evaluate(xk[k]);
            };
            loop.tolerance = [&] { return util::fncMathMin(C, T) * s.PrecisionFactor; };
            // The section carries nothing when both force sums are negligible against the
            // largest compression of the run: round-off leaves them just off 0, where a
            // test for exactly 0 would never fire and the tolerance Min(C, T) x p, 0, would
            // be met by no residual. Until a step has carried a force (scale 0) only exact
            // zeros count.
            loop.vanished = [&] {
                return util::fncMathIsNegligible(C, maxCompression) &&
                       util::fncMathIsNegligible(T, maxCompression);
            };
            loop.search = balanceSearch(K[n].Loading, maxCompression, C, T, M[n].Total);
            const NewtonEnd e = runNewton(loop, x, count);
            if (e == NewtonEnd::Failed || e == NewtonEnd::NoStep || e == NewtonEnd::Ended) {
                end(QString());
                return false;
            }
            // A step whose forces vanished where no balance was found ends the loading; a
            // step accepted after a failure goes on: its forces had not vanished, or the
            // pass that left them would have converged.
            if (e == NewtonEnd::Converged && n > 0 && loop.vanished()) {
                end("Compression force = tension force = 0.");
                return false;
            }
            // Only a converged step's forces make the scale: a step let go on after a
            // failure may hold any state.
            if (e == NewtonEnd::Converged) maxCompression = std::max(maxCompression, C);

            const bool liveStart = splitMoment(M[n], K[n], preLoadingCurvature);
            if (segments)
                segments->step(M, K, n, momentIndex);
            else
                fncSolverBeamStep(M, K, n, &momentIndex);
            double minimum = 0, dm = 0;
            fncSolverScanLoading(K[n].Loading, x, minimum, dm);
            const StepOutput out = fncSolverStepOutput(n, x, dm, C, liveStart);
            if (out.ended) {
                end(QString());
                return false;
            }
            fncSolverShowObjectTables();
            fncSolverShowDistributionCharts();
            fncSolverShowCurveCharts(out.watchHit, liveStart);
            if (segments && presentation().readsSpanSegments()) segments->store();
            fncSolverShowSpanCharts();

            const double shownMax =
                util::parseNumber(platform::statusText("Moment-Total Max.")).value_or(0);
            if (shownMax < M[n].Total)
                setStatusText("Moment-Total Max.", util::formatE5(M[n].Total));

            ++n;
            M.resize(static_cast<size_t>(n) + 2);
            K.resize(static_cast<size_t>(n) + 2);
            const std::optional<double> next = nextCurvature(K[n - 1].Loading);
            if (!next) {
                // The rows carry the last curvature reached.
                fncSolverLog("Improper curvature step.", n, K[n - 1].Loading);
                fncSolverLog("Solver end.", n, K[n - 1].Loading);
                return false;
            }
            K[n].Loading = *next;
            if (K[n].Loading >= s.CurvatureRange3To) {
                end("Curvature reached maximum (" +
                    util::formatGeneral(s.CurvatureRange3To / 1e-6) + " Micro).");
                return true;
            }

            if (isOn(s.MessagesSoundConvergence))
                platform::playSound(s.MessagesSoundConvergenceSound);
            const int16_t state = fncSolverWaitJobState();
            if (state == 4 || (state == 2 && fncSolverPause("Pause") == 4)) {
                end(QString());
                return false;
            }
            setStatusText("Status", "Start");
            platform::pumpEvents();
        }
    } catch (const CalculationError& err) {
        end(err.message());
        return false;
    }
}

} // namespace kova::solver
