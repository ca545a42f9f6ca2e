#include "solver/balance_search.h"

#include "util/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kova::solver {

namespace {

// Trials between two questions whether to go on.
constexpr int kTrialsPerPoll = 32;

// Thrown out of a trial when the search is not to go on.
struct Stopped {};

class Searcher {
public:
    explicit Searcher(const BalanceSearch& search) : s_(search) {}

    // A trial of the search, asking every few trials whether to go on.
    BalanceProbe probe(double w) {
        if (s_.keepGoing && ++trials_ % kTrialsPerPoll == 0 && !s_.keepGoing()) throw Stopped{};
        return s_.probe(w);
    }
    void setScale(double scale) { scale_ = scale; }

    // The iteration's own test, with forces that have not vanished.
    bool balanced(const BalanceProbe& p) const {
        if (!(std::fabs(p.residual) <= p.tolerance)) return false;
        return !(util::fncMathIsNegligible(p.C, scale_) && util::fncMathIsNegligible(p.T, scale_));
    }

    // The sample after w in direction dir (+1 or -1): `step` apart within the range,
    // beyond it as far again as w lies beyond (half as far on the way back towards the
    // range); nothing once w has reached the reach.
    std::optional<double> next(double w, int dir) const {
        const double reach = dir > 0 ? s_.reachHigh : s_.reachLow;
        if (dir > 0 ? w >= reach : w <= reach) return std::nullopt;
        double gap = s_.step;
        if (w > s_.high || w < s_.low) {
            const double beyond = w > s_.high ? w - s_.high : s_.low - w;
            const bool away = (w > s_.high) == (dir > 0);
            gap = std::max(s_.step, away ? beyond : beyond / 2);
        }
        const double n = dir > 0 ? std::min(w + gap, reach) : std::max(w - gap, reach);
        if (n == w || !std::isfinite(n)) return std::nullopt;
        return n;
    }

    // Bisection of the bracket [a, b] (either order) whose residuals differ in sign: the
    // first midpoint that passes the test, or nothing when the bracket closes without one
    // (a jump of a law, or a stretch where the forces vanish).
    std::optional<double> solve(double a, double Ra, double b) {
        for (;;) {
            const double m = a + (b - a) / 2;
            if (m == a || m == b) return std::nullopt;
            const BalanceProbe p = probe(m);
            if (balanced(p)) return m;
            if (!(p.residual < 0 || p.residual > 0)) return std::nullopt; // 0 or not a number
            if ((p.residual < 0) == (Ra < 0)) {
                a = m;
                Ra = p.residual;
            } else {
                b = m;
            }
        }
    }

private:
    const BalanceSearch& s_;
    double scale_ = 0;
    int trials_ = 0;
};

bool oppositeSigns(double a, double b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

} // namespace

BalanceResult findNearestBalance(const BalanceSearch& s, double start) {
    if (!s.enabled() || !(s.step > 0) || !std::isfinite(start)) return {};
    Searcher k(s);
    try {
        const BalanceProbe first = k.probe(start);
        k.setScale(std::max({s.vanishScale, first.C, first.T}));
        if (k.balanced(first)) return {start};

        struct Side {
            int dir;
            double w, R;
            bool open;
        };
        Side sides[2] = {{+1, start, first.residual, true}, {-1, start, first.residual, true}};
        std::optional<double> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (;;) {
            // The side whose next sample lies nearer to the start goes on; a side stops at
            // its reach, or where no bracket ahead of it can hold a nearer balance than
            // one found.
            Side* side = nullptr;
            double w = 0, distance = std::numeric_limits<double>::infinity();
            for (Side& sd : sides) {
                if (!sd.open) continue;
                const std::optional<double> n = k.next(sd.w, sd.dir);
                if (!n || std::fabs(sd.w - start) >= bestDistance) {
                    sd.open = false;
                    continue;
                }
                if (std::fabs(*n - start) < distance) {
                    side = &sd;
                    w = *n;
                    distance = std::fabs(*n - start);
                }
            }
            if (!side) return {best};
            const BalanceProbe p = k.probe(w);
            std::optional<double> found;
            if (k.balanced(p))
                found = w;
            else if (oppositeSigns(side->R, p.residual))
                found = k.solve(side->w, side->R, w);
            if (found && std::fabs(*found - start) < bestDistance) {
                best = found;
                bestDistance = std::fabs(*found - start);
            }
            side->w = w;
            side->R = p.residual;
        }
    } catch (const Stopped&) {
        return {std::nullopt, true};
    }
}

} // namespace kova::solver
