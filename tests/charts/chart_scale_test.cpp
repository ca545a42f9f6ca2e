// The automatic axis scale: nice numbers worked out by hand for typical data, coverage
// and repeatability on awkward data, and the uniform widening.
#include "platform/chart_scale.h"
#include "platform/chartdata.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace kova::platform;

TEST(ChartScale, NiceNumbersForTypicalData) {
    // Steps are 1, 2 or 5 times a power of ten, the smallest that needs at most eight
    // divisions; zero joins when that at most doubles the range.
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double lo, hi;
        NiceScale expected;
    } cases[] = {
        {"0..100: step 10 needs 10, so 20", 0, 100, {0, 100, 20, 5}},
        {"3..97: zero joins", 3, 97, {0, 100, 20, 5}},
        {"depths -250..0: step 20 needs 13, so 50", -250, 0, {-250, 0, 50, 5}},
        {"101..119: zero would more than double it; step 2 needs 10", 101, 119, {100, 120, 5, 4}},
        {"-6..4: step 2 from -6", -6, 4, {-6, 4, 2, 5}},
        {"strains 0.0012..0.0047: zero joins, step 5e-4 needs 10", 0.0012, 0.0047, {0, 0.005, 0.001, 5}},
        {"a single value 5: 0 to 5", 5, 5, {0, 5, 1, 5}},
        {"a single value -3: -3 to 0 in halves", -3, -3, {-3, 0, 0.5, 6}},
        {"no value at all", inf, -inf, {0, 1, 0.2, 5}},
        {"only zeros", 0, 0, {0, 1, 0.2, 5}},
    };
    for (const Case& c : cases) {
        const NiceScale s = niceScale(c.lo, c.hi);
        EXPECT_NEAR(s.minimum, c.expected.minimum, 1e-12) << c.name;
        EXPECT_NEAR(s.maximum, c.expected.maximum, 1e-12) << c.name;
        EXPECT_NEAR(s.step, c.expected.step, 1e-15) << c.name;
        EXPECT_EQ(s.divisions, c.expected.divisions) << c.name;
    }
}

TEST(ChartScale, CoversEveryValueAndIsRepeatable) {
    const std::pair<double, double> ranges[] = {
        {0.1 + 0.2, 0.7},  {-1e-9, 3e-9},       {123456.7, 123456.9}, {-0.30000000000000004, 0.3},
        {1e15, 1e15 + 4}, {-987.65, -12.34},     {2.675, 2.675},       {-1e-300, 1e-300},
    };
    for (auto [lo, hi] : ranges) {
        const NiceScale a = niceScale(lo, hi);
        const NiceScale b = niceScale(lo, hi);
        EXPECT_LE(a.minimum, lo) << lo << ".." << hi;
        EXPECT_GE(a.maximum, hi) << lo << ".." << hi;
        EXPECT_LT(a.minimum, a.maximum) << lo << ".." << hi;
        EXPECT_LE(a.divisions, 9) << lo << ".." << hi;
        EXPECT_EQ(a.minimum, b.minimum);
        EXPECT_EQ(a.maximum, b.maximum);
        EXPECT_EQ(a.step, b.step);
    }
}

TEST(ChartScale, TheUniformAxisWidensOneScaleToEqualUnits) {
    struct Case {
        const char* name;
        double width, height;
        NiceScale x, y; // expected after widening
    } cases[] = {
        // X 0..100 over 400 is 0.25 a pixel, Y 0..50 over 100 is 0.5: X widens to 200
        // about its middle 50, 10 steps of 20.
        {"wide plot", 400, 100, {-50, 150, 20, 10}, {0, 50, 10, 5}},
        // 200 x 400: X 0.5, Y 0.125 a pixel; Y widens to 200 about 25.
        {"tall plot", 200, 400, {0, 100, 20, 5}, {-75, 125, 10, 20}},
        // 200 x 100: both 0.5 a pixel already.
        {"already equal", 200, 100, {0, 100, 20, 5}, {0, 50, 10, 5}},
        {"no plot area yet", 0, 100, {0, 100, 20, 5}, {0, 50, 10, 5}},
    };
    for (const Case& c : cases) {
        NiceScale x{0, 100, 20, 5}, y{0, 50, 10, 5};
        makeUniform(x, y, c.width, c.height);
        EXPECT_DOUBLE_EQ(x.minimum, c.x.minimum) << c.name;
        EXPECT_DOUBLE_EQ(x.maximum, c.x.maximum) << c.name;
        EXPECT_EQ(x.divisions, c.x.divisions) << c.name;
        EXPECT_DOUBLE_EQ(y.minimum, c.y.minimum) << c.name;
        EXPECT_DOUBLE_EQ(y.maximum, c.y.maximum) << c.name;
        EXPECT_EQ(y.divisions, c.y.divisions) << c.name;
    }
}

