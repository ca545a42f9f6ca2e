// The charts rebuilt from the Solver table: rows and divisors, the maximum points, the
// "Watch" and "Live" marks, the table's last row, cells left as they were, the redraw
// switch, and the two-column chart with its column choice. Each expected value is the
// table's number divided by the chart column's divisor by hand (micro curvatures, mega
// moments, kilo live loads).
#include "charts/solver_table_charts.h"

#include "charts/chart_layouts.h"
#include "charts/producer_fixture.h"
#include "charts/producer_windows.h"
#include "sheets/grid_option_dialog.h"
#include "solver/solver_table.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <map>

using namespace kova::charts;
using namespace kova::testing;
using kova::platform::ChartAxis;
using kova::platform::ChartData;
using kova::platform::FlexGrid;

namespace {

class SolverTableCharts : public ProducerTest {
protected:
    FlexGrid& table = kova::solver::solverTable();
    void SetUp() override {
        ProducerTest::SetUp();
        kova::solver::layoutSolverTable(); // 3 header rows and the empty row of step 1
    }
    void TearDown() override {
        kova::sheets::setGridOptionDialog({});
        ProducerTest::TearDown();
    }
    // Fills the table's empty last row as a converged step and appends the next one.
    void step(const QString& mark, const std::map<QString, double>& values) {
        const int r = table.rows() - 1;
        table.setTextMatrix(r, 0, mark.isEmpty() ? QString::number(r - 2) : mark);
        for (const auto& [key, v] : values)
            table.setText(r, key, kova::util::formatGeneral(v));
        table.setRows(table.rows() + 1);
    }
    // Steps of a moment and a live load each, curvature i micro and displacement i.
    void steps(const std::vector<double>& moments, const std::vector<double>& liveLoads) {
        for (size_t i = 0; i < moments.size(); ++i)
            step("", {{"Curvature Total", (i + 1) * 1e-6},
                      {"Moment Total", moments[i]},
                      {"Displacement Total", double(i + 1)},
                      {"Load Live", liveLoads[i]}});
    }
    ChartData& chart(int kind) { return gChartForms[kind].MSChart1; }
    void rebuildBoth() {
        double moment = 0, load = 0;
        rebuildMomentCurvature(table, chart(2), moment);
        rebuildLoadDisplacement(table, chart(3), load);
    }
    int col(const char* key) { return table.colIndex(key); }
};

TEST_F(SolverTableCharts, TheMaximumStaysAtTheFirstGreatestStep) {
    // Moments 0, 5E7, 9E7, 9E7, 7E7: the third step (curvature 3 micro), Y 9E7 / 1E6 = 90.
    // Live loads 0, 5000, 9000, 9000, 7000: the third step (displacement 3), Y 9 (kilo).
    steps({0, 5e7, 9e7, 9e7, 7e7}, {0, 5000, 9000, 9000, 7000});
    rebuildBoth();
    const auto m = pointAt(chart(2), 1, kSeriesCurveMaximum);
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->x, 3);
    EXPECT_DOUBLE_EQ(m->y, 90);
    const auto l = pointAt(chart(3), 1, kSeriesCurveMaximum);
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->x, 3);
    EXPECT_DOUBLE_EQ(l->y, 9);
    // One chart row a step and the trailing row unwritten.
    EXPECT_EQ(chart(2).rowCount(), 6);
    EXPECT_TRUE(emptyAt(chart(2), 6, kSeriesCurveTotal));
    for (int row = 2; row <= 6; ++row)
        EXPECT_TRUE(emptyAt(chart(2), row, kSeriesCurveMaximum)) << row;
}

TEST_F(SolverTableCharts, ValuesAreDividedByTheirColumnsDivisors) {
    step("", {{"Curvature Total", 2.5e-5},
              {"Moment Total", 1.2e8},
              {"Moment Live", 3e7},
              {"Moment Dead", 9e7},
              {"Displacement Total", 7.5},
              {"Load Live", 12345},
              {"Load Dead", 12345}});
    rebuildBoth();
    struct Case {
        int kind, col;
        double stored;
    } cases[] = {
        {2, 1, 25}, {2, 3, 25}, {2, 5, 25},       // 2.5E-05 in micro
        {2, 2, 120}, {2, 4, 30}, {2, 6, 90},      // mega
        {3, 3, 7.5}, {3, 5, 7.5},                 // displacements unscaled
        {3, 4, 12.345}, {3, 10, 12.345},          // the live load in kilo
        {3, 6, 12345},                            // the dead load unscaled
    };
    for (const Case& c : cases) {
        const auto v = chart(c.kind).value(1, c.col);
        ASSERT_TRUE(v) << c.kind << " col " << c.col;
        EXPECT_DOUBLE_EQ(*v, c.stored) << c.kind << " col " << c.col;
    }
    // Kind 3 writes no total pair; neither kind its pre-loading pair.
    EXPECT_TRUE(emptyAt(chart(3), 1, kSeriesCurveTotal));
    EXPECT_TRUE(emptyAt(chart(2), 1, kSeriesCurvePreLoading));
}

