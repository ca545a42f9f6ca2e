// The chart data model: the divisor convention, gaps, two-level labels, series looks,
// automatic axis ranges, the negligible-value pass and the redraw switch.
#include "platform/chartdata.h"

#include "util/math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace kova::platform;

namespace {
// One pair with the given divisors in its level-2 labels.
void pair(ChartData& c, const QString& xDivisor, const QString& yDivisor, int rows = 3) {
    c.setColumnLabelCount(2);
    c.setColumnCount(2);
    c.setRowCount(rows);
    c.setColumnLabel(1, 2, xDivisor);
    c.setColumnLabel(2, 2, yDivisor);
}
} // namespace

TEST(ChartData, ValuesAreStoredDividedByTheColumnsDivisor) {
    // Expected values are the quantity over the divisor, worked out by hand.
    struct Case {
        QString label;
        double quantity;
        double stored;
    } cases[] = {
        {"1000", -250000, -250}, // N to kN
        {"1000000", 3.5e8, 350}, // N mm to kN m
        {"-1", 180, -180},       // depth drawn downward
        {"1E-06", 2.5e-6, 2.5},  // curvature in micro units
        {"0.01", 0.005, 0.5},    // strain in percent
        {" 1 ", 42, 42},         // blanks around the number are allowed
    };
    for (const Case& k : cases) {
        ChartData c;
        pair(c, k.label, "1");
        EXPECT_DOUBLE_EQ(c.divisor(1), k.quantity / k.stored) << k.label.toStdString();
        c.setScaledValue(2, 1, k.quantity);
        ASSERT_TRUE(c.value(2, 1).has_value());
        EXPECT_DOUBLE_EQ(*c.value(2, 1), k.stored) << k.label.toStdString();
        // A run of cells is divided alike.
        c.setScaledValues(2, 1, std::vector<double>{0, k.quantity});
        EXPECT_EQ(c.value(2, 1), 0.0);
        EXPECT_DOUBLE_EQ(*c.value(3, 1), k.stored) << k.label.toStdString();
    }
}

TEST(ChartData, ALabelThatIsNoNonZeroNumberIsNoDivisor) {
    for (const QString label : {"", "Kilo", "0", "1e999", "1,000"}) {
        ChartData c;
        pair(c, label, "1");
        EXPECT_THROW(c.divisor(1), ChartDivisorError) << label.toStdString();
        EXPECT_THROW(c.setScaledValue(1, 1, 5), ChartDivisorError) << label.toStdString();
        EXPECT_THROW(c.setScaledValues(1, 1, std::vector<double>{5, 6}), ChartDivisorError)
            << label.toStdString();
        EXPECT_TRUE(c.isEmpty(1, 1) && c.isEmpty(2, 1)); // nothing was stored
    }
    ChartData noLevel2;
    noLevel2.setColumnLabelCount(1);
    noLevel2.setColumnCount(2);
    EXPECT_THROW(noLevel2.divisor(1), ChartRangeError);
}

// Every write takes the divisor the label holds at that moment.
TEST(ChartData, AChangedLabelChangesTheDivisor) {
    ChartData c;
    pair(c, "2", "1");
    c.setScaledValue(1, 1, 10);
    EXPECT_EQ(c.value(1, 1), 5);
    c.setColumnLabel(1, 2, "-4");
    c.setScaledValue(1, 1, 10);
    EXPECT_EQ(c.value(1, 1), -2.5);
    c.setColumnLabelCount(1); // the level goes, and comes back empty
    c.setColumnLabelCount(2);
    EXPECT_THROW(c.setScaledValue(1, 1, 10), ChartDivisorError);
    c.setColumnCount(4); // new columns bring no divisor
    EXPECT_THROW(c.divisor(3), ChartDivisorError);
    c.setColumnLabel(3, 2, "1000");
    EXPECT_EQ(c.divisor(3), 1000);
}

