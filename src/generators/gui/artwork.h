// The generator dialogs' pictures, drawn by the program: the small shape pictures of the
// option buttons and the dimension drawings with the letters of their entries.
#pragma once

#include <QPixmap>

namespace kova::generators::gui {

enum class ShapePicture {
    Trapezoid,         // a section or hollow trapezoid
    Ellipse,           // a section or hollow ellipse
    IShape,            // the I-shaped section
    None,              // no hollow: the word "(None)"
    PointTrapezoid,    // points round a trapezoid outline
    PointEllipse,      // points on an ellipse
    PointLine,         // points on a straight line
};

enum class DimensionDrawing {
    WholeTrapezoid,  // A top, B bottom, C height, T, L
    WholeEllipse,    // A width, C height, T, L
    WholeIShape,     // A/D top flange, B/E web, C/F bottom flange, T, L
    HollowTrapezoid, // a, b, c, t, l
    HollowEllipse,   // a, c, t, l
    HollowNone,      // blank
    PointTrapezoid,  // A, B, C, T, L
    PointEllipse,    // A, C, T, L
    PointLine,       // A, C, T, L
};

QPixmap shapePicture(ShapePicture shape);
QPixmap dimensionDrawing(DimensionDrawing drawing);

} // namespace kova::generators::gui
