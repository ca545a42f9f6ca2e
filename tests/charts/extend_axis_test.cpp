// The axis-margin pair: its two points for each flag, its creation and reuse, the zeroing
// of negligible values and the seeding of the data extent.
#include "charts/extend_axis.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace kova::charts;
using namespace kova::platform;

namespace {

using Cell = std::optional<double>;
constexpr Cell gap = std::nullopt;

// A chart whose pairs are named "A", "B", ... and hold the given rows (X, Y, X, Y, ...).
void fill(ChartData& c, const std::vector<std::vector<Cell>>& rows) {
    const int cols = static_cast<int>(rows.front().size());
    c.setColumnLabelCount(2);
    c.setColumnCount(cols);
    c.setRowCount(static_cast<int>(rows.size()));
    for (int col = 1; col <= cols; ++col)
        c.setColumnLabel(col, 1, QString(QChar('A' + (col - 1) / 2)));
    for (int r = 1; r <= c.rowCount(); ++r)
        for (int col = 1; col <= cols; ++col)
            if (const Cell v = rows[r - 1][col - 1]) c.setValue(r, col, *v);
}

struct Points {
    double x1, y1, x2, y2;
};

Points marginPoints(const ChartData& c) {
    const int cx = c.columnCount() - 1;
    const int cy = c.columnCount();
    return {*c.value(1, cx), *c.value(1, cy), *c.value(2, cx), *c.value(2, cy)};
}

void expectPoints(const ChartData& c, const Points& e, const char* what) {
    const Points p = marginPoints(c);
    EXPECT_DOUBLE_EQ(p.x1, e.x1) << what;
    EXPECT_DOUBLE_EQ(p.y1, e.y1) << what;
    EXPECT_DOUBLE_EQ(p.x2, e.x2) << what;
    EXPECT_DOUBLE_EQ(p.y2, e.y2) << what;
}

} // namespace

TEST(ExtendAxis, EachFlagMovesItsEndATenthOfAPercentOfTheDataSpan) {
    // X data 0..10 and Y data -5..5: both spans are 10, so a flagged end moves by 0.01.
    // Row 1 is the (low X, high Y) corner, row 2 the (high X, low Y) corner.
    struct Case {
        const char* name;
        bool xLow, yHigh, xHigh, yLow;
        Points expected;
    } cases[] = {
        {"all", true, true, true, true, {-0.01, 5.01, 10.01, -5.01}},
        {"none", false, false, false, false, {0, 5, 10, -5}},
        {"low X", true, false, false, false, {-0.01, 5, 10, -5}},
        {"high Y", false, true, false, false, {0, 5.01, 10, -5}},
        {"high X", false, false, true, false, {0, 5, 10.01, -5}},
        {"low Y", false, false, false, true, {0, 5, 10, -5.01}},
    };
    for (const Case& k : cases) {
        ChartData c;
        fill(c, {{0, 5}, {5, 0}, {10, -5}});
        fncChartExtendAxis(c, k.xLow, k.yHigh, k.xHigh, k.yLow);
        EXPECT_EQ(c.columnCount(), 4) << k.name;
        EXPECT_EQ(c.seriesName(3), "ExtendAxis") << k.name;
        EXPECT_EQ(c.seriesName(4), "ExtendAxis") << k.name;
        expectPoints(c, k.expected, k.name);
    }
}

TEST(ExtendAxis, TheMarginSeriesIsBlackFilledCirclesOfSize50) {
    ChartData c;
    fill(c, {{1, 2}});
    fncChartExtendAxis(c, true, true, true, true);
    const SeriesStyle& s = c.seriesStyle(3);
    EXPECT_FALSE(s.showLine);
    EXPECT_TRUE(s.markerVisible);
    EXPECT_EQ(s.markerStyle, 9);
    EXPECT_EQ(s.markerSize, 50);
    EXPECT_EQ(s.markerColor, 0);
    EXPECT_EQ(c.columnLabel(3, 2), ""); // no divisor for the margin pair
}

TEST(ExtendAxis, ALaterCallReusesThePairAndIgnoresItsOldPoints) {
    ChartData c;
    fill(c, {{0, 5}, {10, -5}});
    fncChartExtendAxis(c, true, true, true, true);
    ASSERT_EQ(c.columnCount(), 4);
    // New data inside the old box: the old margin points must not widen the extent.
    c.setValue(1, 1, 2);
    c.setValue(1, 2, 1);
    c.setValue(2, 1, 4);
    c.setValue(2, 2, 3);
    fncChartExtendAxis(c, false, false, false, false);
    EXPECT_EQ(c.columnCount(), 4);
    EXPECT_EQ(c.rowCount(), 2);
    expectPoints(c, {2, 3, 4, 1}, "second call");
}