// With its ticks chosen anew (the section figure's depth axis), the widened scale's step
// is the smallest 1, 2 or 5 times a power of ten with at most eight divisions between
// its first and its last tick inside the range it now shows.
TEST(ChartScale, AWidenedScaleTakesRoundTicksForTheRangeItShows) {
    struct Case {
        const char* name;
        double width, height;
        NiceScale x, y; // expected after widening
    } cases[] = {
        // X widens to -50..150 (as above): step 20 has ticks -40..140, 9 divisions; 50 has
        // -50..150, 4.
        {"wide plot", 400, 100, {-50, 150, 50, 4}, {0, 50, 10, 5}},
        // Y widens to -75..125: step 20 has -60..120, 9 divisions; 50 has -50..100.
        {"tall plot", 200, 400, {0, 100, 20, 5}, {-75, 125, 50, 4}},
        // 100 x 130: Y 0.5 a pixel, X 1: Y widens to 130 about 25, -40..90. Step 10 has
        // 13 divisions, 20 has -40..80, 6; 130 / 20 rounds to 7.
        {"a little taller", 100, 130, {0, 100, 20, 5}, {-40, 90, 20, 7}},
        {"already equal", 200, 100, {0, 100, 20, 5}, {0, 50, 10, 5}},
    };
    for (const Case& c : cases) {
        NiceScale x{0, 100, 20, 5}, y{0, 50, 10, 5};
        makeUniform(x, y, c.width, c.height, true, true, true);
        EXPECT_DOUBLE_EQ(x.minimum, c.x.minimum) << c.name;
        EXPECT_DOUBLE_EQ(x.maximum, c.x.maximum) << c.name;
        EXPECT_DOUBLE_EQ(x.step, c.x.step) << c.name;
        EXPECT_EQ(x.divisions, c.x.divisions) << c.name;
        EXPECT_DOUBLE_EQ(y.minimum, c.y.minimum) << c.name;
        EXPECT_DOUBLE_EQ(y.maximum, c.y.maximum) << c.name;
        EXPECT_DOUBLE_EQ(y.step, c.y.step) << c.name;
        EXPECT_EQ(y.divisions, c.y.divisions) << c.name;
    }
}

// A chart reads its automatic scales through the same rule, margin pair included, and
// with the uniform axis on follows the plot area a view reported (a square before).
TEST(ChartScale, AChartLaysOutItsAutomaticAxes) {
    ChartData c;
    c.setColumnLabelCount(2);
    c.setColumnCount(4);
    c.setRowCount(2);
    c.setValue(1, 1, 0);
    c.setValue(1, 2, 0);
    c.setValue(2, 1, 100);
    c.setValue(2, 2, 50);
    c.setValue(1, 3, -0.01); // a margin point just left of the data
    c.setValue(1, 4, 50.05);
    AxisScale x = c.axisScale(ChartAxis::X);
    EXPECT_TRUE(x.autoScale);
    EXPECT_DOUBLE_EQ(x.minimum, -20); // -0.01..100: step 20 from -20
    EXPECT_DOUBLE_EQ(x.maximum, 100);
    EXPECT_EQ(x.majorDivision, 6);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::Y).maximum, 60); // 0..50.05: step 10
    EXPECT_DOUBLE_EQ(c.axisTicks(ChartAxis::Y).step, 10);

    c.setUniformAxis(true); // square plot: Y (0..60) widens to X's span 120 about 30
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::Y).minimum, -30);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::Y).maximum, 90);
    // On 240 x 60: X -20..100 is 0.5 a pixel, Y 0..60 is 1, so X widens to 240 about 40.
    c.setPlotAreaSize(240, 60);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::X).minimum, -80);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::X).maximum, 160);
    const double unitX = c.axisRange(ChartAxis::X).span() / 240;
    const double unitY = c.axisRange(ChartAxis::Y).span() / 60;
    EXPECT_DOUBLE_EQ(unitX, unitY);

    // A fixed axis keeps what was set, its ticks start at its minimum, and only the
    // automatic axis widens against it: Y 5..25 over 60 is 1/3 a pixel, X stays.
    c.setAxisScale(ChartAxis::Y, {false, 5, 25, 4});
    EXPECT_DOUBLE_EQ(c.axisTicks(ChartAxis::Y).origin, 5);
    EXPECT_DOUBLE_EQ(c.axisTicks(ChartAxis::Y).step, 5);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::Y).maximum, 25);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::X).minimum, -20);
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::X).maximum, 100);
    // Y fixed 0..60 (1 a pixel) makes X widen to 240.
    c.setAxisScale(ChartAxis::Y, {false, 0, 60, 6});
    EXPECT_DOUBLE_EQ(c.axisRange(ChartAxis::X).span(), 240);
}
