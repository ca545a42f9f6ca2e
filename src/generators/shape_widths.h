// The widths of the generators' section shapes at a depth: the straight line through two
// widths (a trapezoid's side) and the chord of an ellipse. Depths grow downward.
#pragma once

namespace kova::generators {

// The angle constant of the generators and their previews, as a literal of 15 digits.
inline constexpr double kGeneratorPi = 3.14159265358979;

// The value at x of the straight line through (x1, y1) and (x1 + dx, y2), evaluated as
// y1 + ((y2 - y1) / dx) * (x - x1). A trapezoid whose top edge of width A lies at depth
// T and whose bottom edge of width B lies at T + C is A wide at depth y for
// fncAddRectInterpolate(A, B, C, T, y).
double fncAddRectInterpolate(double y1, double y2, double dx, double x1, double x);

// The chord at depth y of the ellipse of width A and height C whose top lies at depth T:
// P = (A/2)^2, R = P / (C/2)^2, d = C/2 - (y - T), width 2 * sqrt(P - R * d^2), in that
// order of operations. Outside the ellipse's domain the chord is 0: a radicand below 0
// (a depth outside T..T+C, or the rounding residue at its very top and bottom) and an
// ellipse of height 0 never give a NaN.
double fncAddRectEllipseWidth(double A, double C, double T, double y);

} // namespace kova::generators
