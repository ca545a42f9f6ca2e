// The Solid fibre generator: a whole section (trapezoid, ellipse, I-shape) or a trapezoid
// or ellipse with a trapezoidal or elliptic hollow, cut into horizontal layers of
// rectangular Solid fibres, one Solid row per fibre appended to a grid laid out as the
// Solid sheet, with optional zero-height extreme fibres on the top and bottom faces.
//
// Depths grow downward from the user's reference level; Left is the horizontal position
// of a fibre's centre. Every row is the Solid template with its "Height", "Depth",
// "Left", "Width" and "Area" overwritten, each computed from the texts already in the row
// (a row's Area is exactly the product of its shown Height and Width).
#pragma once

#include "generators/row_templates.h"
#include "platform/flexgrid.h"

#include <cstdint>

namespace kova::generators {

// WholeShape: the outline.
enum WholeShape : int16_t { WholeTrapezoid = 0, WholeEllipse = 1, WholeIShape = 2 };
// HollowShape: the hollow of a trapezoid or ellipse.
enum HollowShape : int16_t { HollowTrapezoid = 0, HollowEllipse = 1, HollowNone = 2 };
// FiberMode: how the target fibre height is given.
enum FiberMode : int16_t { FibersByNumber = 0, FibersByHeight = 1 };

// The entries of the Solid generator dialog, converted by the dialog.
struct SolidInput {
    // Whole section. Trapezoid: A top width, B bottom width, C height. Ellipse: A width,
    // C height. I-shape: A top flange width, B web width, C bottom flange width, D top
    // flange height, E web height, F bottom flange height.
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    double T = 0; // depth of the section's top edge
    double L = 0; // horizontal position of its centre line
    // Hollow: a top width (width of an ellipse), b bottom width, c height, t depth of its
    // top edge, l its centre line.
    double a = 0, b = 0, c = 0, t = 0, l = 0;
    int16_t fiberCount = 100; // by number: the section height is cut into this many
    double fiberHeight = 10;  // by height: the target fibre height
    int16_t wholeShape = WholeTrapezoid;
    int16_t hollowShape = HollowNone; // not read for the I-shape
    int16_t fiberMode = FibersByNumber;
    int16_t extreme = 1; // 1: add the two extreme fibres
};

// Appends the fibre rows after the grid's last used row (the Solid template mSolid in
// each) and then, when extreme is 1 and any layer was cut, the extreme fibres.
// True: the rows were added (possibly none). False: the section is invalid (a zone of
// negative height, a layer count beyond 32767 or not finite, a fibre of negative width)
// and the grid is exactly as before the call. A shape or mode index outside its group is
// internal error 51, raised before any row is written.
bool fncAddRectSolids(platform::FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid);

// The extreme-fibre step on the fibre rows from startRow to the grid's current row (the
// last fibre row): a row of height 0 on the top face of the top-most fibre, watching the
// template's "Ultimate Strain", and one on the bottom face of the bottom-most fibre,
// watching its "Flexural Strain". Adds exactly two rows.
void addExtremeFibres(platform::FlexGrid& grid, const RowTemplate& mSolid, int32_t startRow);

} // namespace kova::generators