TEST(ChartData, CellsStartEmptyAndGapsSurviveResizing) {
    ChartData c;
    pair(c, "1", "-1", 2);
    EXPECT_TRUE(c.isEmpty(1, 1));
    EXPECT_EQ(c.value(2, 2), std::nullopt);
    c.setValue(1, 1, 7);
    c.setValue(2, 2, 0); // a written 0 is a value, not a gap
    c.setRowCount(4);
    EXPECT_EQ(c.value(1, 1), 7.0);
    EXPECT_EQ(c.value(2, 2), 0.0);
    EXPECT_TRUE(c.isEmpty(3, 1) && c.isEmpty(4, 2)); // new rows are gaps
    c.setEmpty(1, 1);
    EXPECT_TRUE(c.isEmpty(1, 1));

    c.setRowCount(1); // shrinking drops rows; growing again brings gaps, not old values
    c.setRowCount(2);
    EXPECT_TRUE(c.isEmpty(2, 2));

    c.setColumnCount(4); // new columns: empty cells, empty labels
    EXPECT_TRUE(c.isEmpty(1, 4));
    EXPECT_EQ(c.columnLabel(4, 2), "");

    // A column's cells show the same cells, for a view that draws without copying.
    c.setValue(2, 3, 5);
    ASSERT_NE(c.cells(3).find(1), nullptr);
    EXPECT_EQ(*c.cells(3).find(1), 5);
    EXPECT_TRUE(c.cells(3).isEmpty(0));
    EXPECT_FALSE(c.cells(3).isEmpty(1));
}

TEST(ChartData, CoordinatesOutsideTheGridAreErrors) {
    ChartData c;
    pair(c, "1", "1", 2);
    EXPECT_THROW(c.value(0, 1), ChartRangeError); // rows and columns count from 1
    EXPECT_THROW(c.value(3, 1), ChartRangeError);
    EXPECT_THROW(c.setValue(1, 3, 1), ChartRangeError);
    // A run past the last row stores none of its cells.
    c.setValue(2, 1, 4);
    EXPECT_THROW(c.setValues(2, 1, std::vector<double>{8, 9}), ChartRangeError);
    EXPECT_THROW(c.setValues(0, 1, std::vector<double>{8}), ChartRangeError);
    EXPECT_THROW(c.setScaledValues(1, 1, std::vector<double>{7, 8, 9}), ChartRangeError);
    EXPECT_TRUE(c.isEmpty(1, 1));
    EXPECT_EQ(c.value(2, 1), 4.0);
    EXPECT_THROW(c.columnLabel(1, 3), ChartRangeError);
    EXPECT_THROW(c.setColumnLabel(0, 1, "x"), ChartRangeError);
    EXPECT_THROW(c.setRowCount(-1), ChartRangeError);
    // A series is addressed by the X column of a complete pair.
    EXPECT_THROW(c.setSeriesLine(2, 1, 30, 0), ChartRangeError);
    EXPECT_THROW(c.setSeriesMarker(3, 9, 50, 0), ChartRangeError);
    c.setColumnCount(3);
    EXPECT_THROW(c.seriesStyle(3), ChartRangeError); // column 3 has no Y column
}

TEST(ChartData, LabelsHaveTwoLevelsAndClearEmptiesTheGrid) {
    ChartData c;
    c.setColumnLabelCount(2);
    c.setColumnCount(2);
    c.setColumnLabel(1, 1, "Total");
    c.setColumnLabel(2, 1, "Total");
    c.setColumnLabel(1, 2, "1E-06");
    c.setColumnLabel(2, 2, "1000000");
    EXPECT_EQ(c.seriesName(2), "Total");
    EXPECT_EQ(c.columnLabel(1, 2), "1E-06");
    c.setColumnLabelCount(1); // dropping level 2 drops its labels
    c.setColumnLabelCount(2);
    EXPECT_EQ(c.columnLabel(2, 2), "");
    EXPECT_EQ(c.seriesName(1), "Total");

    c.setAxisTitle(ChartAxis::X, "Depth");
    c.setRowCount(5);
    c.clear();
    EXPECT_EQ(c.rowCount(), 0);
    EXPECT_EQ(c.columnCount(), 0);
    EXPECT_EQ(c.columnLabelCount(), 0);
    EXPECT_EQ(c.axisTitle(ChartAxis::X), "Depth"); // the grid only
}

TEST(ChartData, LineAndMarkerFormatsOfASeries) {
    ChartData c;
    c.setColumnCount(4);
    c.setSeriesMarker(3, 9, 120, 255);
    c.setSeriesLine(3, 1, 30, 16711680); // a line keeps the markers as they are
    const SeriesStyle& s = c.seriesStyle(3);
    EXPECT_TRUE(s.showLine);
    EXPECT_EQ(s.penStyle, 1);
    EXPECT_EQ(s.penWidth, 30);
    EXPECT_EQ(s.penColor, 16711680);
    EXPECT_TRUE(s.markerVisible);
    EXPECT_EQ(s.markerStyle, 9);
    EXPECT_EQ(s.markerSize, 120);
    EXPECT_EQ(s.markerColor, 255);
    EXPECT_EQ(s.markerPenWidth, 30);

    c.setSeriesMarker(1, 13, 80, -1); // a marker format hides the line
    EXPECT_FALSE(c.seriesStyle(1).showLine);
    EXPECT_EQ(c.seriesStyle(1).markerStyle, 13);
    EXPECT_EQ(c.seriesStyle(1).markerColor, -1); // automatic colour
}

