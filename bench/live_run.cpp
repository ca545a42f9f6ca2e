// A whole calculation run with the live presentation, on a section that feeds every live
// window: 300 x 600 in 100 linear Solid layers, three bars, one PreTendon, one PosTendon
// and one External (all five object tables), 100 half-span segments, materials that
// carry the section through every loading step. Default settings (at most 1825 loading
// steps) with the pauses at watch strains and at the live load off.
//   LiveRunHeadless/0  the run sequence without presentation: the result windows' data
//                      loaded in the registries, nothing written into them
//   LiveRunHeadless/1  the same with the live writers: the five object tables and the
//                      twelve live charts written at every stage iteration and step
//   LiveRunWindows     offscreen: the real main window, Start clicked, every result
//                      window open and shown normal (goal: at most 3 s for the run)
// Reported: the loading steps reached ("steps"), and for the window case the repaints of
// the views: the most and the fewest of any table or chart view ("repaints max/min"), the
// sum over all of them, and the refresh clock's frames.
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "app/run_sequence.h"
#include "app/scripted_windows.h"
#include "bench_main.h"
#include "run_main_window.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/gui/chart_view.h"
#include "charts/gui/frm_chart.h"
#include "common/input_builder.h"
#include "common/run_windows.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/qt_ports.h"
#include "platform/gui/refresh_clock.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "presentation/live_presentation.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/solver_table.h"
#include "tables/gui/frm_table.h"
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
#include <benchmark/benchmark.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

using namespace kova;

