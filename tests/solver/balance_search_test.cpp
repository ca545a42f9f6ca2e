// The search for a balance by bracketing, on residuals whose roots are known in closed
// form: force sums C(w) and T(w) chosen so that C - T has its zeros, jumps and vanishing
// stretches where each case wants them.
#include "solver/balance_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace kova::solver;

namespace {

constexpr double kPrecision = 1e-6; // the tolerance: Min(C, T) x 1e-6

// A search over [0, 100] sampled every 0.1, reaching 1000 beyond either end, on the sums
// C(w) and T(w).
BalanceSearch searchOn(std::function<double(double)> C, std::function<double(double)> T,
                       int* evaluations = nullptr) {
    BalanceSearch s;
    s.low = 0;
    s.high = 100;
    s.step = 0.1;
    s.reachLow = -1000;
    s.reachHigh = 1100;
    s.probe = [C, T, evaluations](double w) {
        if (evaluations) ++*evaluations;
        BalanceProbe p;
        p.C = C(w);
        p.T = T(w);
        p.residual = p.C - p.T;
        p.tolerance = std::min(p.C, p.T) * kPrecision;
        return p;
    };
    return s;
}

double step(double w, double at, double below, double above) {
    return w < at ? below : above;
}

} // namespace

// Where the balance is found, by its closed form: a root of C - T that passes the test
// |C - T| <= Min(C, T) x 1e-6 (so within 1e-6 x 1000 / slope of the root).
TEST(BalanceSearch, FindsTheNearestRealBalance) {
    struct Case {
        const char* name;
        double start;
        std::function<double(double)> C, T;
        std::optional<double> root; // nothing: no balance
        double slope;               // |d(C - T)/dw| at the root
    };
    const auto T1000 = [](double) { return 1000.0; };
    const Case cases[] = {
        // C = 1000 + 10 (w - 37.3): one root, 37.3, right of the start.
        {"one root", 10, [](double w) { return 1000 + 10 * (w - 37.3); }, T1000, 37.3, 10},
        // C - T = (w - 20)(w - 62) / 10: roots 20 and 62, the nearer to 45 is 62.
        {"two roots, the nearer right",
         45,
         [](double w) { return 1000 + (w - 20) * (w - 62) / 10; },
         T1000,
         62,
         4.2},
        {"two roots, the nearer left",
         35,
         [](double w) { return 1000 + (w - 20) * (w - 62) / 10; },
         T1000,
         20,
         4.2},
        // A law's jump: C jumps from 500 to 1500 at w = 30, a change of sign without a
        // root; past it C = 1500 - 25 (w - 30) reaches T = 1000 at w = 50, a root.
        {"a jump is no balance",
         10,
         [](double w) { return step(w, 30, 500, 1500 - 25 * (w - 30)); },
         T1000,
         50,
         25},
        // C = max(w - 40, 0), T = max(40 - w, 0): C - T changes sign at 40, where both
        // forces vanish: no balance.
        {"forces vanish at the change of sign",
         10,
         [](double w) { return std::max(w - 40, 0.0); },
         [](double w) { return std::max(40 - w, 0.0); },
         std::nullopt,
         0},
        // The root beyond the range: C = 1000 + (w - 550) / 4, reached by doubling steps.
        {"beyond the range", 90, [](double w) { return 1000 + (w - 550) / 4; }, T1000, 550, 0.25},
        // Beyond the reach: C = 1000 + (w - 1500) / 4 has its root past 1100.
        {"beyond the reach", 90, [](double w) { return 1000 + (w - 1500) / 4; }, T1000,
         std::nullopt, 0},
        // The start itself balances.
        {"at the start", 42, [](double w) { return 1000 + (w - 42); }, T1000, 42, 1},
        // A residual that never changes sign (C below T everywhere).
        {"no change of sign", 50, [](double w) { return 900 - std::abs(w - 50); }, T1000,
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> found = findNearestBalance(searchOn(c.C, c.T), c.start).at;
        ASSERT_EQ(found.has_value(), c.root.has_value());
        if (!found) continue;
        EXPECT_NEAR(*found, *c.root, kPrecision * 1000 / c.slope * 1.01);
        const double R = c.C(*found) - c.T(*found);
        EXPECT_LE(std::abs(R), std::min(c.C(*found), c.T(*found)) * kPrecision);
    }
}

// Vanished forces are judged against the scale given or the forces at the start: a root
// where both sums are 1e-13 of a start force of 1000 is no balance; with sums of 1e-6 it
// is one.
TEST(BalanceSearch, ForcesNegligibleAgainstTheStartAreNoBalance) {
    for (const double level : {1e-10, 1e-6}) {
        SCOPED_TRACE(level);
        // C = 1000 at the start (w = 10), falling to `level` by w = 20, where T = level
        // and C crosses it with slope level.
        const auto C = [level](double w) { return w < 20 ? 1000.0 : level * (1 + (w - 30)); };
        const auto T = [level](double) { return level; };
        const std::optional<double> found = findNearestBalance(searchOn(C, T), 10).at;
        EXPECT_EQ(found.has_value(), level > 1e-12 * 1000);
        if (found) EXPECT_NEAR(*found, 30, 1e-3);
    }
    // The scale given counts too: 1e-6 against a scale of 1e7 is negligible.
    BalanceSearch s = searchOn([](double w) { return w < 20 ? 1000.0 : 1e-6 * (1 + (w - 30)); },
                               [](double) { return 1e-6; });
    s.vanishScale = 1e7;
    EXPECT_FALSE(findNearestBalance(s, 10).at.has_value());
}

// Once a balance is found, a side goes on only while a nearer one could lie ahead of it:
// a root 0.55 from the start costs a handful of samples and a bisection, not a walk over
// the whole range.
TEST(BalanceSearch, StopsOnceNothingNearerCanBeFound) {
    int evaluations = 0;
    const auto C = [](double w) { return 1000 + 10 * (w - 50.55); };
    const std::optional<double> found =
        findNearestBalance(searchOn(C, [](double) { return 1000.0; }, &evaluations), 50).at;
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, 50.55, 1e-3);
    EXPECT_LT(evaluations, 60);
}

// Asked every few trials whether to go on: a "no" ends the search at once, found nothing.
TEST(BalanceSearch, EndsAtOnceWhenTheJobIsNotToGoOn) {
    int evaluations = 0, asked = 0;
    // No change of sign anywhere: the whole range and reach would be walked.
    BalanceSearch s = searchOn([](double) { return 900.0; }, [](double) { return 1000.0; },
                               &evaluations);
    s.keepGoing = [&] { return ++asked < 3; };
    const BalanceResult r = findNearestBalance(s, 50);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.at.has_value());
    EXPECT_EQ(asked, 3);
    EXPECT_LT(evaluations, 100);
}