TEST(ChartData, AutomaticAxisRangeSpansTheValuesOfItsColumns) {
    ChartData c;
    c.setColumnCount(5); // two pairs and an unpaired fifth column
    c.setRowCount(2);
    c.setValue(1, 1, 4);
    c.setValue(2, 3, -6); // X of the second pair
    c.setValue(1, 2, 10);
    c.setValue(2, 4, 12);
    c.setValue(1, 5, 1000); // belongs to no series
    EXPECT_EQ(c.axisRange(ChartAxis::X).minimum, -6);
    EXPECT_EQ(c.axisRange(ChartAxis::X).maximum, 4);
    EXPECT_EQ(c.axisRange(ChartAxis::Y).span(), 2);

    c.setAxisScale(ChartAxis::Y, {false, -100, 0}); // a fixed scale is kept as set
    EXPECT_EQ(c.axisRange(ChartAxis::Y).minimum, -100);
    EXPECT_EQ(c.axisRange(ChartAxis::Y).span(), 100);

    ChartData blank;
    blank.setColumnCount(2);
    blank.setRowCount(3);
    EXPECT_EQ(blank.axisRange(ChartAxis::X).minimum, 0); // no values: 0 to 1
    EXPECT_EQ(blank.axisRange(ChartAxis::X).maximum, 1);
}

TEST(ChartData, RedrawOffHoldsBackChangesUntilSwitchedOn) {
    ChartData c;
    int told = 0;
    QObject::connect(&c, &ChartData::changed, [&told] { ++told; });
    c.setColumnCount(2);
    EXPECT_EQ(told, 1); // redraw on: every change is told

    c.setRedraw(false);
    EXPECT_FALSE(c.redraw());
    c.setRowCount(201);
    for (int r = 1; r <= 201; ++r)
        c.setValue(r, 1, r);
    EXPECT_EQ(told, 1);
    c.setRedraw(true);
    EXPECT_EQ(told, 2); // once for the whole batch

    c.setRedraw(false); // nothing changed meanwhile: nothing to tell
    c.setRedraw(true);
    EXPECT_EQ(told, 2);

    {
        // A nested suspension leaves the outer one in force.
        c.setRedraw(false);
        {
            const ChartData::RedrawSuspension inner(c);
            c.setValue(1, 2, 3);
        }
        EXPECT_FALSE(c.redraw());
        EXPECT_EQ(told, 2);
        c.setRedraw(true);
        EXPECT_EQ(told, 3);
    }
}

namespace {

// The chart's cells as plain optionals, changed alongside it: the reference that every
// cell and the automatic ranges are checked against.
struct Reference {
    std::vector<std::vector<std::optional<double>>> cols; // [col - 1][row - 1]

    // Every non-empty, negligible value of the first `pairs` pairs set to 0: the visit
    // of every cell.
    void zeroNegligible(int pairs, double spanX, double spanY) {
        for (size_t c = 0; c < cols.size() && c < size_t(2 * pairs); ++c)
            for (auto& v : cols[c])
                if (v && kova::util::fncMathIsNegligible(*v, c % 2 ? spanY : spanX)) v = 0.0;
    }
    // The automatic range of an axis: nice numbers over its finite values.
    AxisRange range(ChartAxis axis) const {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (size_t p = 0; p < cols.size() / 2; ++p)
            for (const auto& v : cols[2 * p + (axis == ChartAxis::Y)])
                if (v && std::isfinite(*v)) lo = std::min(lo, *v), hi = std::max(hi, *v);
        const NiceScale n = niceScale(lo, hi);
        return {n.minimum, n.maximum};
    }
};

} // namespace

