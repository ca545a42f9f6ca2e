// The negligible test (is a value zero against a reference?) of the whole program. It sits
// in the platform layer because the chart model drops negligible values itself;
// util/math.h names it with the rest of the numeric helpers.
#pragma once

#include <cmath>
#include <limits>

namespace kova::platform {

// With ref 0: only an exact 0 is negligible; otherwise |a| < 1e-12 * |ref| (strict).
// Inline: the solver tests every trial depth and segment with it.
inline bool fncMathIsNegligible(double a, double ref) {
    if (ref == 0) {
        const double tiny = std::numeric_limits<double>::denorm_min();
        return -tiny < a && a < tiny;
    }
    return std::fabs(a) < std::fabs(ref) * 1e-12;
}

} // namespace kova::platform
