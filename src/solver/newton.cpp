#include "solver/newton.h"

#include "platform/ports.h"
#include "solver/log.h"
#include "solver/runcontrol.h"
#include "solver/settings.h"
#include "util/document.h"
#include "util/math.h"
#include "util/numtext.h"

#include <cmath>
#include <optional>

namespace kova::solver {

using platform::Answer;

double newtonTrial(double w, int k, double factor, double scale) {
    if (scale > 0 && util::fncMathIsNegligible(w, scale)) {
        // w(1 +- e) would coincide with w: step by the same factor of the scale.
        const double d = factor * scale;
        return k == 0 ? w + d : (k == 1 ? w - d : w);
    }
    return w * (1 + factor * (1.5 * k * k - 3.5 * k + 1));
}

namespace {

void showDiffs(double diff1, double diff2) {
    platform::setStatusText("Diff1", util::formatE5(diff1));
    platform::setStatusText("Diff2", util::formatE5(diff2));
}

enum class Verdict {
    Converged, // within the tolerance
    Vanished,  // the forces have vanished: nothing is left to balance
    Limit,     // the count has reached its limit
    Next,      // nothing yet: the next iteration
};

// The convergence test of an iteration after its evaluation at w (residual R).
Verdict testIteration(const NewtonLoop& loop, double R, int32_t count) {
    const double diff1 = std::fabs(R);
    const double diff2 = loop.tolerance();
    showDiffs(diff1, diff2);
    const bool vanished = loop.vanished && loop.vanished();
    if (diff1 <= diff2 || vanished) return vanished ? Verdict::Vanished : Verdict::Converged;
    return count < SolverSettings.ConvergenceIterationMax ? Verdict::Next : Verdict::Limit;
}

// "Convergence failed.": let go on (with the question, unless failures are to be let go
// or the run is a batch), or failed.
NewtonEnd convergenceFailed(const NewtonLoop& loop) {
    fncSolverLog("Convergence failed.", loop.logSteps, loop.logCurvature);
    if (isOn(SolverSettings.ConvergenceContinueOnFailure) || util::gBatch)
        return NewtonEnd::Accepted;
    const Answer a = platform::messageBox("Continue anyway ?", platform::Buttons::YesNo,
                                          platform::Icon::Question, 0);
    return a == Answer::Yes ? NewtonEnd::Accepted : NewtonEnd::Failed;
}

// Where the loop would give up at w: the search for a balance from `start`. Found: the
// loop has converged there (w is the balance, the loop's state and the panels are those
// of w). Ended: the job was ended during the search. Nothing: none was found, the state
// is that of w again, the panels untouched, and the loop ends as it would have.
std::optional<NewtonEnd> rescued(const NewtonLoop& loop, double start, double& w) {
    BalanceSearch search = loop.search;
    if (!search.enabled()) return std::nullopt;
    search.keepGoing = [] { return fncSolverWaitJobState() != 4; };
    if (search.keep) search.keep();
    const BalanceResult found = findNearestBalance(search, start);
    if (found.stopped) return NewtonEnd::Ended;
    if (!found.at) {
        if (search.putBack)
            search.putBack();
        else
            search.probe(w);
        return std::nullopt;
    }
    w = *found.at;
    const BalanceProbe at = search.probe(w);
    showDiffs(std::fabs(at.residual), at.tolerance);
    return NewtonEnd::Converged;
}

} // namespace

NewtonEnd runNewton(const NewtonLoop& loop, double& w, int32_t& count) {
    const double eps = SolverSettings.DiffWidthFactor;
    const NewtonLoop::CarriedState& carried = loop.carriedState;
    const double start = w;
    // The end of an iteration after its test, or nothing when the next one follows.
    auto ending = [&](Verdict v) -> std::optional<NewtonEnd> {
        switch (v) {
        case Verdict::Converged:
            return NewtonEnd::Converged;
        case Verdict::Vanished: // converged, at a balance found or where nothing is left
            return rescued(loop, start, w).value_or(NewtonEnd::Converged);
        case Verdict::Limit:
            if (const auto end = rescued(loop, start, w)) return *end;
            return loop.quiet ? NewtonEnd::Failed : convergenceFailed(loop);
        case Verdict::Next:
            break;
        }
        return std::nullopt;
    };
    for (;;) {
        double wk[3], Rk[3];
        if (carried.get) {
            // w first; the offset trials only when it has not converged, each from the
            // state the iteration began with.
            const double before = carried.get();
            wk[2] = w;
            Rk[2] = loop.evaluate(w);
            if (loop.afterTrials) loop.afterTrials();
            if (const auto end = ending(testIteration(loop, Rk[2], count))) return *end;
            const double atW = carried.get();
            for (int k = 0; k < 2; ++k) {
                carried.set(before);
                wk[k] = newtonTrial(w, k, eps, loop.scale);
                Rk[k] = loop.evaluate(wk[k]);
            }
            carried.set(atW);
        } else {
            for (int k = 0; k < 3; ++k)
                wk[k] = newtonTrial(w, k, eps, loop.scale);
            if (loop.evaluateTrials) {
                loop.evaluateTrials(wk, Rk);
            } else {
                for (int k = 0; k < 3; ++k)
                    Rk[k] = loop.evaluate(wk[k]);
            }
            if (loop.afterTrials) loop.afterTrials();
            if (const auto end = ending(testIteration(loop, Rk[2], count))) return *end;
        }
        ++count;
        if (Rk[0] - Rk[1] == 0 || wk[0] - wk[1] == 0) {
            if (const auto end = rescued(loop, start, w)) return *end;
            if (loop.quiet) return NewtonEnd::NoStep;
            fncSolverLog(loop.failText, loop.logSteps, loop.logCurvature);
            fncSolverAdviseSettings();
            return NewtonEnd::NoStep;
        }
        w = w - Rk[2] / ((Rk[0] - Rk[1]) / (wk[0] - wk[1]));
        if (fncSolverWaitJobState() == 4) return NewtonEnd::Ended;
        platform::setStatusText("Status", loop.startText);
        platform::pumpEvents();
    }
}

} // namespace kova::solver