// The negligible-value pass visits only what changed since the last pass, and the axes'
// automatic ranges come from extents kept as cells change; both must give what a visit of
// every cell gives. A seeded mix of writes and runs of a column's cells (magnitudes from 1e-22 to 1e7, so that spans
// grow past values kept before), overwrites of extremes, gaps, shrinking and growing rows
// and passes over fewer pairs than the chart has, now and then every cell rewritten
// twice between passes; each state compared with the reference.
TEST(ChartData, IncrementalPassesAndRangesEqualAVisitOfEveryCell) {
    std::mt19937 random(40);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto anyValue = [&] {
        const double magnitude = std::pow(10.0, pick(30) - 22);
        const double v = (pick(2) ? -1 : 1) * magnitude * (1 + pick(9));
        return pick(40) == 0 ? 0.0 : v;
    };
    ChartData chart;
    Reference ref;
    chart.setColumnCount(6);
    ref.cols.assign(6, {});
    const auto setRows = [&](int n) {
        chart.setRowCount(n);
        for (auto& c : ref.cols)
            c.resize(size_t(n));
    };
    setRows(4);
    int passes = 0;
    for (int op = 0; op < 20000; ++op) {
        const int kind = pick(100);
        if (kind < 2) { // every cell written twice over: more writes than the chart has cells
            for (int twice = 0; twice < 2; ++twice)
                for (int c = 1; c <= 6; ++c)
                    for (int r = 1; r <= chart.rowCount(); ++r) {
                        const double v = anyValue();
                        chart.setValue(r, c, v);
                        ref.cols[size_t(c - 1)][size_t(r - 1)] = v;
                    }
        } else if (kind < 8 && chart.rowCount() > 0) { // a run of a column, often all of it
            const int col = 1 + pick(6);
            const int first = pick(3) ? 1 : 1 + pick(chart.rowCount());
            const int count = first == 1 && pick(2) ? chart.rowCount()
                                                    : 1 + pick(chart.rowCount() - first + 1);
            std::vector<double> run;
            for (int i = 0; i < count; ++i)
                run.push_back(anyValue());
            chart.setValues(first, col, run);
            for (int i = 0; i < count; ++i)
                ref.cols[size_t(col - 1)][size_t(first - 1 + i)] = run[size_t(i)];
        } else if (kind < 60 && chart.rowCount() > 0) { // a write, mostly into the last row
            const int row = pick(3) ? chart.rowCount() : 1 + pick(chart.rowCount());
            const int col = 1 + pick(6);
            const double v = anyValue();
            chart.setValue(row, col, v);
            ref.cols[size_t(col - 1)][size_t(row - 1)] = v;
        } else if (kind < 65 && chart.rowCount() > 0) { // a gap
            const int row = 1 + pick(chart.rowCount()), col = 1 + pick(6);
            chart.setEmpty(row, col);
            ref.cols[size_t(col - 1)][size_t(row - 1)].reset();
        } else if (kind < 80) { // the chart grows by a row, now and then shrinks
            setRows(pick(50) == 0 ? pick(chart.rowCount() + 1) : chart.rowCount() + 1);
        } else { // a pass over all pairs, or over the first two (a margin pair left out)
            const int pairs = pick(4) ? 3 : 2;
            const double spanX = chart.axisRange(ChartAxis::X).span();
            const double spanY = chart.axisRange(ChartAxis::Y).span();
            chart.zeroNegligible(pairs, spanX, spanY);
            ref.zeroNegligible(pairs, spanX, spanY);
            ++passes;
        }
        for (int c = 1; c <= 6; ++c)
            for (int r = 1; r <= chart.rowCount(); ++r)
                ASSERT_EQ(chart.value(r, c), ref.cols[size_t(c - 1)][size_t(r - 1)])
                    << "op " << op << " row " << r << " col " << c;
        for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
            ASSERT_EQ(chart.axisRange(axis).minimum, ref.range(axis).minimum) << "op " << op;
            ASSERT_EQ(chart.axisRange(axis).maximum, ref.range(axis).maximum) << "op " << op;
        }
    }
    EXPECT_GT(passes, 500);
}

// A value kept by one pass becomes negligible when a later value widens the span a
// million million times: the next pass finds it although nothing wrote it since.
TEST(ChartData, APassFindsAnOldValueThatTheGrownSpanMakesNegligible) {
    ChartData c;
    c.setColumnCount(2);
    c.setRowCount(2);
    c.setValue(1, 1, 1);
    c.setValue(1, 2, 1e-3);
    c.setValue(2, 2, 1);
    c.zeroNegligible(1, 1, 1); // span 1: 1e-3 stays
    EXPECT_EQ(c.value(1, 2), 1e-3);
    c.setRowCount(3);
    c.setValue(3, 2, 1e10);
    c.zeroNegligible(1, 1, 1e10); // 1e-3 < 1e-12 x 1e10
    EXPECT_EQ(c.value(1, 2), 0.0);
    EXPECT_EQ(c.value(3, 2), 1e10);
    EXPECT_EQ(c.value(1, 1), 1.0);
}

