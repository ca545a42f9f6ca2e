// Widths of a trapezoid's side and chords of an ellipse at a depth.
#include "generators/shape_widths.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kova::generators;

TEST(ShapeWidths, InterpolateIsTheStraightLineThroughTheTwoWidths) {
    struct Case {
        double y1, y2, dx, x1, x, expected;
    } cases[] = {
        {37.5, 37.5, 10, 3, -1e6, 37.5}, // equal ends: the value itself at every x
        {37.5, 37.5, 10, 3, 1e6, 37.5},
        {80, 0, 100, 0, 0, 80},          // at the top edge: exactly the top width
        {80, 0, 100, 0, 12.5, 70},       // 80 - 0.8 * 12.5
        {80, 0, 100, 0, 87.5, 10},       // 80 - 0.8 * 87.5
        {300, 500, 600, 100, 400, 400},  // mid-height: the mean
        {300, 500, 600, 100, 1000, 600}, // the line goes on beyond the bottom edge
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fncAddRectInterpolate(c.y1, c.y2, c.dx, c.x1, c.x), c.expected)
            << c.y1 << " " << c.y2 << " " << c.dx << " " << c.x1 << " " << c.x;
    EXPECT_EQ(fncAddRectInterpolate(123.4, 567.8, 9.1, 2.3, 2.3), 123.4);
}

TEST(ShapeWidths, EllipseChordAtADepth) {
    // A circle of diameter C: the chord at C/2 + d below its top is 2 sqrt((C/2)^2 - d^2).
    const double circle[][2] = {{0, 100},
                                {12.5, 2 * std::sqrt(2500.0 - 12.5 * 12.5)},
                                {37.5, 2 * std::sqrt(2500.0 - 37.5 * 37.5)},
                                {49.9, 2 * std::sqrt(2500.0 - 49.9 * 49.9)}};
    for (const auto& c : circle) {
        EXPECT_NEAR(fncAddRectEllipseWidth(100, 100, 20, 70 - c[0]), c[1], 1e-12) << c[0];
        EXPECT_NEAR(fncAddRectEllipseWidth(100, 100, 20, 70 + c[0]), c[1], 1e-12) << c[0];
    }
    // 400 wide, 600 high, top at 100: 400 at mid-height; at a third of the half height
    // from the centre, 400 sqrt(1 - 1/9).
    EXPECT_EQ(fncAddRectEllipseWidth(400, 600, 100, 400), 400);
    EXPECT_NEAR(fncAddRectEllipseWidth(400, 600, 100, 500), 400 * std::sqrt(8.0 / 9.0), 1e-12);
    // Width 0: a vertical line, no chord anywhere.
    for (double y : {100.0, 250.0, 400.0, 700.0})
        EXPECT_EQ(fncAddRectEllipseWidth(0, 600, 100, y), 0) << y;
}

TEST(ShapeWidths, ChordOutsideTheEllipseIsZeroNeverNaN) {
    struct Case {
        double A, C, T, y;
    } cases[] = {
        {400, 600, 100, 100},                  // top and bottom: the radicand is exactly 0 here
        {400, 600, 100, 700}, {10, 310, 0, 0}, // a residue a few units in the last place below 0
        {10, 310, 0, 310},    {10, 310, 50, 50},
        {400, 600, 100, 99},                      // above and below the ellipse
        {400, 600, 100, 701}, {400, 0, 100, 100}, // height 0, at its depth and beside it
        {400, 0, 100, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fncAddRectEllipseWidth(c.A, c.C, c.T, c.y), 0)
            << c.A << " " << c.C << " " << c.T << " " << c.y;
}
