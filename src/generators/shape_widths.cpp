/*
 * Evaluates the two width formulas behind the generators' shapes.
 */
#include "generators/shape_widths.h"

#include <cmath>

namespace kova::generators {

double fncAddRectInterpolate(double y1, double y2, double dx, double x1, double x) {
    const double slope = (y2 - y1) / dx;
    return y1 + slope * (x - x1);
}

double fncAddRectEllipseWidth(double A, double C, double T, double y) {
    if (C == 0) return 0;
    const double halfA = A / 2;
    const double halfC = C / 2;
    const double P = halfA * halfA;
    const double R = P / (halfC * halfC);
    const double d = halfC - (y - T);
    // With A 200, C 100 and T 0, y 50 gives d 0 and width 200, while y 0 gives radicand 0 and
    // width 0.
    const double radicand = P - R * (d * d);
    // Also false for a NaN radicand.
    if (!(radicand > 0)) return 0;
    return 2 * std::sqrt(radicand);
}

} // namespace kova::generators