// What a drawing view asks between two drawings: the lowest row changed since its record
// began (every cell written or emptied counts, dropped rows count from the first dropped,
// new columns from row 1, another reader's record makes every row changed) and the last
// row holding a value.
TEST(ChartData, ChangeRecordsGiveTheLowestRowChangedAndTheLastFilledRow) {
    ChartData c;
    c.setColumnLabelCount(2);
    c.setColumnCount(2);
    c.setRowCount(10);
    EXPECT_EQ(c.lastFilledRow(1), 0);
    for (int r = 1; r <= 8; ++r)
        c.setValue(r, 1, r);
    uint64_t record = c.startChangeRecord();
    EXPECT_EQ(c.lowestChangedRow(1, record), 11); // none: rowCount() + 1
    EXPECT_EQ(c.lastFilledRow(1), 8);

    const struct {
        const char* what;
        std::function<void()> change;
        int lowest;     // of column 1
        int lastFilled; // of column 1
    } cases[] = {
        {"a row appended", [&] { c.setValue(9, 1, 9); }, 9, 9},
        {"an old row written", [&] { c.setValue(3, 1, 30); }, 3, 9},
        {"a run of rows", [&] { c.setValues(4, 1, std::vector<double>{4, 5}); }, 4, 9},
        {"a run to the last row", [&] { c.setValues(2, 1, std::vector<double>(9, 1)); }, 2, 10},
        {"the run's last value emptied", [&] { c.setEmpty(10, 1); }, 10, 9},
        {"the last value emptied", [&] { c.setEmpty(9, 1); }, 9, 8},
        {"an empty row emptied again", [&] { c.setEmpty(10, 1); }, 10, 8},
        {"rows added", [&] { c.setRowCount(20); }, 21, 8},
        {"rows dropped", [&] { c.setRowCount(6); }, 7, 6},
        {"a column added", [&] { c.setColumnCount(4); }, 1, 6},
        {"nothing", [] {}, 7, 6},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        record = c.startChangeRecord();
        k.change();
        EXPECT_EQ(c.lowestChangedRow(1, record), k.lowest);
        EXPECT_EQ(c.lastFilledRow(1), k.lastFilled);
    }
    // A record older than the latest: every row counts as changed.
    const uint64_t old = c.startChangeRecord();
    c.startChangeRecord();
    EXPECT_EQ(c.lowestChangedRow(1, old), 1);
}

// The cells are kept in blocks of rows allocated as values arrive: what a block boundary,
// an unallocated block, a freed block or a kept block's dropped tail could get wrong.
namespace {

constexpr int kBlock = static_cast<int>(ChartCells::kBlockRows);

bool sameBits(std::optional<double> a, double b) {
    return a && std::bit_cast<uint64_t>(*a) == std::bit_cast<uint64_t>(b);
}

// Doubles that a flag kept inside the value (a NaN or a sign) would confuse with an empty
// cell or with each other.
const double kOddValues[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::bit_cast<double>(uint64_t{0x7FF0000000000001}), // a signalling NaN
    std::bit_cast<double>(uint64_t{0x7FF8DEADBEEF0001}), // a NaN with a payload
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    -0.0,
    0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::max(),
};

} // namespace

// One value at a row on either side of a block boundary (and the grid's first and last
// rows) reads back bit for bit, its neighbours stay empty, and only its block is stored;
// emptying it frees the block and leaves no filled row and no extent.
TEST(ChartData, AValueReadsBackAtEveryRowAroundABlockBoundary) {
    const int rows[] = {1, kBlock - 1, kBlock, kBlock + 1, kBlock + 2, 2 * kBlock, 3 * kBlock};
    for (const int row : rows)
        for (const double v : kOddValues) {
            SCOPED_TRACE(testing::Message() << "row " << row << " value " << v);
            ChartData c;
            c.setColumnCount(2);
            c.setRowCount(3 * kBlock);
            c.setValue(row, 2, v);
            EXPECT_TRUE(sameBits(c.value(row, 2), v));
            ASSERT_NE(c.cells(2).find(size_t(row - 1)), nullptr);
            EXPECT_EQ(std::bit_cast<uint64_t>(*c.cells(2).find(size_t(row - 1))),
                      std::bit_cast<uint64_t>(v));
            if (row > 1) EXPECT_TRUE(c.isEmpty(row - 1, 2));
            if (row < c.rowCount()) EXPECT_TRUE(c.isEmpty(row + 1, 2));
            EXPECT_TRUE(c.isEmpty(row, 1));
            EXPECT_EQ(c.lastFilledRow(2), row);
            EXPECT_EQ(c.storedCells(), size_t(kBlock));

            c.setEmpty(row, 2);
            EXPECT_TRUE(c.isEmpty(row, 2));
            EXPECT_EQ(c.lastFilledRow(2), 0);
            EXPECT_EQ(c.storedCells(), 0u);
            EXPECT_EQ(c.axisRange(ChartAxis::Y).minimum, 0); // no values: 0 to 1
            EXPECT_EQ(c.axisRange(ChartAxis::Y).maximum, 1);
        }
    // A run of the same values, from the row before a boundary over it, reads back alike.
    ChartData c;
    c.setColumnCount(1);
    c.setRowCount(2 * kBlock);
    const int first = kBlock - 3;
    c.setValues(first, 1, kOddValues);
    for (size_t i = 0; i < std::size(kOddValues); ++i)
        EXPECT_TRUE(sameBits(c.value(first + int(i), 1), kOddValues[i])) << i;
    EXPECT_TRUE(c.isEmpty(first - 1, 1));
    EXPECT_TRUE(c.isEmpty(first + int(std::size(kOddValues)), 1));
}

