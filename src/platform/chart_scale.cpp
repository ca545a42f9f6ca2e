#include "platform/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace kova::platform {

namespace {

constexpr int kMaxDivisions = 8;

// The step candidates of one decade, as multiples of its power of ten.
constexpr double kMantissas[] = {1, 2, 5};

// Divisions needed to cover lo..hi with ticks at multiples of the step.
double divisionsFor(double lo, double hi, double step) {
    return std::ceil(hi / step) - std::floor(lo / step);
}

} // namespace

NiceScale niceScale(double lo, double hi) {
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return {};
    // Zero joins the range when that at most doubles it.
    if (lo > 0 && lo <= hi / 2) lo = 0;
    if (hi < 0 && hi >= lo / 2) hi = 0;
    const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
    if (hi - lo <= 1e-12 * magnitude) {
        // One value: the range from 0 to it.
        if (magnitude == 0) return {};
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }

    // The smallest step of the form {1, 2, 5} x 10^k with at most eight divisions;
    // start one decade below the step that an even split would need.
    double decade = std::pow(10.0, std::floor(std::log10((hi - lo) / kMaxDivisions)) - 1);
    double step = decade;
    for (int guard = 0; guard < 64; ++guard) {
        bool found = false;
        for (double m : kMantissas) {
            step = m * decade;
            if (divisionsFor(lo, hi, step) <= kMaxDivisions) {
                found = true;
                break;
            }
        }
        if (found) break;
        decade *= 10;
    }

    NiceScale s;
    s.step = step;
    s.minimum = std::floor(lo / step) * step;
    s.maximum = std::ceil(hi / step) * step;
    // Rounding in the products may leave a value a hair outside: widen by a step.
    if (s.minimum > lo) s.minimum -= step;
    if (s.maximum < hi) s.maximum += step;
    s.divisions = std::max(1, static_cast<int>(std::lround((s.maximum - s.minimum) / step)));
    return s;
}

void makeUniform(NiceScale& x, NiceScale& y, double width, double height, bool widenX,
                 bool widenY) {
    if (!(width > 0) || !(height > 0)) return;
    const double ux = (x.maximum - x.minimum) / width;
    const double uy = (y.maximum - y.minimum) / height;
    auto widen = [](NiceScale& s, double span) {
        const double mid = (s.minimum + s.maximum) / 2;
        s.minimum = mid - span / 2;
        s.maximum = mid + span / 2;
        s.divisions = std::max(1, static_cast<int>(std::lround(span / s.step)));
    };
    if (ux > uy && widenY)
        widen(y, ux * height);
    else if (uy > ux && widenX)
        widen(x, uy * width);
}

} // namespace kova::platform
