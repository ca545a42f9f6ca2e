// Whole runs with the live writers installed, headless: the run sequence loads the
// result windows in the registries and the solver feeds them at every iteration and
// step. The charts and tables are checked against the Solver table and the material law
// (the fixtures' concrete is linear: stress = E x strain).
#include "frame/document.h"
#include "headless_run.h"
#include "app/run_fixture.h"
#include "app/run_sequence.h"
#include "app/scripted_windows.h"
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "model/records.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "presentation/live_presentation.h"
#include "sheets/flexgrid_clipboard.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/settings.h"
#include "solver/solver_table.h"
#include "tables/object_tables.h"
#include "tables/table_window.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace kova;
using kova::platform::ChartData;

namespace {

// The live writers, with a look at the windows after every call of the solver.
class WatchedPresentation final : public solver::PresentationPort {
public:
    presentation::LivePresentation live;
    std::function<void()> afterObjectTables;
    std::function<void()> afterPreLoadingTables;
    std::function<void()> afterCurveCharts;
    std::function<void()> afterSpanCharts;
    int loadingSteps = 0;

    void showPreLoadingTables() override {
        live.showPreLoadingTables();
        if (afterPreLoadingTables) afterPreLoadingTables();
    }
    void showObjectTables() override {
        live.showObjectTables();
        if (afterObjectTables) afterObjectTables();
    }
    void showDistributionCharts() override { live.showDistributionCharts(); }
    void showCurveCharts(bool watchCrossed, bool liveStart) override {
        ++loadingSteps;
        live.showCurveCharts(watchCrossed, liveStart);
        if (afterCurveCharts) afterCurveCharts();
    }
    void showSpanCharts() override {
        live.showSpanCharts();
        if (afterSpanCharts) afterSpanCharts();
    }
    bool readsSpanSegments() override { return live.readsSpanSegments(); }
};

class LiveRun : public HeadlessRunTest {
protected:
    WatchedPresentation writers;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(kova::testing::fixturePath("short-run.ini"),
                                dir.filePath("Kova.ini")));
        QFile::setPermissions(dir.filePath("Kova.ini"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ports.pump.onPump = [](int) { // the user resumes every pause at once
            if (platform::gJobState == platform::JobPaused)
                platform::gJobState = platform::JobRunning;
        };
        begin(writers);
    }
    void open(const char* fixture) {
        QString error;
        const QString input =
            kova::testing::buildFixtureInput(dir.path(), fixture, "input", {}, &error);
        ASSERT_FALSE(input.isEmpty()) << error.toStdString();
        ASSERT_TRUE(kova::testing::openInputDocument(input, &error)) << error.toStdString();
    }
    static double solverValue(int step, const char* key) {
        const platform::FlexGrid& g = solver::solverTable();
        return util::parseNumber(g.text(g.fixedRows() + step, QString::fromLatin1(key))).value();
    }
};

} // namespace

// The moment-curvature chart holds one row per loading step: the Solver table's
// curvature / 1e-6 and moment / 1e6, the live and dead moments beside them; the row
// count is the steps plus one. A second run in the same process marks its own maximum
// (the same run: without the reset its maximum would only equal the first one's).
TEST_F(LiveRun, MomentCurvatureFollowsTheSolverTable) {
    open("elastic-rect");
    for (int run = 1; run <= 2; ++run) {
        writers.loadingSteps = 0;
        app::fncMdiRunCalculation();
        ASSERT_GT(writers.loadingSteps, 5) << run;
        const ChartData& mc = charts::gChartForms[charts::kChartKindMomentCurvature].MSChart1;
        ASSERT_EQ(mc.rowCount(), writers.loadingSteps + 1) << run;
        double largest = 0;
        int largestStep = -1;
        for (int n = 0; n < writers.loadingSteps; ++n) {
            const double k = solverValue(n, "Curvature Total");
            const double m = solverValue(n, "Moment Total");
            EXPECT_NEAR(*mc.value(n + 1, 1), k / 1e-6, 1e-9 * std::abs(k / 1e-6)) << n;
            EXPECT_NEAR(*mc.value(n + 1, 2), m / 1e6, 1e-9 * std::abs(m / 1e6)) << n;
            EXPECT_NEAR(*mc.value(n + 1, 4), solverValue(n, "Moment Live") / 1e6,
                        1e-9 * std::abs(m / 1e6)) << n;
            if (m > largest) {
                largest = m;
                largestStep = n;
            }
        }
        ASSERT_GE(largestStep, 0);
        ASSERT_TRUE(mc.value(1, 10).has_value()) << "run " << run << " has no maximum mark";
        EXPECT_NEAR(*mc.value(1, 10), largest / 1e6, 1e-9 * largest / 1e6) << run;
        EXPECT_NEAR(*mc.value(1, 9), *mc.value(largestStep + 1, 1), 1e-12) << run;
    }
}

