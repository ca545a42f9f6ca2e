// The automatic axis scale of a chart: the smallest range on "nice" numbers (1, 2 or 5
// times a power of ten per division, at most eight divisions) that covers every value,
// with the same answer for the same values every time. With the uniform axis on, one
// of the two scales is widened about its middle so that a unit is as long on both axes
// for a given plot-area size.
#pragma once

namespace kova::platform {

struct NiceScale {
    double minimum = 0;
    double maximum = 1;
    double step = 0.2;  // length of one major division
    int divisions = 5;  // number of major divisions
};

// The scale of the values lo..hi (lo <= hi). Zero joins the range when that at most
// doubles it (a curve from 0 keeps its origin); a single value v != 0 gives the range
// from 0 to v; no value at all (lo > hi) and the single value 0 give 0 to 1.
NiceScale niceScale(double lo, double hi);

// Widens the scale that shows fewer units per pixel so that both show the same number
// of units per pixel on a plot area `width` x `height` (any positive length unit). Its
// middle stays. Its step stays too, or with `stepAnew` is chosen for the range it now
// shows (the smallest of the form {1, 2, 5} x 10^k with at most eight divisions between
// the first and the last multiple inside it); its division count is its span in steps,
// rounded. A plot area without width or height changes nothing, and a scale that may not
// widen (a fixed one) never does.
void makeUniform(NiceScale& x, NiceScale& y, double width, double height, bool widenX = true,
                 bool widenY = true, bool stepAnew = false);

} // namespace kova::platform
