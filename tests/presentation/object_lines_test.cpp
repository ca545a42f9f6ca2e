// The object lines of a chart with the 22 object columns: segments from the X axis to
// each point, the moment ticks by the sign of the moment, breaks between objects, the
// empty Externals and the hide flag. Expected rows follow from the line layout by hand:
// three rows an object ((0, Y), (X, Y), break), four a moment (the tick a tenth of the
// section's height added to the stored Y).
#include "presentation/object_lines.h"

#include "model/records.h"

#include <gtest/gtest.h>

using kova::platform::ChartData;
using kova::presentation::fncSolverChartObjectLines;
namespace model = kova::model;

namespace {

class ObjectLines : public ::testing::Test {
protected:
    ChartData chart;
    void SetUp() override {
        model::resetModel();
        model::gBeam[0].Top = 100;
        model::gBeam[0].Bottom = 500; // ticks of 40
        chart.setColumnLabelCount(2);
        chart.setRowCount(8);
        chart.setColumnCount(22);
    }
    void TearDown() override { model::resetModel(); }
    void externals(std::vector<double> moments) {
        model::gExternalCount = static_cast<int32_t>(moments.size());
        model::gExternal.assign(moments.size() + 2, {});
        for (size_t i = 0; i < moments.size(); ++i)
            model::gExternal[i].BendingMoment = moments[i];
    }
    // (value or empty) of a cell
    std::optional<double> at(int row, int col) const { return chart.value(row, col); }
};

TEST_F(ObjectLines, BarsAndTendonsRunFromTheAxisToTheirPoints) {
    model::gBarCount = 2;
    model::gPreTendonCount = 1;
    model::gPosTendonCount = 1;
    chart.setValue(1, 3, -5);
    chart.setValue(1, 4, -450);
    // The second bar's point is empty: its line is still drawn, from the values 0.
    chart.setValue(1, 5, -7);
    chart.setValue(1, 6, -400);
    chart.setValue(1, 7, -9);
    chart.setValue(1, 8, -350);
    chart.setValue(1, 1, 12); // the Solid pair stays as it is
    chart.setValue(1, 2, -20);
    fncSolverChartObjectLines(chart, true); // hiding Externals leaves bars alone
    struct Case {
        int row, col;
        std::optional<double> value;
    } cases[] = {
        {1, 13, 0}, {2, 13, -5}, {3, 13, std::nullopt}, {1, 14, -450}, {2, 14, -450},
        {3, 14, std::nullopt}, {4, 13, 0}, {5, 13, 0}, {4, 14, 0}, {5, 14, 0},
        {6, 14, std::nullopt}, {2, 15, -7}, {1, 16, -400}, {2, 17, -9}, {2, 18, -350},
        {1, 1, 12}, {1, 2, -20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.row, c.col), c.value) << c.row << " " << c.col;
}

TEST_F(ObjectLines, ExternalLinesFollowTheirPointsAndTheHideFlag) {
    externals({500, 0});
    chart.setValue(1, 9, -2);
    chart.setValue(1, 10, -200);
    // The second External's axial point is empty (no axial force).
    chart.setValue(1, 11, 0.5);
    chart.setValue(1, 12, -200);
    for (bool hide : {false, true}) {
        fncSolverChartObjectLines(chart, hide);
        EXPECT_EQ(at(1, 19), hide ? std::nullopt : std::optional<double>(0)) << hide;
        EXPECT_EQ(at(2, 19), hide ? std::nullopt : std::optional<double>(-2)) << hide;
        EXPECT_EQ(at(2, 20), hide ? std::nullopt : std::optional<double>(-200)) << hide;
        for (int row : {4, 5, 6})
            EXPECT_TRUE(chart.isEmpty(row, 19) && chart.isEmpty(row, 20)) << row;
        EXPECT_EQ(at(3, 21), hide ? std::nullopt : std::optional<double>(0.5)) << hide;
        EXPECT_EQ(at(3, 22), hide ? std::nullopt : std::optional<double>(-160)) << hide;
    }
}

TEST_F(ObjectLines, MomentTicksTurnByTheSignOfTheMoment) {
    // Stored Y -200 (depth 200 with divisor -1); tick 0.1 x (500 - 100) = 40.
    struct Case {
        double moment;
        double tickEnd;
    } cases[] = {{500, -160}, {-500, -240}, {0, -200}};
    for (const Case& c : cases) {
        externals({c.moment});
        chart.setValue(1, 11, 0.5);
        chart.setValue(1, 12, -200);
        fncSolverChartObjectLines(chart, false);
        EXPECT_EQ(at(1, 21), 0.0) << c.moment;
        EXPECT_EQ(at(2, 21), 0.5) << c.moment;
        EXPECT_EQ(at(3, 21), 0.5) << c.moment;
        EXPECT_EQ(at(1, 22), -200.0) << c.moment;
        EXPECT_EQ(at(2, 22), -200.0) << c.moment;
        EXPECT_EQ(at(3, 22), c.tickEnd) << c.moment;
        EXPECT_TRUE(chart.isEmpty(4, 21) && chart.isEmpty(4, 22)) << c.moment;
    }
}

TEST_F(ObjectLines, TheRedrawSwitchIsRestored) {
    model::gBarCount = 1;
    for (bool before : {false, true}) {
        chart.setRedraw(before);
        fncSolverChartObjectLines(chart, false);
        EXPECT_EQ(chart.redraw(), before);
    }
}

} // namespace
