// The Convergence Func charts: their layout at load and the cells a neutral-axis scan
// writes through the divisor convention.
#include "charts/convergence_chart.h"
#include "charts/extend_axis.h"

#include <gtest/gtest.h>

using namespace kova::charts;
using namespace kova::platform;

namespace {

// A style table whose records 0, 16 and 17 differ from each other and from the rest,
// so that a series taking the wrong record shows.
ChartStyleTable styles() {
    ChartStyleTable t;
    t.fill({4, 7, 123});
    t[0] = {1, 30, 16711680};
    t[16] = {9, 111, 255};
    t[17] = {9, 112, 49344};
    return t;
}

struct Expected {
    const char* name;
    void (*layout)(ChartData&, const ChartStyleTable&);
    QString xDivisor;
    QString xTitle;
};

const Expected kCharts[] = {
    {"main", layoutConvergenceMain, "1000", "N(+) - N(-) (Kilo)"},
    {"companion", layoutConvergenceCompanion, "1000000", "M(+) - M(-) (Mega)"},
};

} // namespace

TEST(ConvergenceChart, LayoutAtLoad) {
    const QString names[] = {"Convergence Func",        "Convergence Func",
                             "Neutral Axis Depth Calc", "Neutral Axis Depth Calc",
                             "Minimum M(+) - M(-)",     "Minimum M(+) - M(-)"};
    for (const Expected& k : kCharts) {
        ChartData c;
        k.layout(c, styles());
        EXPECT_EQ(c.rowCount(), 1) << k.name;
        EXPECT_EQ(c.columnCount(), 6) << k.name;
        EXPECT_EQ(c.columnLabelCount(), 2) << k.name;
        for (int col = 1; col <= 6; ++col) {
            EXPECT_EQ(c.columnLabel(col, 1), names[col - 1]) << k.name << " column " << col;
            EXPECT_EQ(c.columnLabel(col, 2), col % 2 ? k.xDivisor : "-1")
                << k.name << " column " << col;
            EXPECT_TRUE(c.isEmpty(1, col)) << k.name << " column " << col;
        }
        EXPECT_EQ(c.axisTitle(ChartAxis::X), k.xTitle) << k.name;
        EXPECT_EQ(c.axisTitle(ChartAxis::Y), "Depth") << k.name;

        // Series 1 a line of record 0; series 3 and 5 markers of records 16 and 17.
        const SeriesStyle& curve = c.seriesStyle(1);
        EXPECT_TRUE(curve.showLine);
        EXPECT_EQ(curve.penStyle, 1);
        EXPECT_EQ(curve.penWidth, 30);
        EXPECT_EQ(curve.penColor, 16711680);
        const SeriesStyle& depth = c.seriesStyle(3);
        EXPECT_FALSE(depth.showLine);
        EXPECT_EQ(depth.markerStyle, 9);
        EXPECT_EQ(depth.markerSize, 111);
        EXPECT_EQ(depth.markerColor, 255);
        const SeriesStyle& minimum = c.seriesStyle(5);
        EXPECT_FALSE(minimum.showLine);
        EXPECT_EQ(minimum.markerSize, 112);
        EXPECT_EQ(minimum.markerColor, 49344);
    }
}

TEST(ConvergenceChart, LayoutReplacesWhateverTheChartHeld) {
    ChartData c;
    c.setColumnLabelCount(3);
    c.setColumnCount(10);
    c.setRowCount(40);
    c.setValue(1, 1, 9);
    layoutConvergenceMain(c, styles());
    EXPECT_EQ(c.columnCount(), 6);
    EXPECT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.columnLabelCount(), 2);
    EXPECT_TRUE(c.isEmpty(1, 1));
}

TEST(ConvergenceChart, AScanWritesTheCellsOfTheConvention) {
    // A scan on a beam with Top 0 and Bottom 600, handed the depth 180, written as the
    // solver writes it. Depth d(i) = 3 i is stored as -3 i; an axial residual of
    // -250000 N as -250 (kilo); a moment residual of 3.5e8 N mm as 350 (mega).
    struct {
        ChartData main, companion;
    } charts;
    layoutConvergenceMain(charts.main, styles());
    layoutConvergenceCompanion(charts.companion, styles());
    for (ChartData* c : {&charts.main, &charts.companion}) {
        const ChartData::RedrawSuspension quiet(*c);
        c->setRowCount(201);
        c->setScaledValue(1, 3, 0);
        c->setScaledValue(1, 4, 180);
        for (int i = 0; i <= 200; ++i) {
            c->setScaledValue(i + 1, 1, i == 0 ? 0 : (c == &charts.main ? -250000 : 3.5e8));
            c->setScaledValue(i + 1, 2, 600.0 / 200 * i);
        }
    }
    for (ChartData* c : {&charts.main, &charts.companion}) {
        EXPECT_EQ(c->rowCount(), 201);
        EXPECT_EQ(*c->value(1, 1), 0);
        EXPECT_EQ(*c->value(1, 2), 0);
        EXPECT_EQ(*c->value(2, 2), -3);
        EXPECT_EQ(*c->value(101, 2), -300);
        EXPECT_EQ(*c->value(201, 2), -600);
        EXPECT_EQ(*c->value(1, 3), 0);
        EXPECT_EQ(*c->value(1, 4), -180);
        for (int r = 2; r <= 201; ++r)
            ASSERT_TRUE(c->isEmpty(r, 3) && c->isEmpty(r, 4)) << "row " << r;
        for (int r = 1; r <= 201; ++r)
            ASSERT_TRUE(c->isEmpty(r, 5) && c->isEmpty(r, 6)) << "row " << r;
    }
    EXPECT_EQ(*charts.main.value(2, 1), -250);
    EXPECT_EQ(*charts.companion.value(2, 1), 350);

    // The axis margin then follows the six laid-out columns as columns 7 and 8.
    fncChartExtendAxis(charts.main, true, true, true, true);
    EXPECT_EQ(charts.main.columnCount(), 8);
    EXPECT_EQ(charts.main.seriesName(7), "ExtendAxis");
    EXPECT_EQ(charts.main.rowCount(), 201);
    // X data -250..0 and Y data -600..0 (the marker at -180 lies inside): margins of
    // 0.25 and 0.6.
    EXPECT_DOUBLE_EQ(*charts.main.value(1, 7), -250.25);
    EXPECT_DOUBLE_EQ(*charts.main.value(1, 8), 0.6);
    EXPECT_DOUBLE_EQ(*charts.main.value(2, 7), 0.25);
    EXPECT_DOUBLE_EQ(*charts.main.value(2, 8), -600.6);
}
