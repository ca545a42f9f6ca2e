// The live windows on the real main window, offscreen: the example beam run through
// Start with every result window open and shown normal. Each view must show the run's
// last state at its end, repaint at most once per refresh interval of the shared clock
// (never once per step), and show the paused step while the run waits at the live load.
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "app/close_chain.h"
#include "frame/openers.h"
#include "app/run_fixture.h"
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/gui/chart_view.h"
#include "charts/text_measure.h"
#include "common/answer_book.h"
#include "common/run_windows.h"
#include "common/when_shown.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/qt_ports.h"
#include "platform/gui/refresh_clock.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "presentation/live_presentation.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace kova;
using kova::app::gui::MdiMain;
using kova::charts::gui::ChartView;
using kova::platform::GridWidget;

namespace {

QString examplePath(const char* name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

// The program's pump with a hook after every pass (a paused run waits in the real wait,
// which a timer of the refresh clock ends).
class HookedPump final : public platform::EventPump {
public:
    std::function<void()> hook;
    void pump() override {
        real_.pump();
        if (hook) hook();
    }
    void waitForEvents(int maxMs) override {
        real_.waitForEvents(maxMs);
        if (hook) hook();
    }

private:
    platform::QtPump real_;
};

// What one view did during the run: its repaints when the run began, and at the last
// change of its model.
struct ViewRecord {
    QString window;
    int atStart = 0;
    int atLastChange = -1; // no change seen
};

class LiveWindows : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    kova::testing::AnswerBook answers;
    HookedPump pump;
    std::unique_ptr<MdiMain> w;
    std::map<QObject*, ViewRecord> views;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        platform::Ports p = platform::ports();
        p.pump = &pump;
        platform::installPorts(p);
        platform::gJobState = platform::JobEdit;
        solver::layoutSolverTable();
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
        showEveryWindowNormal();
        w = std::make_unique<MdiMain>();
        w->load();
        w->resize(1280, 1000);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), kova::testing::kWaitMs));
        charts::gui::installChartWindows();
        tables::gui::installTableWindows();
        presentation::installLivePresentation();
        const QString input = dir.filePath("rc-beam.inp");
        ASSERT_TRUE(QFile::copy(examplePath("rc-beam.inp"), input));
        ASSERT_TRUE(app::fncMdiOpenFile(input));
    }
    void TearDown() override {
        pump.hook = nullptr;
        w->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        solver::installPresentation(nullptr);
        charts::gChartForms.unloadAll();
        tables::gTableForms.unloadAll();
        solver::closeLogTable();
        w.reset();
        app::openers() = app::Openers{};
        app::setCloseCheck(app::CloseCheck::RunningJob, {});
        app::setCloseCheck(app::CloseCheck::UnsavedDocument, {});
        charts::setTextMeasure({});
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
        app::gFilePath.clear();
    }
    void showEveryWindowNormal() { kova::testing::showRunWindowsNormal(); }
    void option(const char* key, const char* value) {
        util::fncUtilIniWrite("Option", QString::fromLatin1(key), QString::fromLatin1(value));
    }
    void start() { w->button(QStringLiteral("Start"))->trigger(); }
    static int steps() {
        const platform::FlexGrid& g = solver::solverTable();
        return g.rows() - g.fixedRows() - 1;
    }

    // Every grid and chart view of the open windows, found once they are open; each
    // model change is noted with the view's repaints at that moment.
    void watchViews() {
        for (QMdiSubWindow* sub : w->mdiArea()->subWindowList()) {
            const QString name = sub->windowTitle();
            for (GridWidget* g : sub->findChildren<GridWidget*>()) {
                if (views.count(g)) continue;
                views[g] = {name, g->paintCount()};
                QObject::connect(&g->grid(), &QAbstractItemModel::dataChanged, g,
                                 [this, g] { views[g].atLastChange = g->paintCount(); });
            }
            for (ChartView* c : sub->findChildren<ChartView*>()) {
                if (views.count(c) || !c->chart()) continue;
                views[c] = {name, c->rebuildCount()};
                QObject::connect(c->chart(), &platform::ChartData::changed, c,
                                 [this, c] { views[c].atLastChange = c->rebuildCount(); });
            }
        }
    }
    static int repaints(QObject* view) {
        if (auto* g = qobject_cast<GridWidget*>(view)) return g->paintCount();
        return static_cast<ChartView*>(view)->rebuildCount();
    }
    static bool pending(QObject* view) {
        if (auto* g = qobject_cast<GridWidget*>(view)) return g->repaintPending();
        return static_cast<ChartView*>(view)->rebuildPending();
    }
    // Every view that changed has painted since its last change.
    bool allShown() const {
        for (const auto& [view, r] : views)
            if (r.atLastChange >= 0 && (pending(view) || repaints(view) <= r.atLastChange))
                return false;
        return true;
    }
};

} // namespace