namespace {

// The member sheets as text (tests/common/input_builder.h describes the form).
QString solidText() {
    QString t = QStringLiteral("Use | Output | Number | Width | Height | Area | Depth | Left | "
                               "Watch Strain | Unit Volume Weight | Type | Elastic Modulus | "
                               "Ultimate Stress\n");
    for (int i = 0; i < 100; ++i) // linear concrete: every step converges
        t += QStringLiteral("True | %1 | 1 | 300 | 6 | 1800 | %2 | 0 | %3 | 2.35E-05 | Elastic | "
                            "28000 | 1000000\n")
                 .arg(i == 0 || i == 99 ? "True" : "False")
                 .arg(3 + 6 * i)
                 .arg(i == 0 ? "0.002" : "");
    return t;
}

const char* const kBeam =
    "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber Number | Half Span Fiber "
    "Length\nTrue | 6000 | 2000 | 2000 | 100 | 30\n";
const char* const kBar =
    "Use | Output | Number | Diameter | Area | Depth | Left | Watch Strain | Unit Volume Weight | "
    "Type | Elastic Modulus | Yield Stress | Yield Strain | Ultimate Stress | Ultimate Strain\n"
    "True | True | 3 | D19 | 286.5 | 540 | 0 | 0.001725 | 7.72E-05 | Steel Bar | 200000 | 345 | "
    "0.001725 | 490 | 0.15\n";
const char* const kPreTendon =
    "Use | Output | Number | Area | Depth | Left | Introduction Strain | Type | Elastic Modulus | "
    "Ultimate Stress\nTrue | True | 1 | 200 | 500 | 0 | 0.005 | Elastic | 200000 | 1000000\n";
const char* const kPosTendon =
    "Use | Output | Number | Area | Depth | Left | Introduction Strain | Type | Elastic Modulus | "
    "Ultimate Stress\nTrue | True | 1 | 200 | 450 | 0 | 0.004 | Elastic | 200000 | 1000000\n";
const char* const kExternal = "Use | Number | Depth | Left | Axial Force | Bending Moment | "
                              "Shear Force\nTrue | 1 | 300 | 0 | 100000 | 5000000 | 0\n";

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Settings in `dir` with the pauses off and (for the windows) every window shown normal,
// and the input file there. Returns its path, or an empty text.
QString prepare(const QTemporaryDir& dir, bool shownNormal) {
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
    if (shownNormal) testing::showRunWindowsNormal();
    const QString src = dir.filePath("members");
    QDir().mkpath(src);
    const std::pair<const char*, QString> members[] = {
        {"Beam.txt", kBeam},           {"Solid.txt", solidText()},
        {"Bar.txt", kBar},             {"PreTendon.txt", kPreTendon},
        {"PosTendon.txt", kPosTendon}, {"External.txt", kExternal},
    };
    for (const auto& [name, text] : members)
        if (!writeText(QDir(src).filePath(name), text)) return {};
    const QString input = dir.filePath("live.inp");
    QString error;
    return testing::buildInputFile(src, input, &error) ? input : QString();
}

int loadingSteps() {
    const platform::FlexGrid& g = solver::solverTable();
    return g.rows() - g.fixedRows() - 1;
}

void LiveRunHeadless(benchmark::State& state) {
    const bool present = state.range(0) != 0;
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    solver::ScriptedMainWindow mainWindow;
    app::ScriptedWindows windows;
    const QString input = prepare(dir, false);
    QString error;
    if (input.isEmpty() || !testing::openInputDocument(input, &error)) {
        state.SkipWithError("the input could not be built");
        return;
    }
    presentation::LivePresentation writers;
    if (present) solver::installPresentation(&writers);
    int steps = 0;
    for (auto _ : state) {
        platform::gJobState = platform::JobRunning;
        app::fncMdiRunCalculation();
        state.PauseTiming();
        steps = loadingSteps();
        solver::closeLogTable();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    solver::installPresentation(nullptr);
    charts::gChartForms.unloadAll();
    tables::gTableForms.unloadAll();
    platform::gJobState = platform::JobEdit;
    util::setSettingsFolder(QString());
}

// The repaints of every table and chart view of the last run, by window caption.
std::vector<std::pair<QString, int>> gRepaints;

void printRepaints() {
    if (gRepaints.empty()) return;
    std::fprintf(stderr, "Repaints per window over the last run:\n");
    for (const auto& [caption, n] : gRepaints)
        std::fprintf(stderr, "  %5d  %s\n", n, qPrintable(caption));
}

void LiveRunWindows(benchmark::State& state) {
    QTemporaryDir dir;
    platform::ScopedPorts ports; // the start question takes its default, OK
    platform::QtPump pump;
    platform::Ports p = platform::ports();
    p.pump = &pump;
    platform::installPorts(p);
    const QString input = prepare(dir, true);
    RunMainWindow main(1280, 1000);
    app::gui::MdiMain& window = main.window;
    if (input.isEmpty() || !app::fncMdiOpenFile(input)) {
        state.SkipWithError("the input could not be opened");
        return;
    }

    int steps = 0;
    int most = 0, fewest = INT_MAX, total = 0, views = 0, frames = 0;
    for (auto _ : state) {
        const int framesBefore = platform::RefreshClock::instance().frames();
        window.button(QStringLiteral("Start"))->trigger(); // returns when the run has ended
        QApplication::processEvents();
        state.PauseTiming();
        platform::RefreshClock::instance().flush();
        QApplication::processEvents();
        steps = loadingSteps();
        frames = platform::RefreshClock::instance().frames() - framesBefore;
        most = total = views = 0;
        fewest = INT_MAX;
        gRepaints.clear();
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
            int repaints = -1;
            if (auto* t = qobject_cast<tables::gui::FrmTable*>(sub->widget()))
                repaints = t->view()->paintCount();
            if (auto* c = qobject_cast<charts::gui::FrmChart*>(sub->widget()))
                repaints = c->mainChart()->rebuildCount();
            if (repaints < 0) continue;
            gRepaints.emplace_back(sub->windowTitle(), repaints);
            most = std::max(most, repaints);
            fewest = std::min(fewest, repaints);
            total += repaints;
            ++views;
        }
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    state.counters["views"] = views;
    state.counters["repaints max"] = most;
    state.counters["repaints min"] = views ? fewest : 0;
    state.counters["repaints sum"] = total;
    state.counters["frames"] = frames;
    printRepaints();
}

} // namespace

BENCHMARK(LiveRunHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(LiveRunWindows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

KOVA_GUI_BENCHMARK_MAIN()