namespace {

// The texts of a column of a table, data rows only.
QStringList columnTexts(const platform::FlexGrid& g, const char* key) {
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        out << g.text(r, QString::fromLatin1(key));
    return out;
}

double number(const platform::FlexGrid& g, int row, const char* key) {
    return util::parseNumber(g.text(row, QString::fromLatin1(key))).value_or(-1e300);
}

} // namespace

// The elastic rectangle (E = 30000, 9000 mm2 layers, one of each): at every iteration and
// step each Solid's shown stress is E x its shown strain and its force that stress x Area
// x Number, to the six digits shown.
TEST_F(LiveRun, SolidTableFollowsTheLinearLaw) {
    open("elastic-rect");
    int checks = 0;
    writers.afterObjectTables = [&] {
        const platform::FlexGrid& g = tables::gTableForms[tables::kTableSolid].grid();
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            const double strain = number(g, r, "Strain Total");
            const double stress = number(g, r, "Stress Total");
            const double force = number(g, r, "Force Total");
            ASSERT_NEAR(stress, 30000 * strain, 1.1e-5 * std::abs(stress) + 1e-12) << r;
            ASSERT_NEAR(force, stress * 9000, 1.1e-5 * std::abs(force) + 1e-12) << r;
        }
        ++checks;
    };
    app::fncMdiRunCalculation();
    EXPECT_GT(writers.loadingSteps, 5);
    EXPECT_GT(checks, writers.loadingSteps);
    // The last step's top layer: strain and ratio columns written, not left as laid out.
    const platform::FlexGrid& g = tables::gTableForms[tables::kTableSolid].grid();
    EXPECT_NE(g.text(g.fixedRows(), "Strain Total"), "");
}

// The pre-tensioned beam: the "Strain PreLoading" column shows the state the loading
// starts from and does not change while it goes on; its "Strain Loading" does.
TEST_F(LiveRun, PreLoadingColumnsStayDuringTheLoading) {
    open("pretensioned");
    std::map<int, QStringList> preLoading, loading; // by table kind, at the first step
    bool loadingChanged = false;
    int steps = 0;
    writers.afterCurveCharts = [&] {
        for (int kind : {tables::kTableSolid, tables::kTablePreTendon}) {
            const platform::FlexGrid& g = tables::gTableForms[kind].grid();
            const QStringList nowPre = columnTexts(g, "Strain PreLoading");
            const QStringList nowLoading = columnTexts(g, "Strain Loading");
            if (steps == 0) {
                preLoading[kind] = nowPre;
                loading[kind] = nowLoading;
                continue;
            }
            EXPECT_EQ(nowPre, preLoading[kind]) << "table " << kind << " step " << steps;
            if (nowLoading != loading[kind]) loadingChanged = true;
        }
        ++steps;
    };
    app::fncMdiRunCalculation();
    EXPECT_GT(steps, 5);
    EXPECT_TRUE(loadingChanged);
    // The tendon's committed strain is not its introduction strain of 0.005 any more:
    // the release shortened it with the concrete.
    const platform::FlexGrid& t = tables::gTableForms[tables::kTablePreTendon].grid();
    const double committed = number(t, t.fixedRows(), "Strain PreLoading");
    EXPECT_LT(committed, 0.005);
    EXPECT_GT(committed, 0.004);
}