// A column written only far down stores only that block: the blocks before it read as
// empty, and growing the grid stores nothing more.
TEST(ChartData, AColumnWrittenFarDownStoresOnlyThatBlock) {
    ChartData c;
    c.setColumnCount(2);
    c.setRowCount(10 * kBlock);
    const int far = 9 * kBlock + 5;
    c.setValue(far, 1, 42);
    EXPECT_EQ(c.storedCells(), size_t(kBlock));
    for (const int row : {1, kBlock, kBlock + 1, 9 * kBlock, far - 1, far + 1})
        EXPECT_TRUE(c.isEmpty(row, 1)) << row;
    EXPECT_EQ(c.value(far, 1), 42.0);
    EXPECT_EQ(c.lastFilledRow(1), far);
    std::vector<size_t> visited;
    c.cells(1).forEachBlock(
        [&](size_t first, const ChartCells::Block&) { visited.push_back(first); });
    EXPECT_EQ(visited, std::vector<size_t>{size_t(9 * kBlock)});

    c.setRowCount(100 * kBlock);
    EXPECT_EQ(c.storedCells(), size_t(kBlock));
    EXPECT_TRUE(c.isEmpty(100 * kBlock, 1));
    EXPECT_EQ(c.axisRange(ChartAxis::X).minimum, niceScale(42, 42).minimum);
}

// Shrinking drops the cells beyond the new size, and growing again brings empty cells: no
// old value comes back, whether its block was freed or kept for the rows still in the grid.
TEST(ChartData, ShrinkingThenGrowingReadsEmptyBeyondTheShrunkSize) {
    const int full = 3 * kBlock;
    const int sizes[] = {0, 1, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock + 7, full - 1};
    for (const int n : sizes) {
        SCOPED_TRACE(testing::Message() << "shrunk to " << n);
        ChartData c;
        c.setColumnCount(2);
        c.setRowCount(full);
        std::vector<double> run(static_cast<size_t>(full));
        for (int r = 1; r <= full; ++r)
            run[size_t(r - 1)] = r;
        c.setValues(1, 1, run); // X: the row number
        c.setValue(full, 2, 5);
        c.setRowCount(n);
        c.setRowCount(full);
        for (int r = n + 1; r <= full; ++r)
            ASSERT_TRUE(c.isEmpty(r, 1)) << r;
        EXPECT_TRUE(c.isEmpty(full, 2));
        for (const int r : {1, n / 2 + 1, n})
            if (r >= 1 && r <= n) EXPECT_EQ(c.value(r, 1), double(r));
        // The blocks of rows 1..n, and no more (column 2 lost its only value).
        EXPECT_EQ(c.storedCells(), size_t((n + kBlock - 1) / kBlock * kBlock));
        EXPECT_EQ(c.lastFilledRow(1), n);
        EXPECT_EQ(c.lastFilledRow(2), 0);
        // X spans the rows kept: 1..n.
        const NiceScale x = n ? niceScale(1, n) : NiceScale{};
        EXPECT_EQ(c.axisRange(ChartAxis::X).minimum, x.minimum);
        EXPECT_EQ(c.axisRange(ChartAxis::X).maximum, x.maximum);
    }
    ChartData cleared;
    cleared.setColumnCount(2);
    cleared.setRowCount(full);
    cleared.setValue(full, 1, 1);
    cleared.clear();
    EXPECT_EQ(cleared.storedCells(), 0u);
    cleared.setColumnCount(2);
    cleared.setRowCount(full);
    EXPECT_TRUE(cleared.isEmpty(full, 1));
}

