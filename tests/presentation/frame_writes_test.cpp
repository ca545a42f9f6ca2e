// The live windows written at the screen's frames instead of at every step must show at
// every pause and at the end of a run exactly what writing at every step shows. Each case
// runs one input twice, headless with the live writers: once with every write done at
// once (no screen), once with the writes waiting for frames that come at every n-th pump
// of the run, or never (then only the pauses and the end show anything). The cells of
// the object tables and the Solver table and every value of the live charts and the
// convergence chart, empty cells and marks included, are taken at each pause (the watch
// strains, the live load) and at the end, and compared; so are the cells' colours, bold
// type and check boxes, the charts' axes, labels and series lines and markers.
#include "frame/document.h"
#include "headless_run.h"
#include "app/run_fixture.h"
#include "app/run_sequence.h"
#include "app/scripted_windows.h"
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "presentation/live_presentation.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/solver_table.h"
#include "tables/object_tables.h"
#include "tables/table_window.h"
#include "util/math.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kova;
using platform::ChartData;

namespace {

// A screen whose frames come at every `every`-th pump of the run (never when 0).
class TestFrames final : public platform::FramePort {
public:
    int every = 0;
    int frames = 0;

    void beforeNextFrame(QObject* client, std::function<void()> work) override {
        for (const Waiting& w : waiting_)
            if (w.client == client) return;
        waiting_.push_back({client, std::move(work)});
    }
    void pumped(int call) {
        if (every <= 0 || call % every != 0 || waiting_.empty()) return;
        ++frames;
        std::vector<Waiting> serving;
        serving.swap(waiting_);
        for (const Waiting& w : serving)
            if (w.client) w.work();
    }

private:
    struct Waiting {
        QPointer<QObject> client;
        std::function<void()> work;
    };
    std::vector<Waiting> waiting_;
};

QString number(double v) {
    return QString::number(v, 'g', 17);
}

void addGrid(QStringList& out, const QString& name, const platform::FlexGrid& g) {
    out << name + " " + QString::number(g.rows()) + "x" + QString::number(g.cols())
        << QStringLiteral("%1 cursor %2,%3 to %4,%5")
               .arg(name)
               .arg(g.row())
               .arg(g.col())
               .arg(g.rowSel())
               .arg(g.colSel());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const platform::GridCell& cell = g.cell(r, c);
            // The text and the marks a user sees: colours, bold, check box, flood bar.
            out << QStringLiteral("%1 %2,%3 %4 %5 %6 %7 %8")
                       .arg(name)
                       .arg(r)
                       .arg(c)
                       .arg(g.textMatrix(r, c), number(cell.floodPercent),
                            cell.backColor.name(QColor::HexArgb), cell.foreColor.name(QColor::HexArgb),
                            cell.floodColor.name(QColor::HexArgb))
                   << QStringLiteral("%1 %2,%3 bold %4 checked %5")
                       .arg(name)
                       .arg(r)
                       .arg(c)
                       .arg(int(cell.bold))
                       .arg(cell.checked);
        }
}

void addAxis(QStringList& out, const QString& name, const ChartData& c, platform::ChartAxis a) {
    const platform::AxisScale s = c.axisScale(a);
    out << QStringLiteral("%1 axis%2 %3 %4 %5 %6 %7")
               .arg(name)
               .arg(int(a))
               .arg(c.axisTitle(a))
               .arg(int(s.autoScale))
               .arg(number(s.minimum), number(s.maximum))
               .arg(s.majorDivision);
}

