// The live charts written from hand-set records into the chart windows' real layouts
// (loaded through the registry as a run loads them). Every expected stored value is the
// quantity divided by its column's divisor as the layouts list them (worked out by hand
// in the comments), never read back from a previous run of the writers.
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "charts/extend_axis.h"
#include "common/temp_settings.h"
#include "model/records.h"
#include "presentation/curve_charts.h"
#include "presentation/distribution_charts.h"
#include "presentation/span_charts.h"
#include "solver/settings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>
#include <vector>

using namespace kova;
using kova::platform::ChartData;
using std::nullopt;
using Cell = std::optional<double>;

namespace {

struct Expect {
    int row, col;
    Cell value; // nullopt: the cell is empty
};

void expectCells(const ChartData& chart, const std::vector<Expect>& cells, const char* what) {
    for (const Expect& e : cells) {
        const Cell got = chart.value(e.row, e.col);
        SCOPED_TRACE(::testing::Message() << what << " row " << e.row << " col " << e.col);
        if (!e.value) {
            EXPECT_FALSE(got.has_value()) << *got;
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(*got, *e.value, 1e-12 * std::max(1.0, std::abs(*e.value)));
    }
}

class LiveCharts : public kova::testing::TempSettings {
protected:
    void SetUp() override {
        TempSettings::SetUp();
        model::resetModel();
        solver::SolverSettings = {};
        solver::gSolverRunInfo = {};
    }
    void TearDown() override {
        charts::gChartForms.unloadAll();
        model::resetModel();
        solver::SolverSettings = {};
        solver::gSolverRunInfo = {};
        TempSettings::TearDown();
    }
    // The window of a kind loaded as the run loads it: its charts laid out from the model.
    static ChartData& open(int kind) { return charts::gChartForms[kind].MSChart1; }

    template <class Record>
    static void records(std::vector<Record>& array, int32_t& count, std::vector<Record> items) {
        count = static_cast<int32_t>(items.size());
        items.resize(items.size() + 2);
        array = std::move(items);
    }
};

// The distribution fixture: a section from depth 100 to 700 (ticks of 60), one Solid,
// two Bars, and two Externals with moments of either sign, the second without an axial
// force. Rows laid out: max(1, 1, 3 x 2, 4 x 2) = 8.
class Distributions : public LiveCharts {
protected:
    void SetUp() override {
        LiveCharts::SetUp();
        model::gBeam[0].Top = 100;
        model::gBeam[0].Bottom = 700;
        model::typSolid s;
        s.Depth = 150;
        s.StrainTotal = 0.0012;
        s.IntroductionStrain = 0.0002;
        s.StressTotal = 10;
        s.StressPreLoading = 4;
        s.ForceTotal = 9000;
        s.ForcePreLoading = 1000;
        records(model::gSolid, model::gSolidCount, {s});
        model::typBar b0, b1;
        b0.Depth = 600;
        b0.StrainTotal = 0.001;
        b0.IntroductionStrain = 0.0004;
        b0.StressTotal = 200;
        b0.StressPreLoading = 50;
        b0.ForceTotal = 20000;
        b0.ForcePreLoading = 5000;
        b1.Depth = 650;
        b1.StressTotal = -50;
        b1.ForceTotal = -5000;
        records(model::gBar, model::gBarCount, {b0, b1});
        model::typExternal e0, e1;
        e0.Depth = 400;
        e0.Number = 1;
        e0.AxialForce = 1000;
        e0.BendingMoment = 5e6;
        e0.AxialTotal = 1000;
        e0.MomentTotal = 5e6;
        e0.AxialPreLoading = 400;
        e0.MomentPreLoading = 1e6;
        e1.Depth = 500;
        e1.Number = 1;
        e1.AxialForce = 0;
        e1.BendingMoment = -2e6;
        e1.MomentTotal = -2e6;
        records(model::gExternal, model::gExternalCount, {e0, e1});
    }
};

} // namespace

// Total Stress (divisors: Solid 1, Bar -100, depth -1): no External point or line at all;
// each bar a segment (0, -Depth) - (X, -Depth) and a break, rows 3i + 1 to 3i + 3.
TEST_F(Distributions, StressChartShowsNoExternals) {
    ChartData& chart = open(charts::kChartKindStressTotal);
    ASSERT_EQ(chart.rowCount(), 8);
    presentation::fncSolverShowDistributionCharts();
    std::vector<Expect> cells = {
        {1, 1, 10},  {1, 2, -150},   {2, 1, nullopt}, // one Solid only
        {1, 3, -2},  {1, 4, -600},   {2, 3, 0.5},     {2, 4, -650}, {3, 3, nullopt},
        {1, 13, 0},  {2, 13, -2},    {3, 13, nullopt}, {4, 13, 0},  {5, 13, 0.5},
        {6, 13, nullopt}, {1, 14, -600}, {2, 14, -600}, {3, 14, nullopt}, {4, 14, -650},
        {5, 14, -650}, {6, 14, nullopt}, {7, 13, nullopt},
    };
    for (int row = 1; row <= 8; ++row)
        for (int col : {9, 10, 11, 12, 19, 20, 21, 22})
            cells.push_back({row, col, nullopt});
    expectCells(chart, cells, "Total Stress");
    // The axis margins follow as the last pair; rows and the laid-out labels stay.
    EXPECT_EQ(chart.rowCount(), 8);
    ASSERT_EQ(chart.columnCount(), 24);
    EXPECT_EQ(chart.seriesName(23), charts::kLabelExtendAxis);
    EXPECT_EQ(chart.columnLabel(4, 2), "-1");
}

// Total Force (divisors: Solid 1000, others -1000): the External with no axial force has
// no axial point or line; the moments are plotted by size (-|M| / -1000) with ticks of
// 0.1 x (700 - 100) = 60 added to the stored -Depth: -400 + 60 for +M (toward the top),
// -500 - 60 for -M. Moment points fill rows 1 to 2n = 4, moment lines 4n = 8, every
// other line pair 3n = 6.
TEST_F(Distributions, ForceChartDrawsExternalsWithTicks) {
    ChartData& chart = open(charts::kChartKindForceTotal);
    presentation::fncSolverShowDistributionCharts();
    expectCells(chart,
                {
                    {1, 1, 9},        {1, 2, -150},     {1, 3, -20},      {2, 3, 5},
                    {1, 9, -1},       {1, 10, -400},    {2, 9, nullopt},  {2, 10, nullopt},
                    {1, 11, 5000},    {1, 12, -400},    {2, 11, 2000},    {2, 12, -500},
                    {3, 11, 5000},    {3, 12, -340},    {4, 11, 2000},    {4, 12, -560},
                    {5, 11, nullopt}, {5, 12, nullopt},
                    // axial lines: the first External's, then three empty rows
                    {1, 19, 0},       {2, 19, -1},      {3, 19, nullopt}, {1, 20, -400},
                    {2, 20, -400},    {3, 20, nullopt}, {4, 19, nullopt}, {5, 19, nullopt},
                    {4, 20, nullopt}, {5, 20, nullopt},
                    // moment lines: to the point, then the tick, then a break
                    {1, 21, 0},       {2, 21, 5000},    {3, 21, 5000},    {4, 21, nullopt},
                    {1, 22, -400},    {2, 22, -400},    {3, 22, -340},    {4, 22, nullopt},
                    {5, 21, 0},       {6, 21, 2000},    {7, 21, 2000},    {8, 21, nullopt},
                    {5, 22, -500},    {6, 22, -500},    {7, 22, -560},    {8, 22, nullopt},
                    // bar lines as in the stress chart
                    {2, 13, -20},     {5, 13, 5},       {6, 14, nullopt},
                },
                "Total Force");

    // A tiny axial force is still a force: its point and line are drawn.
    model::gExternal[1].AxialForce = 1e-30;
    model::gExternal[1].AxialTotal = 1e-30;
    presentation::fncSolverShowDistributionCharts();
    EXPECT_TRUE(chart.value(2, 9).has_value());
    EXPECT_TRUE(chart.value(5, 19).has_value());
}

// The Loading charts show the change since the last commit: stress minus the committed
// stress, strain minus the Introduction Strain (the committed strain), force minus the
// committed force; an External's axial force and the size of its moment change.
TEST_F(Distributions, LoadingChartsShowTheChangeSinceTheCommit) {
    const struct {
        int kind;
        std::vector<Expect> cells;
    } cases[] = {
        // (10 - 4) / 1; (200 - 50) / -1; (-50 - 0) / -1
        {charts::kChartKindStressLoading, {{1, 1, 6}, {1, 3, -150}, {2, 3, 50}}},
        // (0.0012 - 0.0002) / 0.01; (0.001 - 0.0004) / -0.01
        {charts::kChartKindStrainLoading, {{1, 1, 0.1}, {1, 3, -0.06}, {1, 9, nullopt}}},
        // 0.0012 / 0.01; 0.001 / -0.01
        {charts::kChartKindStrainTotal, {{1, 1, 0.12}, {1, 3, -0.1}}},
        // (9000 - 1000) / 1000; (20000 - 5000) / -1000; (1000 - 400) / -1000;
        // -|5e6 - 1e6| / -1000; -|-2e6 - 0| / -1000
        {charts::kChartKindForceLoading,
         {{1, 1, 8}, {1, 3, -15}, {1, 9, -0.6}, {1, 11, 4000}, {2, 11, 2000}, {3, 12, -340}}},
    };
    for (const auto& c : cases)
        open(c.kind);
    presentation::fncSolverShowDistributionCharts();
    for (const auto& c : cases)
        expectCells(open(c.kind), c.cells, "Loading");
}

// A chart whose flag is not 1 stays as laid out, a chart whose window is closed is
// neither written nor loaded again, and the others are still written.
TEST_F(Distributions, FlagOffOrClosedWindowWritesNothing) {
    solver::SolverSettings.ChartStressTotal = 0;
    solver::SolverSettings.ChartForceTotal = 2;
    ChartData& off = open(charts::kChartKindStressTotal);
    ChartData& two = open(charts::kChartKindForceTotal);
    ChartData& on = open(charts::kChartKindStressLoading);
    presentation::fncSolverShowDistributionCharts();
    EXPECT_FALSE(off.value(1, 1).has_value());
    EXPECT_EQ(off.columnCount(), 22); // no margin pair either
    EXPECT_FALSE(two.value(1, 1).has_value());
    EXPECT_TRUE(on.value(1, 1).has_value());
    for (int kind : {charts::kChartKindStrainTotal, charts::kChartKindStrainLoading,
                     charts::kChartKindForceLoading})
        EXPECT_FALSE(charts::gChartForms.isOpen(kind)) << kind;
}

// The span charts: three segments at 0, 500 and 1250 (the spare element 3 must never
// show), each segment's values a base times f = 1, 0.5, 0.25. Stored: Moment / -1e6,
// Curvature / -1e-6, Load Live / 1000, Load Dead / 1, Displacement / -1.
TEST_F(LiveCharts, SpanChartsWriteTheSegmentsOfTheHalfSpan) {
    model::typBeam& beam = model::gBeam[0];
    beam.HalfSpanFiberNumber = 3;
    beam.Fiber.resize(4);
    const double position[] = {0, 500, 1250, 9999};
    const double f[] = {1, 0.5, 0.25, 100};
    for (size_t i = 0; i < 4; ++i) {
        model::typFiber& s = beam.Fiber[i];
        s.Position = position[i];
        s.Moment = {5e6 * f[i], 1e6 * f[i], 2e6 * f[i], 3e6 * f[i], 7e6, 8e6};
        s.Curvature = {0.5e-6 * f[i], 9e-6, 7e-6, 4e-6 * f[i], 1e-6 * f[i], 9e-6};
        s.Load = {66, 1500 * f[i], 3000 * f[i], 77, 88, 99};
        s.Displacement = {0.5 * f[i], 9, 9, 4 * f[i], 1 * f[i], 9};
    }
    const int kinds[] = {charts::kChartKindMoment, charts::kChartKindCurvature,
                         charts::kChartKindLoad, charts::kChartKindDisplacement};
    for (int kind : kinds)
        ASSERT_EQ(open(kind).rowCount(), 5) << kind; // N + 2
    presentation::fncSolverShowSpanCharts();

    // Per kind, the Y of pairs 1 to 4 at f = 1 (nullopt: the pair is never written).
    const struct {
        int kind;
        Cell y[4];
    } cases[] = {
        {charts::kChartKindMoment, {-3, -2, -1, nullopt}},
        {charts::kChartKindCurvature, {-4, nullopt, -1, -0.5}},
        {charts::kChartKindLoad, {nullopt, 3, 1500, nullopt}},
        {charts::kChartKindDisplacement, {-4, nullopt, -1, -0.5}},
    };
    for (const auto& c : cases) {
        std::vector<Expect> cells;
        for (int i = 0; i < 3; ++i)
            for (int p = 0; p < 4; ++p) {
                const int x = 2 * p + 1;
                cells.push_back({i + 1, x, c.y[p] ? Cell(position[i]) : nullopt});
                cells.push_back({i + 1, x + 1, c.y[p] ? Cell(*c.y[p] * f[i]) : nullopt});
            }
        for (int row : {4, 5}) // the spare element and the last row
            for (int col = 1; col <= 8; ++col)
                cells.push_back({row, col, nullopt});
        for (int col = 9; col <= 12; ++col) // the marks are the run sequence's
            cells.push_back({1, col, nullopt});
        expectCells(open(c.kind), cells, "span");
        EXPECT_EQ(open(c.kind).columnCount(), 14) << c.kind;
    }

    // With its flag off a chart is left alone; the others are still written.
    solver::SolverSettings.ChartLoad = 0;
    beam.Fiber[0].Load.Live = 6000;
    beam.Fiber[0].Moment.Total = 6e6;
    presentation::fncSolverShowSpanCharts();
    EXPECT_EQ(open(charts::kChartKindLoad).value(1, 4), 3);
    EXPECT_EQ(open(charts::kChartKindMoment).value(1, 2), -6);
}

namespace {

// One loading step of the curve charts' fixture: mid-span curvature k x 1e-6 and
// deflection 2k, the moments M (Live M / 2, Dead M / 4) and, at the loading point
// (segment 1), Load Live L and Load Dead 100 k.
struct CurveStepCase {
    double M;
    double L;
    bool watch;
    bool live;
};

} // namespace

// Ten steps give rows 1 to 10 and a row count of 11. Kind 2 stores curvature / 1e-6 and
// moments / 1e6; kind 3 the deflection / 1, Load Live / 1000 and Load Dead / 1. The
// maximum mark moves only on a strictly greater value: kind 2 at steps 2, 3 and 6
// (moments 2, 5, 8 million; step 1's -1 million is no maximum, steps 4 and 7 only equal
// it), kind 3 at steps 2, 3, 6 and 7 (loads 1, 3, 6, 6.5 thousand).
TEST_F(LiveCharts, CurveChartsAddOneRowPerStepAndMarkTheMaximum) {
    model::typBeam& beam = model::gBeam[0];
    beam.Fiber.resize(3);
    beam.LoadPointIndex = 1;
    const CurveStepCase steps[] = {
        {-1e6, 0, false, false},  {2e6, 1000, false, false}, {5e6, 3000, true, true},
        {5e6, 2000, false, false}, {4e6, 3000, false, false}, {8e6, 6000, false, false},
        {8e6, 6500, true, false}, {3e6, 6000, false, false}, {1e6, 1000, false, false},
        {0, 0, false, false},
    };
    ChartData& mc = open(charts::kChartKindMomentCurvature);
    ChartData& ld = open(charts::kChartKindLoadDisplacement);
    ASSERT_EQ(mc.rowCount(), 1);
    for (int k = 1; k <= 10; ++k) {
        const CurveStepCase& s = steps[k - 1];
        model::typFiber& mid = beam.Fiber[0];
        mid.Curvature.Total = k * 1e-6;
        mid.Moment = {0, s.M / 4, s.M / 2, s.M, 0, 0};
        mid.Displacement.Total = 2.0 * k;
        beam.Fiber[1].Load.Live = s.L;
        beam.Fiber[1].Load.Dead = 100.0 * k;
        presentation::fncSolverShowCurveCharts(s.watch, s.live);
        if (k == 1) { // no maximum above 0 yet: row 1's marks are as laid out
            EXPECT_FALSE(mc.value(1, 9).has_value());
            EXPECT_FALSE(ld.value(1, 9).has_value());
        }
    }
    EXPECT_EQ(mc.rowCount(), 11);
    EXPECT_EQ(ld.rowCount(), 11);

    std::vector<Expect> m, l;
    for (int k = 1; k <= 10; ++k) {
        const CurveStepCase& s = steps[k - 1];
        const double M = s.M / 1e6;
        m.insert(m.end(), {{k, 1, k}, {k, 2, M}, {k, 3, k}, {k, 4, M / 2}, {k, 5, k},
                           {k, 6, M / 4}, {k, 7, nullopt}, {k, 8, nullopt}});
        l.insert(l.end(), {{k, 1, nullopt}, {k, 2, nullopt}, {k, 3, 2.0 * k}, {k, 4, s.L / 1000},
                           {k, 5, 2.0 * k}, {k, 6, 100.0 * k}, {k, 7, nullopt}});
        for (int col : {11, 12, 13, 14}) {
            const bool flagged = col <= 12 ? s.watch : s.live;
            const bool y = col % 2 == 0;
            m.push_back({k, col, flagged ? Cell(y ? M : k) : nullopt});
            l.push_back({k, col, flagged ? Cell(y ? s.L / 1000 : 2.0 * k) : nullopt});
        }
    }
    m.insert(m.end(), {{1, 9, 6}, {1, 10, 8}, {2, 9, nullopt}, {11, 1, nullopt}});
    l.insert(l.end(), {{1, 9, 14}, {1, 10, 6.5}, {11, 3, nullopt}});
    expectCells(mc, m, "Moment-Curvature");
    expectCells(ld, l, "Load-Displacement");
    EXPECT_EQ(solver::gSolverRunInfo.MomentTotalMax, 8e6);
    EXPECT_EQ(solver::gSolverRunInfo.LoadLiveMax, 6500);
}

// A flag other than 1 leaves the chart and its maximum alone; a closed window is not
// loaded again; the other chart is still written.
TEST_F(LiveCharts, CurveChartFlagOffLeavesChartAndMaximum) {
    model::gBeam[0].Fiber.resize(2);
    model::gBeam[0].Fiber[0].Moment.Total = 3e6;
    model::gBeam[0].Fiber[0].Load.Live = 2000;
    solver::SolverSettings.ChartLoadDisplacement = 0;
    ChartData& ld = open(charts::kChartKindLoadDisplacement);
    presentation::fncSolverShowCurveCharts(false, false);
    EXPECT_EQ(ld.rowCount(), 1);
    EXPECT_EQ(solver::gSolverRunInfo.LoadLiveMax, 0);
    EXPECT_FALSE(charts::gChartForms.isOpen(charts::kChartKindMomentCurvature));
    EXPECT_EQ(solver::gSolverRunInfo.MomentTotalMax, 0); // its window was not open

    solver::SolverSettings.ChartLoadDisplacement = 1;
    presentation::fncSolverShowCurveCharts(false, false);
    EXPECT_EQ(ld.rowCount(), 2);
    EXPECT_EQ(ld.value(1, 10), 2);
}

// Rows are counted in 32 bits: a chart of 32767 rows takes its step in row 32767 and
// grows to 32768.
TEST_F(LiveCharts, CurveChartGrowsPastSixteenBits) {
    model::gBeam[0].Fiber.resize(2);
    model::gBeam[0].Fiber[0].Curvature.Total = 3e-6;
    ChartData& mc = open(charts::kChartKindMomentCurvature);
    mc.setRowCount(32767);
    presentation::fncSolverShowCurveCharts(false, false);
    EXPECT_EQ(mc.rowCount(), 32768);
    EXPECT_NEAR(*mc.value(32767, 1), 3, 1e-12);
}