TEST_F(SolverTableCharts, MarksAreReadExactly) {
    step("", {{"Moment Total", 1e7}, {"Load Live", 100}});
    step("Watch", {{"Curvature Total", 2e-6}, {"Moment Total", 2e7}, {"Displacement Total", 2}, {"Load Live", 200}});
    step("watch", {{"Moment Total", 3e7}, {"Load Live", 300}});
    step("Live", {{"Curvature Total", 4e-6}, {"Moment Total", 4e7}, {"Displacement Total", 4}, {"Load Live", 400}});
    rebuildBoth();
    for (int kind : {2, 3}) {
        const ChartData& c = chart(kind);
        struct Case {
            int row;
            bool watch, live;
        } rows[] = {{1, false, false}, {2, true, false}, {3, false, false}, {4, false, true}};
        for (const auto& r : rows) {
            EXPECT_EQ(!emptyAt(c, r.row, kSeriesCurveWatch), r.watch) << kind << " row " << r.row;
            EXPECT_EQ(!emptyAt(c, r.row, kSeriesCurveLiveStart), r.live) << kind << " row " << r.row;
        }
        EXPECT_DOUBLE_EQ(pointAt(c, 2, kSeriesCurveWatch)->x, 2);
        EXPECT_DOUBLE_EQ(pointAt(c, 4, kSeriesCurveLiveStart)->y, kind == 2 ? 40 : 0.4);
    }
}

TEST_F(SolverTableCharts, RowsFollowTheTable) {
    // No converged step: one chart row, nothing written.
    rebuildBoth();
    EXPECT_EQ(chart(2).rowCount(), 1);
    for (int col = 1; col <= kCurveColumns; ++col)
        EXPECT_TRUE(chart(2).isEmpty(1, col)) << col;
    // A step paused before its empty row was appended: its row is the table's last and
    // is not charted.
    steps({1e7, 2e7}, {100, 200});
    table.setRows(table.rows() - 1);
    rebuildBoth();
    EXPECT_EQ(chart(2).rowCount(), 2);
    EXPECT_TRUE(pointAt(chart(2), 1, kSeriesCurveTotal));
    EXPECT_TRUE(emptyAt(chart(2), 2, kSeriesCurveTotal));
}

TEST_F(SolverTableCharts, CellsNotWrittenKeepTheirContentAndTwiceIsTheSame) {
    ChartData& c = chart(2);
    c.setRowCount(3);
    c.setValue(1, kSeriesCurvePreLoading, 42);
    c.setValue(1, kSeriesCurveMaximum, 7);
    c.setValue(1, kSeriesCurveMaximum + 1, 8);
    steps({-1e7, 0}, {0, 0}); // no moment above 0: the maximum point stays
    rebuildBoth();
    EXPECT_DOUBLE_EQ(*c.value(1, kSeriesCurvePreLoading), 42);
    EXPECT_DOUBLE_EQ(pointAt(c, 1, kSeriesCurveMaximum)->x, 7);
    EXPECT_DOUBLE_EQ(pointAt(c, 1, kSeriesCurveMaximum)->y, 8);

    steps({5e7}, {300});
    rebuildBoth();
    std::vector<std::optional<double>> first;
    for (int r = 1; r <= c.rowCount(); ++r)
        for (int col = 1; col <= c.columnCount(); ++col)
            first.push_back(c.value(r, col));
    rebuildBoth();
    size_t i = 0;
    for (int r = 1; r <= c.rowCount(); ++r)
        for (int col = 1; col <= c.columnCount(); ++col)
            EXPECT_EQ(c.value(r, col), first[i++]) << r << " " << col;
}

TEST_F(SolverTableCharts, TheRedrawSwitchIsAsItWas) {
    steps({1e7}, {100});
    for (bool before : {false, true}) {
        chart(2).setRedraw(before);
        chart(16).setRedraw(before);
        double m = 0;
        rebuildMomentCurvature(table, chart(2), m);
        rebuildTwoColumns(table, chart(16), col("Displacement Total"), col("Load Live"));
        EXPECT_EQ(chart(2).redraw(), before);
        EXPECT_EQ(chart(16).redraw(), before);
    }
}

