// The one iteration scheme of the solver: a Newton iteration on one variable with a
// numerical derivative from the trial points w(1 + e), w(1 - e) and w, evaluated in that
// order, so that the state left behind is the state at w itself. Used by the
// prestressing stages (uniform strain, top-fibre strain, neutral-axis depth) and by the
// loading (neutral-axis depth). A loop whose evaluation carries a state from one trial
// to the next tests w first instead (see NewtonLoop::carriedState).
#pragma once

#include "solver/balance_search.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kova::solver {

struct NewtonLoop {
    // Residual at a trial value (also leaves the section's state at that value).
    std::function<double(double)> evaluate;
    // Optional, for a loop without a carried state: the three trials of an iteration in
    // one call (residuals R[k] at w[k]), with the effects of three evaluations in order.
    std::function<void(const double* w, double* R)> evaluateTrials;
    // Tolerance from the sums of the last evaluation.
    std::function<double()> tolerance;
    // Optional: true when the forces of the last evaluation have vanished (only round-off
    // is left of them). The balance then holds to round-off and the iteration ends
    // converged, where a tolerance drawn from those forces could be met by no residual.
    std::function<bool()> vanished;
    // Optional: the second try where the iteration would give up (the count at its limit,
    // a Newton step that can't be formed) or ends where the forces have vanished: the
    // balance nearest to the value the loop started from, found by bracketing. Found, the
    // loop has converged there; not found, the section is put back in the state of the
    // iteration's last evaluation and the loop ends as it would have.
    BalanceSearch search;
    // Run after the three trials of every iteration, before the convergence test.
    std::function<void()> afterTrials;
    // Natural scale of the variable: where the variable is negligible against it (the
    // relative trial points would coincide), the trial points are w +- e * scale.
    double scale = 0;
    // Set for a loop whose evaluation carries a state from one trial to the next (the
    // moment loop of the stages: each trial is a whole depth loop that starts where the
    // trial before it left the neutral-axis depth). Such a loop evaluates w first and
    // ends there when it converges, untouched by the offset trials; otherwise each offset
    // trial starts again from the state the iteration began with, and the next iteration
    // from the state reached at w. get() reads the state, set() puts it back.
    struct CarriedState {
        std::function<double()> get;
        std::function<void(double)> set;
    };
    CarriedState carriedState;
    // A loop run as one trial of a search: a failure ends it without a log row, a
    // question or advice (Failed at the limit, NoStep where the step can't be formed).
    bool quiet = false;
    QString startText; // panel "Status" after every update
    QString failText;  // "Can't reach convergence ..." message
    // Steps and curvature of the log rows (the stages log 0 and 0).
    int32_t logSteps = 0;
    double logCurvature = 0;
};

enum class NewtonEnd {
    Converged, // within the tolerance
    Accepted,  // let go on after "Convergence failed."
    Failed,    // "Convergence failed." answered No
    NoStep,    // the Newton step could not be formed ("Can't reach convergence ...")
    Ended,     // the job was ended (state 4)
};

// Runs the loop on w from its current value; count starts at 1 and is advanced here.
NewtonEnd runNewton(const NewtonLoop& loop, double& w, int32_t& count);

// The trial value k (0, 1, 2) around w.
double newtonTrial(double w, int k, double factor, double scale);

} // namespace kova::solver