void addChart(QStringList& out, const QString& name, const ChartData& c) {
    out << name + " " + QString::number(c.rowCount()) + "x" + QString::number(c.columnCount());
    addAxis(out, name, c, platform::ChartAxis::X);
    addAxis(out, name, c, platform::ChartAxis::Y);
    for (int col = 1; col <= c.columnCount(); ++col) {
        QString labels;
        for (int level = 1; level <= c.columnLabelCount(); ++level)
            labels += c.columnLabel(col, level) + "|";
        out << QStringLiteral("%1 labels %2 %3").arg(name).arg(col).arg(labels);
    }
    // The series' lines and marks.
    for (int series = 1; series + 1 <= c.columnCount(); series += 2) {
        const platform::SeriesStyle& st = c.seriesStyle(series);
        out << QStringLiteral("%1 series %2 line %3 %4 %5 %6 marker %7 %8 %9")
                   .arg(name)
                   .arg(series)
                   .arg(int(st.showLine))
                   .arg(st.penStyle)
                   .arg(st.penWidth)
                   .arg(st.penColor)
                   .arg(int(st.markerVisible))
                   .arg(st.markerStyle)
                   .arg(st.markerSize)
               << QStringLiteral("%1 series %2 marker colour %3 pen %4")
                      .arg(name)
                      .arg(series)
                      .arg(st.markerColor)
                      .arg(st.markerPenWidth);
    }
    for (int col = 1; col <= c.columnCount(); ++col)
        for (int r = 1; r <= c.rowCount(); ++r) {
            const std::optional<double> v = c.value(r, col);
            out << QStringLiteral("%1 %2,%3 %4").arg(name).arg(r).arg(col).arg(v ? number(*v) : "-");
        }
}

// Everything the live windows of the run hold.
QStringList picture() {
    QStringList out;
    for (int k = tables::kTableSolid; k <= tables::kTableExternal; ++k)
        if (tables::TableWindow* t = tables::gTableForms.loaded(k))
            addGrid(out, "table" + QString::number(k), t->grid());
    addGrid(out, "solver", solver::solverTable());
    for (int k = charts::kChartKindMomentCurvature; k <= charts::kChartKindConvergenceFunc; ++k)
        if (charts::ChartWindow* w = charts::gChartForms.loaded(k)) {
            addChart(out, "chart" + QString::number(k), w->MSChart1);
            if (k == charts::kChartKindConvergenceFunc)
                addChart(out, "companion" + QString::number(k), w->MSChart2);
        }
    return out;
}

// The live writers; the curve charts are checked after every step to hold no value that
// a visit of every cell would find negligible against its axis (the pass of every step).
class CheckedPresentation final : public solver::PresentationPort {
public:
    presentation::LivePresentation live;
    int curveChecks = 0;
    bool negligibleLeft = false;

    void showPreLoadingTables() override { live.showPreLoadingTables(); }
    void showObjectTables() override { live.showObjectTables(); }
    void showDistributionCharts() override { live.showDistributionCharts(); }
    void showCurveCharts(bool watchCrossed, bool liveStart) override {
        live.showCurveCharts(watchCrossed, liveStart);
        for (int k : {charts::kChartKindMomentCurvature, charts::kChartKindLoadDisplacement})
            if (charts::ChartWindow* w = charts::gChartForms.loaded(k)) check(w->MSChart1);
    }
    void showSpanCharts() override { live.showSpanCharts(); }
    bool readsSpanSegments() override { return live.readsSpanSegments(); }
    void showPending() override { live.showPending(); }
    void dropPending() override { live.dropPending(); }

private:
    void check(const ChartData& c) {
        ++curveChecks;
        const double spans[2] = {c.axisRange(platform::ChartAxis::X).span(),
                                 c.axisRange(platform::ChartAxis::Y).span()};
        for (int col = 1; col <= c.columnCount(); ++col)
            for (int r = 1; r <= c.rowCount(); ++r) {
                const std::optional<double> v = c.value(r, col);
                if (v && *v != 0 && util::fncMathIsNegligible(*v, spans[(col - 1) % 2]))
                    negligibleLeft = true;
            }
    }
};

