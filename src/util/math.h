// Pure numeric helpers shared by the section model, the solver, the charts and the
// generators: integer rounding, inclusive range test, max/min, rounding to significant
// digits and the negligible test (is a value zero against a reference?).
#pragma once

#include "platform/negligible.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kova::util {

double fncMathCeiling(double x);
double fncMathFloor(double x);
// Rounded away from zero to an integer.
double fncMathRoundUp(double x);
// True when b <= a <= c or c <= a <= b. Inline: the solver's curvature look-up calls it
// in its inner loop.
inline bool fncMathIsBetween(double a, double b, double c) {
    return (a <= b && c <= a) || (a <= c && b <= a);
}
// The first argument when both are equal.
inline double fncMathMax(double a, double b) {
    return a >= b ? a : b;
}
inline double fncMathMin(double a, double b) {
    return a <= b ? a : b;
}

// Raised for an invalid argument (the platform's error code 5).
class InvalidArgument : public std::invalid_argument {
public:
    explicit InvalidArgument(const char* what) : std::invalid_argument(what) {}
    int code() const { return 5; }
};

// x rounded to `digits` significant decimal digits, halves away from zero; x itself when
// the rounded value would overflow. Throws InvalidArgument when digits is below 1.
double fncMathRoundSignificant(double x, int digits);
using platform::fncMathIsNegligible; // with ref 0 only an exact 0, else |a| < 1e-12 |ref|
// 0 when a is negligible against ref, else a.
double fncMathChopNegligible(double a, double ref);

} // namespace kova::util
