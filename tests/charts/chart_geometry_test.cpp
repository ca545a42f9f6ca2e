// The arithmetic of the chart window: layouts, the legend's home, snapping, the legend
// and splitter drags, axis zones and commands, pointer shapes, axis steps and print
// sizes. Lengths are twips.
#include "charts/chart_geometry.h"
#include "platform/internal_error.h"

#include <gtest/gtest.h>

using namespace kova::charts;
using kova::platform::AxisScale;

TEST(ChartGeometry, LayoutWithTheRatio) {
    // A client area of 9000 x 6000 and a window frame 60 thick.
    struct Case {
        const char* name;
        float width, ratio;
        bool companion;
        TwipRect chart1, splitter, chart2;
    } cases[] = {
        {"ratio 1, no companion", 9000, 1, false, {0, 0, 9000, 6000}, {}, {}},
        {"ratio 0.6", 9000, 0.6f, true, {0, 0, 5400, 6000}, {5400, 0, 60, 6000},
         {5460, 0, 3540, 6000}},
        {"ratio 0.5", 9000, 0.5f, true, {0, 0, 4500, 6000}, {4500, 0, 60, 6000},
         {4560, 0, 4440, 6000}},
        // 100 wide at 0.5: the splitter ends at 110, past the client's edge, and the
        // companion gets no width instead of a negative one.
        {"too narrow", 100, 0.5f, true, {0, 0, 50, 6000}, {50, 0, 60, 6000}, {110, 0, 0, 6000}},
    };
    for (const Case& c : cases) {
        ChartLayout l;
        layoutCharts(l, c.width, 6000, 60, c.ratio, c.companion, c.companion);
        EXPECT_EQ(l.chart1, c.chart1) << c.name;
        EXPECT_EQ(l.splitter, c.splitter) << c.name;
        EXPECT_EQ(l.chart2, c.chart2) << c.name;
    }
}

TEST(ChartGeometry, LegendHomeIs400FromTheRightAnd1000FromTheBottom) {
    const TwipRect legend{17, 23, 2000, 765};
    EXPECT_EQ(legendHome(legend, 9000, 6000), (TwipRect{6600, 4235, 2000, 765}));
    // A window too small for the margins: the legend's top-left corner stays inside,
    // at the left and top edges, so that no row and no name loses its start.
    EXPECT_EQ(legendHome(legend, 1000, 1000), (TwipRect{0, 0, 2000, 765}));
    // Room for the right margin (2500 - 2000 - 400) but not for the bottom one.
    EXPECT_EQ(legendHome(legend, 2500, 1500), (TwipRect{100, 0, 2000, 765}));
}

TEST(ChartGeometry, TheLegendShowsTheWholeRowsTheWindowHasRoomFor) {
    const struct {
        int rows;
        float client, shown;
    } cases[] = {
        {7, 3000, 1785}, // 7 x 255: all
        {7, 1785, 1785}, // exactly all
        {7, 1784, 1530}, // one twip short: 6 rows, the seventh scrolled to
        {7, 600, 510},   // 2 rows
        {7, 100, 255},   // never less than one row
        {0, 100, 0},     // an empty legend
    };
    for (const auto& c : cases)
        EXPECT_EQ(legendShownHeight(c.rows, 255, c.client), c.shown) << c.rows << " in " << c.client;
}

TEST(ChartGeometry, SnappingTakesTheNearestMultipleWithHalvesToEven) {
    const struct {
        float v, step, expected;
    } cases[] = {
        {750, 500, 1000},   {1250, 500, 1000}, {1249, 500, 1000}, {1251, 500, 1500},
        {-750, 500, -1000}, {123.4f, 1, 123},  {123.5f, 1, 124},  {0, 500, 0},
        {777, 0, 777},      {777, -500, 777},  // no snapping on such a step
        {777, std::numeric_limits<float>::quiet_NaN(), 777},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapToGrid(c.v, c.step), c.expected) << c.v << " step " << c.step;
}

