// The point generator: Bars, PreTendons, PosTendons or Externals placed at the points of
// a straight line, an ellipse or a trapezoid outline, one row of the kind's template per
// point appended to a grid laid out as the kind's sheet, with its "Depth" and "Left"
// overwritten. Depths grow downward; Left is the horizontal position of a point.
#pragma once

#include "generators/row_templates.h"
#include "platform/flexgrid.h"

#include <cstdint>
#include <vector>

namespace kova::generators {

// ArrangementShape.
enum ArrangementShape : int16_t { ArrangeTrapezoid = 0, ArrangeEllipse = 1, ArrangeLine = 2 };

// The entries of the point generator dialog, converted by the dialog.
struct PointInput {
    // Line: A horizontal extent, C height (may be negative). Ellipse: A width, C height.
    // Trapezoid outline: A top width, B bottom width, C height.
    double A = 0, B = 0, C = 0;
    double T = 0; // depth of the arrangement's top
    double L = 0; // horizontal position of its centre line
    // Line and ellipse: the number of points. Trapezoid: points on each horizontal edge
    // (NH) and on each side (NV), corners included.
    int16_t NH = 2, NV = 2;
    int16_t shape = ArrangeTrapezoid;
    // Ellipse: 1 puts the first point at the top, 0 turns the points by half a step.
    int16_t setTop = 1;
};

// A point as its row will show it: Depth, then Left (the ellipse's Left is the chord at
// the Depth as written).
struct PointPosition {
    double depth = 0;
    double left = 0;
};

// The points in the order they are written. False, with `points` empty, for a count
// below 2 or a point that is not finite. A shape outside 0..2, or for the ellipse a Set
// Top other than 0 or 1, is internal error 51.
bool arrangementPoints(const PointInput& in, std::vector<PointPosition>& points);

// Appends one row of the kind's template (kinds 2..5; `tmpl` of that kind) per point
// after the grid's last used row. Every point is known before the first row is written:
// False leaves the grid unchanged. Internal error 51 as for arrangementPoints, or for a
// kind or template that does not fit, before any row is written.
bool fncAddPointArrangement(platform::FlexGrid& grid, const PointInput& in, const RowTemplate& tmpl,
                            int16_t kind);

// The generator of each kind.
bool fncAddPointBars(platform::FlexGrid& grid, const PointInput& in, const RowTemplate& mBar);
bool fncAddPointPreTendons(platform::FlexGrid& grid, const PointInput& in,
                           const RowTemplate& mPreTendon);
bool fncAddPointPosTendons(platform::FlexGrid& grid, const PointInput& in,
                           const RowTemplate& mPosTendon);
bool fncAddPointExternals(platform::FlexGrid& grid, const PointInput& in,
                          const RowTemplate& mExternal);

} // namespace kova::generators
