#include "util/math.h"
#include "util/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kova::util {

double fncMathCeiling(double x) {
    return -std::floor(-x);
}
double fncMathFloor(double x) {
    return std::floor(x);
}
double fncMathRoundUp(double x) {
    return x >= 0 ? fncMathCeiling(x) : fncMathFloor(x);
}

double fncMathRoundSignificant(double x, int digits) {
    if (digits < 1) throw InvalidArgument("fncMathRoundSignificant: digits below 1");
    if (x == 0 || !std::isfinite(x)) return x;
    // Whole-number mantissa of `digits` digits and a decimal exponent, as the pattern
    // "000E+0" formats it; then mantissa times ten to the exponent.
    const DecimalDigits d = roundDecimal(x, digits);
    double mantissa = 0;
    std::from_chars(d.digits.data(), d.digits.data() + d.digits.size(), mantissa);
    const int exponent = d.exponent - (digits - 1);
    const double rounded = (d.negative ? -mantissa : mantissa) * std::pow(10.0, exponent);
    // Rounding the largest doubles up can leave the range (1.79...E+308 to 2 digits is
    // 1.8E+308): the value then stays as it is, never infinite.
    return std::isfinite(rounded) ? rounded : x;
}

double fncMathChopNegligible(double a, double ref) {
    return fncMathIsNegligible(a, ref) ? 0 : a;
}

} // namespace kova::util
