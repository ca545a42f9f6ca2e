// The chart data model: the divisor convention, gaps, two-level labels, series looks,
// automatic axis ranges, the negligible-value pass and the redraw switch.
#include "platform/chartdata.h"

#include "util/math.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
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

    // The column spans show the same cells, for a view that draws without copying.
    c.setValue(2, 3, 5);
    ASSERT_EQ(c.columnValues(3).size(), 2u);
    EXPECT_EQ(c.columnValues(3)[1], 5);
    EXPECT_NE(c.columnEmpty(3)[0], 0);
    EXPECT_EQ(c.columnEmpty(3)[1], 0);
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
