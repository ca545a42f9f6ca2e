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

// Divisions between the first and the last multiple of the step inside lo..hi.
double divisionsWithin(double lo, double hi, double step) {
    return std::floor(hi / step) - std::ceil(lo / step);
}

// The smallest step of the form {1, 2, 5} x 10^k for which `divisions` of lo..hi at that
// step are at most eight; the search starts one decade below the step that an even split
// would need.
template <class Divisions>
double smallestStep(double lo, double hi, Divisions divisions) {
    double decade = std::pow(10.0, std::floor(std::log10((hi - lo) / kMaxDivisions)) - 1);
    double step = decade;
    for (int guard = 0; guard < 64; ++guard) {
        for (double m : kMantissas) {
            step = m * decade;
            if (divisions(lo, hi, step) <= kMaxDivisions) return step;
        }
        decade *= 10;
    }
    return step;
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

    // The smallest step with at most eight divisions covering the range.
    const double step = smallestStep(lo, hi, divisionsFor);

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
                 bool widenY, bool stepAnew) {
    if (!(width > 0) || !(height > 0)) return;
    const double ux = (x.maximum - x.minimum) / width;
    const double uy = (y.maximum - y.minimum) / height;
    auto widen = [stepAnew](NiceScale& s, double span) {
        const double mid = (s.minimum + s.maximum) / 2;
        s.minimum = mid - span / 2;
        s.maximum = mid + span / 2;
        // The ticks of the range now shown, as an automatic axis chooses them: at most
        // eight divisions between the first and the last one inside it.
        if (stepAnew) s.step = smallestStep(s.minimum, s.maximum, divisionsWithin);
        s.divisions = std::max(1, static_cast<int>(std::lround(span / s.step)));
    };
    if (ux > uy && widenY)
        widen(y, ux * height);
    else if (uy > ux && widenX)
        widen(x, uy * width);
}

} // namespace kova::platform
