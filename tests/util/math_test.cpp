// Numeric helpers: expected values worked out by hand from the rules of each helper.
#include "util/math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kova::util;

TEST(MathRounding, CeilingFloorRoundUp) {
    struct Row {
        double x, ceil, floor, up;
    };
    const Row rows[] = {
        {2.0, 2, 2, 2}, {2.1, 3, 2, 3},       {-2.1, -2, -3, -3}, {0.0, 0, 0, 0},
        {0.2, 1, 0, 1}, {-0.2, -0.0, -1, -1}, {-3.0, -3, -3, -3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(fncMathCeiling(r.x), r.ceil) << r.x;
        EXPECT_EQ(fncMathFloor(r.x), r.floor) << r.x;
        EXPECT_EQ(fncMathRoundUp(r.x), r.up) << r.x;
    }
}

TEST(MathCompare, IsBetweenInclusiveEitherOrder) {
    struct Row {
        double a, b, c;
        bool expected;
    };
    const Row rows[] = {
        {5, 1, 10, true},  {5, 10, 1, true},   {1, 1, 10, true}, {10, 1, 10, true},
        {0, 1, 10, false}, {11, 10, 1, false}, {3, 3, 3, true},  {2, 3, 3, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fncMathIsBetween(r.a, r.b, r.c), r.expected) << r.a;
}

TEST(MathCompare, MaxMinReturnFirstOnTie) {
    // -0.0 and 0.0 compare equal: the first argument comes back, sign included.
    EXPECT_TRUE(std::signbit(fncMathMax(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(fncMathMin(0.0, -0.0)));
    EXPECT_EQ(fncMathMax(1, 2), 2);
    EXPECT_EQ(fncMathMin(1, 2), 1);
}

TEST(MathRoundSignificant, Cases) {
    struct Row {
        double x;
        int digits;
        double expected;
    };
    const Row rows[] = {
        {456, 2, 460},      {-456, 1, -500},           {9.99, 2, 10},
        {0, 3, 0},          {0.125, 2, 0.13}, // an exact half goes away from zero
        {-0.125, 2, -0.13}, {123456789, 3, 123000000}, {0.00123456, 3, 0.00123},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(fncMathRoundSignificant(r.x, r.digits), r.expected) << r.x;
}

// Near the top of the double range a rounding up would overflow: the value comes back
// unrounded (the largest double 1.7976931348623157E+308 to 2 digits would be 1.8E+308).
// Rounding down, or up to a value still in range, works as anywhere else.
TEST(MathRoundSignificant, NoInfinityNearTheTopOfTheRange) {
    const double top = std::numeric_limits<double>::max();
    struct Row {
        double x;
        int digits;
        double expected;
    };
    const Row rows[] = {
        {top, 2, top}, {-top, 3, -top}, {top, 1, top}, {1.74e308, 2, 1.7e308}, {9.96e307, 2, 1e308},
    };
    for (const Row& r : rows) {
        const double v = fncMathRoundSignificant(r.x, r.digits);
        EXPECT_TRUE(std::isfinite(v)) << r.x << " " << r.digits;
        EXPECT_DOUBLE_EQ(v, r.expected) << r.x << " " << r.digits;
    }
}

TEST(MathRoundSignificant, DigitsBelowOneFailWithCode5) {
    try {
        fncMathRoundSignificant(1.0, 0);
        FAIL() << "no error";
    } catch (const InvalidArgument& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

TEST(MathNegligible, StrictBoundAndZeroReference) {
    EXPECT_TRUE(fncMathIsNegligible(0, 0));
    EXPECT_TRUE(fncMathIsNegligible(-0.0, 0));
    EXPECT_FALSE(fncMathIsNegligible(1e-300, 0));
    EXPECT_FALSE(fncMathIsNegligible(std::numeric_limits<double>::denorm_min(), 0));
    EXPECT_TRUE(fncMathIsNegligible(1e-13, 1));
    EXPECT_FALSE(fncMathIsNegligible(1e-12, 1));
    EXPECT_TRUE(fncMathIsNegligible(-5e-13, -1));
    EXPECT_EQ(fncMathChopNegligible(1e-13, 1), 0);
    EXPECT_EQ(fncMathChopNegligible(2, 1), 2);
}