// The whole default loading of the example. The refresh clock runs on its own time here,
// moved on by one millisecond at every loading step, so that the frames a run gets do not
// depend on the machine's speed: at one frame per 1000/60 ms a view may repaint about
// once every 17 steps (a few repaints more for showing, tiling and activation), never
// once per step. At the end, on the real time again, every view has painted after its
// model's last change.
TEST_F(LiveWindows, ViewsFollowTheRunAtTheScreensRate) {
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    platform::RefreshClock& clock = platform::RefreshClock::instance();
    const double interval = clock.intervalMs();
    clock.setIntervalMs(1000.0 / 60);
    double clockMs = 0;
    int stepsSeen = 0;
    clock.setTimeSource([&] { return clockMs; });
    pump.hook = [&] {
        const int now = steps();
        if (now > stepsSeen) { // the run's windows are all open from its first step on
            if (views.empty()) watchViews();
            clockMs += now - stepsSeen;
            stepsSeen = now;
        }
    };
    start();
    pump.hook = nullptr;
    clock.setTimeSource(nullptr);
    clock.setIntervalMs(interval);
    const int stepsRun = steps();
    ASSERT_GT(stepsRun, 300);
    EXPECT_TRUE(QTest::qWaitFor([this] { return allShown(); }, kova::testing::kWaitMs));

    const int allowed = static_cast<int>(clockMs * 60 / 1000) + 10;
    ASSERT_LT(allowed, stepsRun / 10);
    int watched = 0;
    for (const auto& [view, r] : views) {
        if (r.atLastChange < 0) continue; // a legend, a figure: nothing changed
        ++watched;
        EXPECT_LE(repaints(view) - r.atStart, allowed) << r.window.toStdString();
    }
    // The object tables (Solid, Bar), the Solver and Log tables, the twelve live charts
    // and the convergence chart's two.
    EXPECT_GE(watched, 18);
}

// At the pause at the live load the views show the paused step: the moment-curvature
// chart's view has drawn the step's row before the user goes on.
TEST_F(LiveWindows, APauseShowsThePausedStep) {
    QFile::remove(dir.filePath("Kova.ini"));
    ASSERT_TRUE(kova::testing::useShortRunSettings(dir.path()));
    showEveryWindowNormal();
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "1");
    int pausedAt = -1;
    bool shownWhilePaused = false;
    int passes = 0;
    pump.hook = [&] {
        if (views.empty() && steps() >= 1) watchViews();
        if (platform::gJobState != platform::JobPaused) return;
        if (pausedAt < 0) pausedAt = steps();
        if (allShown()) {
            shownWhilePaused = true;
        } else if (++passes < 300) {
            return; // the paused run waits for events: the clock's next frame ends a wait
        }
        w->button(QStringLiteral("Start"))->trigger();
    };
    start();
    ASSERT_GE(pausedAt, 1);
    EXPECT_TRUE(shownWhilePaused);
}