TEST(ExtendAxis, AMarginPairThatIsNotLastOrNotNamedTwiceIsData) {
    // Last pair named "ExtendAxis" and "Other": a new pair is appended and the old columns
    // count as data: X 1..100, Y -100..2.
    ChartData named;
    fill(named, {{1, 1, 100, -100}, {2, 2, gap, gap}});
    named.setColumnLabel(3, 1, "ExtendAxis");
    named.setColumnLabel(4, 1, "Other");
    fncChartExtendAxis(named, false, false, false, false);
    EXPECT_EQ(named.columnCount(), 6);
    expectPoints(named, {1, 2, 100, -100}, "half-named pair");

    // A producer appended a pair after the margin pair: a new margin pair follows it.
    ChartData appended;
    fill(appended, {{0, 0}, {1, 1}});
    fncChartExtendAxis(appended, false, false, false, false);
    appended.setColumnCount(6);
    appended.setColumnLabel(5, 1, "Live");
    appended.setColumnLabel(6, 1, "Live");
    appended.setValue(1, 5, 3);
    appended.setValue(1, 6, -2);
    fncChartExtendAxis(appended, false, false, false, false);
    EXPECT_EQ(appended.columnCount(), 8);
    EXPECT_EQ(appended.seriesName(7), "ExtendAxis");
    expectPoints(appended, {0, 1, 3, -2}, "pair after the margin pair");
}

TEST(ExtendAxis, RowsGrowToTwoAndEmptyChartsGetPointsAtTheOrigin) {
    ChartData one;
    fill(one, {{3, 4}});
    fncChartExtendAxis(one, true, true, true, true);
    EXPECT_EQ(one.rowCount(), 2);
    EXPECT_TRUE(one.isEmpty(2, 1) && one.isEmpty(2, 2)); // the data keep their gap
    expectPoints(one, {3, 4, 3, 4}, "one point: spans 0");

    ChartData blank;
    fill(blank, {{gap, gap}, {gap, gap}, {gap, gap}});
    fncChartExtendAxis(blank, true, true, true, true);
    EXPECT_EQ(blank.rowCount(), 3);
    expectPoints(blank, {0, 0, 0, 0}, "all cells empty");
}

TEST(ExtendAxis, TheExtentIsSeededUpToTheFirstPointWithAYValue) {
    // The first point with a Y value has no X value and none came before: X starts at 0,
    // so the X extent is 0..7 rather than 5..7.
    ChartData seeded;
    fill(seeded, {{gap, 2}, {5, 3}, {7, 4}});
    fncChartExtendAxis(seeded, false, false, false, false);
    expectPoints(seeded, {0, 4, 7, 2}, "X seeded at 0");

    // No Y value at all: the X range is found, Y keeps 0..0.
    ChartData noY;
    fill(noY, {{3, gap}, {8, gap}});
    fncChartExtendAxis(noY, false, false, false, false);
    expectPoints(noY, {3, 0, 8, 0}, "no Y value");

    // Gaps take no part: the second pair's point (-9, gap) widens X only.
    ChartData gaps;
    fill(gaps, {{1, 6, -9, gap}, {2, gap, gap, 8}});
    fncChartExtendAxis(gaps, false, false, false, false);
    expectPoints(gaps, {-9, 8, 2, 6}, "gaps");
    EXPECT_TRUE(gaps.isEmpty(1, 4));
    EXPECT_TRUE(gaps.isEmpty(2, 3));
}

// The extent is what fncMathMin / fncMathMax give taking the values one after another
// (the chart's rows top down), worked out by hand for each case: a NaN value changes
// nothing, a NaN first point keeps the bound NaN, and of a -0 and a +0 the later one
// bounds the extent. The columns are long enough to run past several values side by side.
TEST(ExtendAxis, TheExtentIsThatOfTheValuesTakenInOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Cell> x;
        double lo, hi;
    } cases[] = {
        {"a -0 after the +0 of the first point", {+0.0, 3, 5, 2, 1, 4, -0.0}, -0.0, 5},
        {"a +0 after the -0 of the first point", {-0.0, 2, +0.0, 7, 1, 3, 8, 9, 4}, +0.0, 9},
        {"a +0 bound high after a -0", {-4, -0.0, -3, -2, -1, -5, +0.0, -6}, -6, +0.0},
        {"NaN values", {1, nan, -2, 5, nan, 6, 3, 0.5, nan}, -2, 6},
        {"a NaN first point", {nan, 1, 2, 3, 4, 5}, nan, nan},
        {"gaps", {2, 3, gap, 4, 5, gap, 6, 7, 8}, 2, 8},
        {"one value", {-7}, -7, -7},
    };
    const auto sameBits = [](double a, double b) {
        return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::vector<Cell>> rows;
        for (const Cell& x : k.x)
            rows.push_back({x, 1.0});
        ChartData c;
        fill(c, rows);
        fncChartExtendAxis(c, false, false, false, false);
        const Points p = marginPoints(c);
        EXPECT_TRUE(sameBits(p.x1, k.lo)) << p.x1;
        EXPECT_TRUE(sameBits(p.x2, k.hi)) << p.x2;
        EXPECT_EQ(p.y1, 1.0);
        EXPECT_EQ(p.y2, 1.0);
    }
}