TEST_F(SolverTableCharts, TwoColumnsChartOneColumnAgainstTheOther) {
    step("", {{"Curvature Total", 1e-6}, {"Moment Total", 1e7}});
    step("Watch", {{"Curvature Total", 2e-6}, {"Moment Total", 2e7}});
    step("Live", {{"Curvature Total", 3e-6}, {"Moment Total", 3e7}});
    const int x = col("Curvature Total");
    const int y = col("Moment Total");
    rebuildTwoColumns(table, chart(16), x, y);
    const ChartData& c = chart(16);
    EXPECT_EQ(twoColumnsCaption(table, x, y), "Chart - Moment Total-Curvature Total");
    EXPECT_EQ(c.seriesName(1), "Moment Total-Curvature Total");
    EXPECT_EQ(c.seriesName(2), "Moment Total-Curvature Total");
    EXPECT_EQ(c.axisTitle(ChartAxis::X), "Curvature Total");
    EXPECT_EQ(c.axisTitle(ChartAxis::Y), "Moment Total");
    EXPECT_EQ(c.rowCount(), 4);
    // Divisors 1: the table's values as they are; every row on the line.
    EXPECT_DOUBLE_EQ(pointAt(c, 3, kSeriesCurve)->y, 3e7);
    EXPECT_TRUE(emptyAt(c, 1, kSeriesWatch));
    EXPECT_DOUBLE_EQ(pointAt(c, 2, kSeriesWatch)->x, 2e-6);
    EXPECT_DOUBLE_EQ(pointAt(c, 3, kSeriesLive)->y, 3e7);
    EXPECT_TRUE(emptyAt(c, 4, kSeriesCurve));

    // The same column twice: the diagonal.
    rebuildTwoColumns(table, chart(16), y, y);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(pointAt(c, r, kSeriesCurve)->x, pointAt(c, r, kSeriesCurve)->y) << r;
    EXPECT_EQ(twoColumnsCaption(table, y, y), "Chart - Moment Total-Moment Total");
}

TEST_F(SolverTableCharts, ChosenPositionsAreClampedToTheDataColumns) {
    // 18 data columns after the fixed one: positions 0..17 are grid columns 1..18.
    struct Case {
        int position, column;
    } cases[] = {{0, 1}, {4, 5}, {17, 18}, {40, 18}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(twoColumnsGridColumn(table, c.position), c.column) << c.position;
}

TEST_F(SolverTableCharts, TheCommandShowsEachChartAndGivesTheFocusBack) {
    frame.kids.push_back(std::make_shared<ProducerChild>("frmTable", "6", &log, &table));
    steps({1e7, 2e7}, {100, 200});
    int preselectedY = -1;
    kova::sheets::setGridOptionDialog([&](kova::sheets::GridOptionForm& form) {
        preselectedY = form.yIndex;
        form.xIndex = form.xColumns.indexOf("Curvature Total");
        form.yIndex = form.yColumns.indexOf("Moment Total");
        return form.ok();
    });
    EXPECT_TRUE(fncChartSolverTable(table, table));
    EXPECT_EQ(log, (QStringList{"show 2", "focus frmTable6", "show 3", "focus frmTable6",
                                "show 16", "focus frmTable6"}));
    // First use: Y starts at "Load Live" (grid column 2, position 1).
    EXPECT_EQ(preselectedY, 1);
    EXPECT_EQ(gChartForms[16].caption, "Chart - Moment Total-Curvature Total");
    EXPECT_EQ(kova::util::fncUtilIniGetLong("FlexGrid", "Select2ColX", -9), col("Curvature Total") - 1);
    EXPECT_EQ(kova::util::fncUtilIniGetLong("FlexGrid", "Select2ColY", -9), col("Moment Total") - 1);
    EXPECT_DOUBLE_EQ(pointAt(chart(16), 2, kSeriesCurve)->y, 2e7);
}

TEST_F(SolverTableCharts, CancelLeavesNoTwoColumnWindow) {
    steps({1e7}, {100});
    kova::sheets::setGridOptionDialog([](kova::sheets::GridOptionForm& form) { return form.cancel(); });
    EXPECT_FALSE(fncChartSolverTable(table, table));
    EXPECT_TRUE(gChartForms.isOpen(2));
    EXPECT_TRUE(gChartForms.isOpen(3));
    EXPECT_FALSE(gChartForms.isOpen(16));
    EXPECT_TRUE(pointAt(chart(2), 1, kSeriesCurveTotal));
}

} // namespace
