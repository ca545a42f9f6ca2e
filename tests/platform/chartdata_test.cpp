// The chart data model: the divisor convention, gaps, two-level labels, series looks,
// automatic axis ranges and the redraw switch.
#include "platform/chartdata.h"

#include <gtest/gtest.h>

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
    }
}

TEST(ChartData, ALabelThatIsNoNonZeroNumberIsNoDivisor) {
    for (const QString label : {"", "Kilo", "0", "1e999", "1,000"}) {
        ChartData c;
        pair(c, label, "1");
        EXPECT_THROW(c.divisor(1), ChartDivisorError) << label.toStdString();
        EXPECT_THROW(c.setScaledValue(1, 1, 5), ChartDivisorError) << label.toStdString();
        EXPECT_TRUE(c.isEmpty(1, 1)); // nothing was stored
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