// The same over rows in different blocks of the chart's storage, with blocks holding
// nothing between them: the values are taken in row order across the boundaries.
TEST(ExtendAxis, TheExtentIsThatOfTheValuesTakenInOrderAcrossBlocks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int block = static_cast<int>(ChartCells::kBlockRows);
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> x; // row, value; Y is 1 in those rows
        double lo, hi;
    } cases[] = {
        {"a -0 two blocks after a +0, an empty block between",
         {{1, +0.0}, {2 * block + 5, 5}, {3 * block, -0.0}},
         -0.0,
         5},
        {"values either side of a boundary", {{block - 1, 4}, {block, 9}, {block + 1, -3}}, -3, 9},
        {"a NaN over a boundary", {{block, 2}, {block + 1, nan}, {block + 2, -1}}, -1, 2},
        {"one far value", {{3 * block - 1, -7}}, -7, -7},
    };
    const auto sameBits = [](double a, double b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ChartData c;
        c.setColumnLabelCount(2);
        c.setColumnCount(2);
        c.setRowCount(3 * block);
        for (const auto& [row, x] : k.x) {
            c.setValue(row, 1, x);
            c.setValue(row, 2, 1);
        }
        fncChartExtendAxis(c, false, false, false, false);
        const Points p = marginPoints(c);
        EXPECT_TRUE(sameBits(p.x1, k.lo)) << p.x1;
        EXPECT_TRUE(sameBits(p.x2, k.hi)) << p.x2;
    }
}

TEST(ExtendAxis, ValuesNegligibleAgainstTheirAxisSpanBecomeZero) {
    // Fixed X scale 0..100: the threshold is 1e-12 * 100 = 1e-10, and a value must lie
    // strictly below it.
    ChartData fixed;
    fill(fixed, {{5e-11, 1}, {1e-10, 2}, {-5e-11, gap}, {50, 3}});
    fixed.setAxisScale(ChartAxis::X, {false, 0, 100});
    fncChartExtendAxis(fixed, false, false, false, false);
    EXPECT_EQ(*fixed.value(1, 1), 0.0);
    EXPECT_EQ(*fixed.value(2, 1), 1e-10);
    EXPECT_EQ(*fixed.value(3, 1), 0.0);
    EXPECT_TRUE(fixed.isEmpty(3, 2));
    expectPoints(fixed, {0, 3, 50, 1}, "zeroed values enter the extent as 0");

    // A fixed span of 0: only an exact 0 is negligible, so nothing changes.
    ChartData flat;
    fill(flat, {{5e-11, 1}, {7, 2}});
    flat.setAxisScale(ChartAxis::X, {false, 5, 5});
    fncChartExtendAxis(flat, false, false, false, false);
    EXPECT_EQ(*flat.value(1, 1), 5e-11);

    // Automatic scale: the span is the range of the values as they stand, 10 here, so
    // the threshold is 1e-11.
    ChartData automatic;
    fill(automatic, {{5e-12, 1}, {10, 2}, {2e-11, 3}});
    fncChartExtendAxis(automatic, false, false, false, false);
    EXPECT_EQ(*automatic.value(1, 1), 0.0);
    EXPECT_EQ(*automatic.value(3, 1), 2e-11);
}

TEST(ExtendAxis, RedrawIsLeftAsFoundAndTheChartIsToldOnce) {
    ChartData on;
    fill(on, {{0, 5}, {10, -5}});
    int told = 0;
    QObject::connect(&on, &ChartData::changed, [&told] { ++told; });
    fncChartExtendAxis(on, true, true, true, true);
    EXPECT_TRUE(on.redraw());
    EXPECT_EQ(told, 1);

    ChartData off;
    fill(off, {{0, 5}, {10, -5}});
    off.setRedraw(false);
    int toldOff = 0;
    QObject::connect(&off, &ChartData::changed, [&toldOff] { ++toldOff; });
    fncChartExtendAxis(off, true, true, true, true);
    EXPECT_FALSE(off.redraw());
    EXPECT_EQ(toldOff, 0);
}