TEST(ChartGeometry, LegendDragMovesWholeOrNotAtAll) {
    // Client 9000 x 6000; the legend at (6600, 4235), grabbed at the snapped (500, 0).
    const TwipRect legend{6600, 4235, 2000, 765};
    struct Case {
        const char* name;
        float x, y; // snapped pointer in the legend
        std::optional<TwipRect> moved;
    } cases[] = {
        {"one step left and up", 0, -500, TwipRect{6100, 3735, 2000, 765}},
        {"right to the edge", 2900, 0, TwipRect{9000, 4235, 2000, 765}},
        {"past the right edge", 3000, 0, std::nullopt},
        {"down past the bottom: the left does not move either", -1000, 2000, std::nullopt},
        {"up past the top", 0, -4500, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legendDragStep(legend, c.x, c.y, 500, 0, 9000, 6000), c.moved) << c.name;
}

TEST(ChartGeometry, SplitterDragStaysBetween20And80PercentAndNotAboveThePress) {
    // Client 10000 x 6000, the splitter at 5000 (60 wide), grabbed at (0, 3000).
    struct Case {
        const char* name;
        float x, y;
        std::optional<float> ratio;
    } cases[] = {
        {"to 70 %", 2000, 3000, 0.7f},
        {"to exactly 20 %", -3000, 3000, 0.2f},
        {"to exactly 80 %", 3000, 3000, 0.8f},
        {"left of 20 %", -3001, 3000, std::nullopt},
        {"right of 80 %", 3001, 3000, std::nullopt},
        {"above the press height", 1000, 2999, std::nullopt},
        {"the client height below the press", 1000, 9000, 0.6f},
        {"further down", 1000, 9001, std::nullopt},
    };
    for (const Case& c : cases) {
        ChartLayout l;
        layoutCharts(l, 10000, 6000, 60, 0.5f, true, true);
        const std::optional<float> r = splitterDragStep(l, c.x, c.y, 0, 3000, 10000, 6000, true);
        EXPECT_EQ(r, c.ratio) << c.name;
        const float left = c.ratio ? *c.ratio * 10000 : 5000;
        EXPECT_FLOAT_EQ(l.splitter.left, left) << c.name;
        EXPECT_FLOAT_EQ(l.chart1.width, left) << c.name;
        EXPECT_FLOAT_EQ(l.chart2.left, left + 60) << c.name;
        EXPECT_FLOAT_EQ(l.chart2.width, 10000 - left - 60) << c.name;
    }
}

TEST(ChartGeometry, AxisZones) {
    // A chart 6000 x 4000: the X zone is below 3200 and right of the line x = 4000 - y,
    // the Y zone left of 1200 and left of that line.
    struct Case {
        float x, y;
        bool inX, inY;
    } cases[] = {
        {300, 3800, true, false},  // 300 > 4000 - 3800
        {200, 3700, false, true},  // 200 < 4000 - 3700
        {200, 3800, false, false}, // on the line
        {3000, 3200, false, false}, // on the bottom fifth's edge
        {3000, 3201, true, false},
        {1200, 100, false, false},  // on the left fifth's edge
        {1199, 100, false, true},
        {3000, 2000, false, false}, // the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inXAxisZone(c.x, c.y, 6000, 4000), c.inX) << c.x << "," << c.y;
        EXPECT_EQ(inYAxisZone(c.x, c.y, 6000, 4000), c.inY) << c.x << "," << c.y;
    }
}

TEST(ChartGeometry, AxisCommandsAndPointersByKind) {
    // Kind: the main chart's axes; the pointer in the X zone (300, 3800) and in the Y
    // zone (200, 3700) of a 6000 x 4000 chart.
    using P = ChartPointer;
    struct Case {
        int kind;
        bool x, y;
        P inX, inY;
    } cases[] = {
        {0, false, false, P::Untouched, P::Untouched},
        {1, false, false, P::Untouched, P::Untouched},
        {2, true, true, P::SizeWestEast, P::SizeNorthSouth},
        {3, true, true, P::SizeWestEast, P::SizeNorthSouth},
        {4, true, false, P::SizeWestEast, P::Default},
        {9, true, false, P::SizeWestEast, P::Default},
        {10, false, true, P::Default, P::SizeNorthSouth},
        {13, false, true, P::Default, P::SizeNorthSouth},
        {14, true, false, P::SizeWestEast, P::Default},
        {15, true, true, P::SizeWestEast, P::SizeNorthSouth},
        {16, true, true, P::SizeWestEast, P::SizeNorthSouth},
    };
    for (const Case& c : cases) {
        const AxisCommands a = axisCommands(c.kind, false);
        EXPECT_EQ(a.x, c.x) << c.kind;
        EXPECT_EQ(a.y, c.y) << c.kind;
        EXPECT_EQ(chartPointer(c.kind, false, 300, 3800, 6000, 4000), c.inX) << c.kind;
        EXPECT_EQ(chartPointer(c.kind, false, 200, 3700, 6000, 4000), c.inY) << c.kind;
        EXPECT_EQ(chartPointer(c.kind, false, 3000, 2000, 6000, 4000),
                  c.kind <= 1 ? P::Untouched : P::Default)
            << c.kind;
    }
    // The companion of kinds 1 and 14 rescales X; any other companion or kind is 51.
    for (int kind : {1, 14}) {
        EXPECT_TRUE(axisCommands(kind, true).x);
        EXPECT_FALSE(axisCommands(kind, true).y);
        EXPECT_EQ(chartPointer(kind, true, 300, 3800, 6000, 4000), P::SizeWestEast);
        EXPECT_EQ(chartPointer(kind, true, 200, 3700, 6000, 4000), P::Default);
    }
    EXPECT_THROW(axisCommands(2, true), kova::platform::InternalError);
    EXPECT_THROW(axisCommands(17, false), kova::platform::InternalError);
    EXPECT_THROW(axisCommands(-1, false), kova::platform::InternalError);
}

TEST(ChartGeometry, AxisDragSteps) {
    // Maximum 100, Minimum 0 on a chart 6000 wide or 4000 high: a step over half the
    // size moves the limit by the whole span, against the travel on X, with it on Y.
    const AxisScale scale{true, 0, 100, 5};
    struct Case {
        const char* name;
        bool maximum, yAxis;
        float travel, size;
        std::optional<double> limit;
    } cases[] = {
        {"X: 1000 right in 6000", true, false, 1000, 6000, 67},   // 100 - 33.3
        {"Y: 1000 down in 4000", true, true, 1000, 4000, 150},    // 100 + 50
        {"X: Minimum 1000 left", false, false, -1000, 6000, 33},  // 0 + 33.3
        {"X: Maximum past the Minimum", true, false, 3000, 6000, std::nullopt}, // 0
        {"X: Minimum onto the Maximum", false, false, -3000, 6000, std::nullopt},
        {"a chart of no width", true, false, 500, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto next = axisDragStep(scale, c.maximum, c.yAxis, c.travel, c.size);
        ASSERT_EQ(next.has_value(), c.limit.has_value()) << c.name;
        if (!next) continue;
        EXPECT_FALSE(next->autoScale) << c.name;
        EXPECT_DOUBLE_EQ(c.maximum ? next->maximum : next->minimum, *c.limit) << c.name;
        EXPECT_DOUBLE_EQ(c.maximum ? next->minimum : next->maximum, c.maximum ? 0 : 100) << c.name;
    }
    // Two steps of 500 to the right: 100 - 8.3 = 83, then 83 - 500 x 83 / 3000 = 69.
    auto first = axisDragStep(scale, true, false, 500, 6000);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->maximum, 83);
    auto second = axisDragStep(*first, true, false, 500, 6000);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->maximum, 69);
    // No travel still rounds to two digits: 1.23 becomes 1.2.
    auto still = axisDragStep({true, 0, 1.23, 5}, true, false, 0, 6000);
    ASSERT_TRUE(still);
    EXPECT_DOUBLE_EQ(still->maximum, 1.2);
}

TEST(ChartGeometry, PrintSizes) {
    // A printable area of 9000 x 12000 and a chart of 6000 x 4000.
    struct Case {
        bool stretch, keep;
        QSizeF size;
    } cases[] = {
        {true, true, {9000, 6000}},   // factor min(1.5, 3) = 1.5
        {true, false, {9000, 12000}}, // each direction by itself
        {false, true, {6000, 4000}},  // the screen size
        {false, false, {6000, 4000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartPrintSize(6000, 4000, 9000, 12000, c.stretch, c.keep), c.size);
    // A chart larger than the page stays at its screen size when not stretched.
    EXPECT_EQ(chartPrintSize(20000, 4000, 9000, 12000, false, true), QSizeF(20000, 4000));
}