class FrameWrites : public HeadlessRunTest {
protected:
    TestFrames frames;
    CheckedPresentation writers;
    QStringList pauses; // the key of the Solver table's column marked at each pause

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        begin(writers);
    }

    // One run: the pictures at each pause and at the end. Frames every `every` pumps;
    // -1: no screen, every write at once.
    std::vector<QStringList> run(const QString& input, int every) {
        platform::Ports p = platform::ports();
        p.frames = every < 0 ? nullptr : &frames;
        platform::installPorts(p);
        frames.every = every;
        std::vector<QStringList> pictures;
        ports.pump.onPump = [&](int call) {
            frames.pumped(call);
            if (platform::gJobState != platform::JobPaused) return;
            const platform::FlexGrid& g = solver::solverTable();
            pauses.push_back(g.colKey(g.col())); // the cell marked: a watch or the live load
            pictures.push_back(picture()); // the user looks, then resumes
            platform::gJobState = platform::JobRunning;
        };
        QString error;
        EXPECT_TRUE(kova::testing::openInputDocument(input, &error)) << error.toStdString();
        platform::gJobState = platform::JobRunning;
        app::fncMdiRunCalculation();
        pictures.push_back(picture());
        ports.pump.onPump = nullptr;
        charts::gChartForms.unloadAll();
        tables::gTableForms.unloadAll();
        return pictures;
    }
};

// The beam with an external force and moment, a PosTendon and a PreTendon: every object
// table, the force charts' external markers and ticks.
QString withExternals(const QString& work) {
    return kova::testing::buildFixtureInput(
        work, QStringLiteral("pretensioned"), QStringLiteral("externals"),
        {{model::KindPosTendon,
          "Use | Output | Number | Area | Depth | Left | Introduction Strain | Type | Elastic "
          "Modulus | Ultimate Stress\nTrue | True | 1 | 200 | 400 | 0 | 0.004 | Elastic | "
          "200000 | 1000000\n"},
         {model::KindExternal, "Use | Number | Depth | Left | Axial Force | Bending Moment | "
                               "Shear Force\nTrue | 1 | 200 | 0 | 100000 | 5000000 | 0\n"}});
}

} // namespace

TEST_F(FrameWrites, PausesAndTheEndShowWhatWritingEveryStepShows) {
    const QString examples = QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/");
    const struct Case {
        const char* name;
        QString input;
        int every; // frames at every n-th pump; 0: none
    } cases[] = {
        {"rc-beam, no frame: the pauses and the end only", examples + "rc-beam.inp", 0},
        {"rc-beam, a frame every 3 pumps", examples + "rc-beam.inp", 3},
        {"pretensioned beam, a frame every 7 pumps", examples + "pretensioned-beam.inp", 7},
        {"externals and tendons, a frame every 2 pumps", withExternals(dir.path()), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.input.isEmpty());
        const std::vector<QStringList> everyStep = run(c.input, -1);
        ASSERT_GE(everyStep.size(), 2u); // a pause at least, and the end
        frames.frames = 0;
        const std::vector<QStringList> atFrames = run(c.input, c.every);
        ASSERT_EQ(atFrames.size(), everyStep.size());
        if (c.every > 0) {
            EXPECT_GT(frames.frames, 10);
        }
        for (size_t i = 0; i < everyStep.size(); ++i) {
            ASSERT_EQ(atFrames[i].size(), everyStep[i].size()) << "picture " << i;
            for (qsizetype k = 0; k < everyStep[i].size(); ++k)
                ASSERT_EQ(atFrames[i][k], everyStep[i][k]) << "picture " << i;
        }
    }
    // Both kinds of pause were seen: watch strains and the start of the live load.
    EXPECT_TRUE(pauses.contains(QStringLiteral("Load Live"))) << pauses.join(' ').toStdString();
    EXPECT_GT(pauses.size(), pauses.count(QStringLiteral("Load Live")));
    EXPECT_GT(writers.curveChecks, 1000);
    EXPECT_FALSE(writers.negligibleLeft);
}
