// The search for a balance by bracketing, the solver's second try where its Newton
// iteration gives up (the count at its limit, a step that can't be formed) or ends on a
// state that carries nothing. A softening law leaves the residual nearly flat over a
// wide range of the variable, where the derivative step overshoots far from a balance
// that lies next to the last one. The search walks out from the last balance both ways,
// nearest first, for a change of sign of the residual and solves within the bracket by
// bisection. A change of sign across a jump of a law is no balance: the value found must
// pass the iteration's own test, |R| <= tolerance, with forces that have not vanished.
#pragma once

#include <functional>
#include <optional>

namespace kova::solver {

// A fibre whose strain has changed by this much is past the end of every law's curve:
// the searches go no further.
constexpr double kStrainReach = 1;
// Samples of a search over its range (a section's depth, a span of strain).
constexpr int kSearchSamples = 1000;

// One evaluation of the section at a trial value: its residual C - T, the iteration's
// tolerance there, and the force sums.
struct BalanceProbe {
    double residual = 0;
    double tolerance = 0;
    double C = 0, T = 0;
};

struct BalanceSearch {
    // The range sampled at `step` (a section's depth range); beyond it the spacing
    // doubles, out to `reachLow` and `reachHigh`, as far as a fibre can still change.
    double low = 0, high = 0;
    double step = 0;
    double reachLow = 0, reachHigh = 0;
    // The forces count as vanished when both are negligible against this scale (or
    // against the larger force at the start, when that is larger).
    double vanishScale = 0;
    // Evaluates the section at a trial value; the loop's state is then that of the value.
    std::function<BalanceProbe(double)> probe;
    // Optional, for a loop whose evaluation carries a state from one trial to the next:
    // `keep` is called before the search and `putBack` when it found nothing, in place of
    // evaluating the iteration's last value again.
    std::function<void()> keep, putBack;
    // Optional: asked every few trials whether to go on (the run's events are served
    // there); false ends the search at once.
    std::function<bool()> keepGoing;

    bool enabled() const { return static_cast<bool>(probe); }
};

struct BalanceResult {
    std::optional<double> at; // the balance found
    bool stopped = false;     // ended by keepGoing
};

// The balance nearest to `start`, or nothing when none is found. The section's state is
// left at whatever value was evaluated last.
BalanceResult findNearestBalance(const BalanceSearch& search, double start);

} // namespace kova::solver