namespace {

QString shotsDir() {
    return QString::fromLocal8Bit(qgetenv("KOVA_LIVE_SHOTS"));
}

// The example beam on a longer span (its dead load then outlasts the cracking, and the
// live load begins later in the loading), with two external forces of opposite moments,
// the concrete's ultimate strain given and every layer watched.
QString shotInput(const QString& work) {
    const QDir from(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam"));
    const QString src = QDir(work).filePath(QStringLiteral("shot"));
    QDir().mkpath(src);
    QFile::copy(from.filePath(QStringLiteral("Bar.txt")), QDir(src).filePath("Bar.txt"));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(QDir(src).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::WriteOnly) && f.write(text) > 0;
    };
    // The Solids with their ultimate strain of 0.35 % and every layer watched at 0.05 %
    // (no pause at a watch strain in the shot), so that every row shows its bars.
    QFile solids(from.filePath(QStringLiteral("Solid.txt")));
    if (!solids.open(QIODevice::ReadOnly)) return {};
    QByteArray solidText;
    qsizetype watch = -1;
    for (const QByteArray& line : solids.readAll().split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        QList<QByteArray> cells = line.split('|');
        if (watch < 0) {
            for (qsizetype i = 0; i < cells.size(); ++i)
                if (cells[i].trimmed() == "Watch Strain") watch = i;
            if (watch < 0) return {};
            cells.append(" Ultimate Strain");
        } else {
            cells[watch] = " 0.0005 ";
            cells.append(" 0.0035");
        }
        solidText += cells.join('|') + '\n';
    }
    write("Solid.txt", solidText);
    write("Beam.txt", "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber Number | "
                      "Half Span Fiber Length\nTrue | 12000 | 4000 | 4000 | 60 | 100\n");
    write("External.txt", "Use | Number | Depth | Left | Axial Force | Bending Moment | Shear "
                          "Force\nTrue | 1 | 200 | 0 | 100000 | 300000 | 0\n"
                          "True | 1 | 400 | 0 | 50000 | -200000 | 0\n");
    const QString input = QDir(work).filePath(QStringLiteral("shot.inp"));
    QString error;
    return kova::testing::buildInputFile(src, input, &error) ? input : QString();
}

} // namespace

// For the developer's eyes (with KOVA_LIVE_SHOTS=DIR): the main window paused at the live
// load with the Solid table, both curve charts, the Total Force distribution and the
// Moment chart shown, every other window an icon.
TEST_F(LiveWindows, ShotPausedAtTheLiveLoad) {
    if (shotsDir().isEmpty()) GTEST_SKIP() << "KOVA_LIVE_SHOTS not set";
    QDir().mkpath(shotsDir());
    for (const char* key :
         {"TableBarMinimized", "TableExternalMinimized", "TableSolverMinimized",
          "TableLogMinimized", "TableSectionMinimized", "ChartStressTotalMinimized",
          "ChartStressLoadingMinimized", "ChartStrainTotalMinimized",
          "ChartStrainLoadingMinimized", "ChartForceLoadingMinimized",
          "ChartCurvatureMinimized", "ChartLoadMinimized", "ChartDisplacementMinimized",
          "ChartConvergenceFuncMinimized", "FigureBeamMinimized", "FigureSectionMinimized"})
        option(key, "1");
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "1");
    const QString input = shotInput(dir.path());
    ASSERT_FALSE(input.isEmpty());
    ASSERT_TRUE(app::fncMdiOpenFile(input));
    bool shot = false;
    pump.hook = [&] {
        if (platform::gJobState != platform::JobPaused) return;
        if (!shot) {
            kova::testing::settleForPicture();
            shot = w->grab().save(QDir(shotsDir()).filePath("i26-paused-at-live-load.png"));
        }
        w->button(QStringLiteral("Start"))->trigger();
    };
    start();
    EXPECT_TRUE(shot);
}

// For the developer's eyes (with KOVA_LIVE_SHOTS=DIR): a long run of the example beam on
// the step box's default (a step of 0.01 micro, 200 000 loading steps) with every window
// shown normal, the main window taken near the end of the loading and after it.
TEST_F(LiveWindows, ShotNearTheEndOfALongRun) {
    if (shotsDir().isEmpty()) GTEST_SKIP() << "KOVA_LIVE_SHOTS not set";
    QDir().mkpath(shotsDir());
    util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "0.01");
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    w = std::make_unique<MdiMain>(); // the step box reads the settings when it loads
    w->load();
    w->resize(1600, 1000);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), kova::testing::kWaitMs));
    ASSERT_TRUE(app::fncMdiOpenFile(dir.filePath("rc-beam.inp")));
    const auto take = [&](const char* name) {
        platform::RefreshClock::instance().flush(); // the last state, painted now
        QApplication::processEvents();
        return w->grab().save(QDir(shotsDir()).filePath(QString::fromLatin1(name)));
    };
    bool nearEnd = false;
    pump.hook = [&] {
        if (!nearEnd && steps() >= 198000) nearEnd = take("i40-long-run-near-the-end.png");
    };
    start();
    pump.hook = nullptr;
    EXPECT_TRUE(nearEnd);
    EXPECT_GT(steps(), 199000);
    EXPECT_TRUE(take("i40-long-run-ended.png"));
}