// The Moment chart along the half span at every step holds the moments of the whole
// beam, not only of mid-span: the dead load's parabola (1 - 4 (s/L)^2) x its mid-span
// moment, plus the live moment, constant between the loading points (s < Lf / 2) and
// falling linearly to the support beyond them ((L/2 - s) / a of it), stored / -1e6.
// (Statics of a simply supported span under a uniform load and two point loads.)
TEST_F(LiveRun, SpanChartsShowEverySegmentAtEveryStep) {
    open("elastic-rect");
    int checked = 0;
    writers.afterSpanCharts = [&] {
        const model::typBeam& beam = model::gBeam[0]; // read afresh by the run
        const ChartData& chart = charts::gChartForms[charts::kChartKindMoment].MSChart1;
        const double L = beam.TotalSpan, Lf = beam.FlexuralSpan, a = beam.ShearSpan;
        const double dead = beam.Fiber[0].Moment.Dead, live = beam.Fiber[0].Moment.Live;
        for (int i = 0; i < beam.HalfSpanFiberNumber; ++i) {
            const double s = *chart.value(i + 1, 1);
            const double m = (1 - 4 * (s / L) * (s / L)) * dead +
                             (s < Lf / 2 ? live : (L / 2 - s) / a * live);
            ASSERT_NEAR(*chart.value(i + 1, 2), m / -1e6, 1e-9 * std::abs(dead + live) / 1e6)
                << "segment " << i << " at step " << writers.loadingSteps;
        }
        ++checked;
    };
    app::fncMdiRunCalculation();
    EXPECT_GE(model::gBeam[0].HalfSpanFiberNumber, 30);
    EXPECT_GT(checked, 5);
    EXPECT_EQ(checked, writers.loadingSteps);
}

// A long run of the elastic rectangle, 2200 loading steps of 0.01 micro: the Solver table
// keeps every row, and its last rows, their copy and the solver text file agree. Each
// row's moment is E I phi of its curvature (the fibre inertia of 20 midpoint layers,
// I = b h^3 / 12 (1 - 1/20^2), as in the end-to-end test of the same section); each
// row's texts are the text file's line of that step, which the solver writes from the
// values themselves, not from the table; the copy of the last rows is those lines.
TEST_F(LiveRun, LongRunsLastRowsAreTheTextFilesLinesAndTheClosedForm) {
    util::fncUtilIniWrite("Option", "FileSolver", "1");
    mainWindow.stepText = "0.01";
    QString error;
    const QString input =
        kova::testing::buildFixtureInput(dir.path(), "elastic-rect", "input", {}, &error);
    ASSERT_FALSE(input.isEmpty()) << error.toStdString();
    ASSERT_TRUE(kova::testing::openInputDocument(input, &error)) << error.toStdString();
    app::fncMdiRunCalculation();

    const std::optional<kova::testing::SolverText> text =
        kova::testing::readSolverText(input + ".txt");
    ASSERT_TRUE(text.has_value());
    platform::FlexGrid& g = solver::solverTable();
    const int steps = g.rows() - g.fixedRows() - 1; // the last row waits for the next step
    // 0 to 22 micro by 0.01: 2201 curvatures, the last at or past 22.
    ASSERT_GE(steps, 2200);
    ASSERT_EQ(text->rows.size(), size_t(steps));

    const double b = 300, h = 600, E = 30000;
    const double EI = E * b * h * h * h / 12 * (1 - 1.0 / (20 * 20));
    QList<QByteArray> lines = text->bytes.split('\n');
    const int last = 50;
    QStringList expectedCopy;
    for (int n = steps - last; n < steps; ++n) {
        SCOPED_TRACE(n);
        const int r = g.fixedRows() + n;
        const double phi = solverValue(n, "Curvature Total");
        EXPECT_NEAR(solverValue(n, "Moment Total"), EI * phi, 1e-9 * EI * phi);
        QByteArray row;
        for (int c = 1; c < g.cols(); ++c)
            row += g.textMatrix(r, c).toLatin1() + '\t';
        EXPECT_EQ(row + '\r', lines[n + 1]); // after the header line
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(n + 1));
        // The copy: the step number, then the line's values without its last TAB and CR.
        expectedCopy << QString::number(n + 1) + '\t' + QString::fromLatin1(lines[n + 1].chopped(2));
    }
    g.select(g.fixedRows() + steps - last, 0, g.fixedRows() + steps - 1, g.cols() - 1);
    EXPECT_EQ(sheets::clipboardText(g), expectedCopy.join("\r\n"));
}