// A run spanning blocks stores every cell of it, and one overwriting part of an earlier run
// keeps the rest; the extent and the last filled row follow both.
TEST(ChartData, RunsSpanningBlocksStoreEveryCell) {
    ChartData c;
    c.setColumnLabelCount(2);
    c.setColumnCount(2);
    c.setColumnLabel(1, 2, "-2");
    c.setRowCount(4 * kBlock);
    const int first = kBlock - 2;
    const int count = kBlock + 5; // rows kBlock - 2 .. 2 kBlock + 2, over two boundaries
    std::vector<double> quantities;
    for (int i = 0; i < count; ++i)
        quantities.push_back(2.0 * i);
    c.setScaledValues(first, 1, quantities); // stored: -i
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(c.value(first + i, 1), -double(i)) << i;
    EXPECT_TRUE(c.isEmpty(first - 1, 1));
    EXPECT_TRUE(c.isEmpty(first + count, 1));
    EXPECT_EQ(c.storedCells(), size_t(3 * kBlock));
    EXPECT_EQ(c.lastFilledRow(1), first + count - 1);
    EXPECT_EQ(c.axisRange(ChartAxis::X).minimum, niceScale(-(count - 1), 0).minimum);

    // Over the boundary at kBlock + 1: rows kBlock .. kBlock + 3 become 100.
    c.setValues(kBlock, 1, std::vector<double>(4, 100));
    EXPECT_EQ(c.value(kBlock - 1, 1), -1.0);
    EXPECT_EQ(c.value(kBlock, 1), 100.0);
    EXPECT_EQ(c.value(kBlock + 3, 1), 100.0);
    EXPECT_EQ(c.value(kBlock + 4, 1), -6.0);
    EXPECT_EQ(c.axisRange(ChartAxis::X).maximum, niceScale(-(count - 1), 100).maximum);
}

// The extent and the last filled row when the only value of a block goes: the values of
// the other blocks bound them.
TEST(ChartData, EmptyingTheOnlyValueOfABlockLeavesTheOtherBlocksValues) {
    ChartData c;
    c.setColumnCount(2);
    c.setRowCount(3 * kBlock);
    c.setValue(5, 1, -3);
    c.setValue(2 * kBlock + 7, 1, 40);
    c.setValue(kBlock + 1, 1, 8);
    EXPECT_EQ(c.storedCells(), size_t(3 * kBlock));
    const struct {
        int row; // emptied
        int lastFilled;
        double lo, hi; // of the values left
        int blocks;
    } steps[] = {
        {2 * kBlock + 7, kBlock + 1, -3, 8, 2},
        {5, kBlock + 1, 8, 8, 1},
        {kBlock + 1, 0, 0, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        c.setEmpty(s.row, 1);
        EXPECT_EQ(c.lastFilledRow(1), s.lastFilled);
        EXPECT_EQ(c.storedCells(), size_t(s.blocks * kBlock));
        const NiceScale x = s.blocks ? niceScale(s.lo, s.hi) : NiceScale{};
        EXPECT_EQ(c.axisRange(ChartAxis::X).minimum, x.minimum);
        EXPECT_EQ(c.axisRange(ChartAxis::X).maximum, x.maximum);
    }
    // A freed block comes back with the next value and nothing of what it held.
    c.setValue(2 * kBlock + 8, 1, 1);
    EXPECT_TRUE(c.isEmpty(2 * kBlock + 7, 1));
    EXPECT_EQ(c.lastFilledRow(1), 2 * kBlock + 8);
}

// The negligible-value pass over values in separate blocks, whole and then for one cell
// written since: negligible ones become 0 (a value: no block is freed), empty cells stay.
TEST(ChartData, TheNegligibleValuePassReachesEveryBlock) {
    ChartData c;
    c.setColumnCount(2);
    c.setRowCount(4 * kBlock);
    // Span 100: the threshold is 1e-12 * 100 = 1e-10.
    const struct {
        int row;
        double v, after;
    } cells[] = {
        {1, 100, 100},
        {kBlock, 5e-11, 0},
        {kBlock + 1, -5e-11, 0},
        {kBlock + 2, 1, 1},
        {3 * kBlock + 2, 2e-10, 2e-10},
    };
    for (const auto& k : cells)
        c.setValue(k.row, 1, k.v);
    c.zeroNegligible(1, 100, 100);
    for (const auto& k : cells)
        EXPECT_EQ(c.value(k.row, 1), k.after) << k.row;
    EXPECT_TRUE(c.isEmpty(kBlock - 1, 1));
    EXPECT_EQ(c.storedCells(), size_t(3 * kBlock));
    // The next pass checks the cell written since, in a block of its own.
    c.setValue(4 * kBlock, 1, -1e-11);
    c.zeroNegligible(1, 100, 100);
    EXPECT_EQ(c.value(4 * kBlock, 1), 0.0);
    EXPECT_EQ(c.value(3 * kBlock + 2, 1), 2e-10);
}

// A live curve chart of a long run, filled as the run fills it (a step writes its row, the
// last, then adds the next): two dense pairs and five pairs holding a few rows store the
// dense columns' cells and, for each few rows, the rows of their block that the chart had
// when the first of them came; not seven pairs' worth of rows.
TEST(ChartData, ALongLiveChartStoresTheCellsOfItsDenseColumns) {
    constexpr int kRows = 100000;
    // Pairs 3 to 7: a maximum in row 1 (rewritten later), two neighbouring steps, one step,
    // the first three steps, the last step.
    const std::vector<int> sparse[] = {{1}, {12000, 12001}, {50000}, {1, 2, 3}, {kRows}};
    ChartData c;
    c.setColumnCount(14);
    c.setRowCount(1);
    c.setRedraw(false);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= 4; ++col)
            c.setValue(row, col, row * 1e-3 + col);
        for (int p = 0; p < 5; ++p)
            for (const int step : sparse[p])
                if (step == row)
                    for (int col = 5 + 2 * p; col <= 6 + 2 * p; ++col)
                        c.setValue(row, col, -row);
        if (row == 5000) c.setValue(1, 5, 5);
        c.setRowCount(row + 1);
    }
    // Dense: 98 blocks of 1024 rows hold rows 1 to 100 352, the last one moved to its full
    // size at its second row. Sparse, a column of each pair: row 1 came when the chart had
    // 1 row (1 cell); rows 12 000 and 12 001 lie in the block of rows 11 265 to 12 288:
    // 736 rows at step 12 000, all 1024 from step 12 001 on; row 50 000 in the block from
    // row 49 153: 848 rows; rows 1 to 3: 1 row, then 1024 from step 2; row 100 000 in the
    // block from row 99 329: 672 rows.
    const size_t dense = 4 * 98 * 1024;
    const size_t sparseCells = 2 * (1 + 1024 + 848 + 1024 + 672);
    ASSERT_EQ(kBlock, 1024);
    EXPECT_EQ(c.storedCells(), dense + sparseCells);
    EXPECT_LT(c.storedCells(), size_t(4.1 * kRows)); // against 14 x 100 000 cells
    EXPECT_EQ(c.value(kRows, 4), kRows * 1e-3 + 4);
    EXPECT_EQ(c.value(1, 5), 5.0);
    EXPECT_EQ(c.value(12001, 7), -12001.0);
    EXPECT_TRUE(c.isEmpty(12002, 7));
    EXPECT_TRUE(c.isEmpty(kRows + 1, 1));
    EXPECT_EQ(c.lastFilledRow(13), kRows);
}

// A block first holds the rows its column has in it: a figure of many series of a few
// rows stores those rows. A value landing past them after the column grew moves the block
// to its full size, once, with what it held.
TEST(ChartData, ABlockFirstHoldsTheRowsItsColumnHasInIt) {
    ChartData figure;
    figure.setColumnCount(2000);
    figure.setRowCount(4);
    for (int col = 1; col <= 2000; ++col)
        for (int r = 1; r <= 4; ++r)
            figure.setValue(r, col, col + r * 0.25);
    EXPECT_EQ(figure.storedCells(), 2000u * 4);
    EXPECT_EQ(figure.value(4, 2000), 2001.0);

    ChartData c;
    c.setColumnCount(1);
    c.setRowCount(70); // the marks of a block's first 70 cells fill one word and part of a second
    const double nan = std::bit_cast<double>(uint64_t{0x7FF8DEADBEEF0001});
    const struct {
        int row;
        double v;
    } held[] = {{1, nan}, {64, -0.0}, {65, -std::numeric_limits<double>::infinity()}, {70, 7}};
    for (const auto& k : held)
        c.setValue(k.row, 1, k.v);
    EXPECT_EQ(c.storedCells(), 70u);
    c.setRowCount(kBlock + 10);
    EXPECT_EQ(c.storedCells(), 70u); // growing stores nothing
    c.setValue(71, 1, 8);
    EXPECT_EQ(c.storedCells(), size_t(kBlock));
    for (const auto& k : held)
        EXPECT_TRUE(sameBits(c.value(k.row, 1), k.v)) << k.row;
    EXPECT_EQ(c.value(71, 1), 8.0);
    for (const int row : {2, 63, 66, 69, 72, kBlock})
        EXPECT_TRUE(c.isEmpty(row, 1)) << row;
    EXPECT_EQ(c.lastFilledRow(1), 71);
    c.setValue(kBlock + 1, 1, 9); // the next block: the 10 rows the column has in it
    EXPECT_EQ(c.storedCells(), size_t(kBlock + 10));
}
