// Whole solver runs (the four prestressing stages and the curvature-controlled loading to
// its end, with the default settings: 1825 loading steps, the Solver table, the Log table
// and the convergence chart open as a default run opens them, no other result
// presentation) of a 300 x 600 reinforced-concrete section on a beam of 6000 span: the
// concrete follows a piecewise-linear stress-strain file (no tension, the design parabola
// of fc = 30 in eight lines up to 0.002, then a plateau up to a strain of 1) and four D22
// bars at depth 540 follow "Design (JSCE)" (fy = 345, no rupture before a strain of 2), so
// that the loading runs to its last curvature.
//   SolverRun/100/100/P    100 Solid layers, 100 half-span segments
//   SolverRun/100/5000/P   5000 segments (goal: at most 1.5 x the first)
//   SolverRun/1000/100/P   1000 layers
//   SolverRunInTableWindows/100/100  the first case on the fast path with the Solver, Log
//                          and Section Parameter tables open in their windows of a main
//                          window (offscreen), events processed while the solver pumps
//                          them (goal: at most 1.5 x SolverRun/100/100/0); "event_passes"
//                          counts the pumps of one run that processed events (at most
//                          one a frame)
// P is the solver path: 0 fast (the section kernel and the lean per-step output), 1 direct (goals: the
// kernel at least 4 x faster than the direct path at 1000 layers, 2.5 x at 100 layers).
// The fast path against the kernel that evaluated one trial depth's sums after another
// (its figures on this bench, one core, Release: SolverRun/1000/100/0 about 550 ms CPU,
// SolverRun/100/100/0 about 105 ms): goals at least 1.8 x faster at 1000 layers, 1.3 x
// at 100 layers.
// Reported: the time of one run, the law evaluations of one run ("evaluations"), the
// loading steps computed ("steps") and the process's peak memory so far (run one case at
// a time with --benchmark_filter to see each case's own peak; goal: under 100 MB).
//
//   ScanLoading/1000/P     one neutral-axis scan of the loading (201 trial depths) of the
//                          1000-layer section; "per_object_depth" is the time of one
//                          object at one trial depth (goal: at most 0.6 ns on the kernel;
//                          about 1.4 ns with one trial depth's sums after another)
#include "bench_main.h"
#include "app/gui/mdi_main.h"
#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "model/laws.h"
#include "model/records.h"
#include "model/section.h"
#include "model/section_table.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"
#include "solver/driver.h"
#include "solver/scan.h"
#include "solver/section_kernel.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

using namespace kova;
using namespace kova::model;

namespace {

// The concrete's stress-strain file: stress, then strain, one point a line.
bool writeConcreteFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray text = "0\t-1\n0\t0\n";
    for (int i = 1; i <= 8; ++i) {
        const double eta = i / 8.0; // strain / 0.002
        char line[64];
        std::snprintf(line, sizeof line, "%.17g\t%.17g\n", 30 * (2 * eta - eta * eta),
                      0.002 * eta);
        text += line;
    }
    text += "30\t1\n";
    return f.write(text) == text.size();
}

// The records as the readers leave them, for a section of `layers` Solid layers.
struct Model {
    std::vector<typBeam> beam;
    std::vector<typSolid> solids;
    std::vector<typBar> bars;
    typSectionParameter d, e;
};

Model buildModel(int layers, int segments, const QString& concrete) {
    resetModel();
    gBeam.assign(2, typBeam{});
    gBeamCount = 1;
    typBeam& b = gBeam[0];
    b.Use = true;
    b.TotalSpan = 6000;
    b.FlexuralSpan = 2000;
    b.ShearSpan = 2000;
    b.HalfSpanFiberNumber = segments;
    b.HalfSpanFiberLength = 3000.0 / segments;

    const double t = 600.0 / layers;
    gSolid.assign(static_cast<size_t>(layers) + 2, typSolid{});
    gSolidCount = layers;
    for (int i = 0; i < layers; ++i) {
        typSolid& s = gSolid[static_cast<size_t>(i)];
        s.Row = i;
        s.Use = true;
        s.Number = 1;
        s.Width = 300;
        s.Height = t;
        s.Area = 300 * t;
        s.Depth = (i + 0.5) * t;
        s.UnitVolumeWeight = 2.35e-5;
        s.Type = concrete;
        s.ElasticModulus = 30000;
        s.UltimateStress = 30;
    }
    gBar.assign(4 + 2, typBar{});
    gBarCount = 4;
    const double lefts[4] = {-105, -35, 35, 105};
    for (int i = 0; i < 4; ++i) {
        typBar& r = gBar[static_cast<size_t>(i)];
        r.Row = i;
        r.Use = true;
        r.Number = 1;
        r.Diameter = QStringLiteral("D22");
        r.Area = 387.1;
        r.Depth = 540;
        r.Left = lefts[i];
        r.UnitVolumeWeight = 7.72e-5;
        r.Type = kLawJSCE;
        r.ElasticModulus = 200000;
        r.YieldStress = 345;
        r.YieldStrain = 0.001725;
        r.UltimateStress = 490;
        r.UltimateStrain = 2;
    }
    if (!loadStressStrainFiles().isEmpty()) std::fprintf(stderr, "stress-strain file unread\n");
    fncSectionGeometry();
    Model m;
    fncSectionMethodSkimp(m.d, m.e);
    fncSectionMethodAfter(m.d, m.e);
    fncSectionMethodBefore(m.d, m.e);
    m.beam = gBeam;
    m.solids = gSolid;
    m.bars = gBar;
    return m;
}

// Puts the records back as the section model left them: a run commits strains into them.
void restore(const Model& m) {
    gBeam = m.beam;
    gSolid = m.solids;
    gBar = m.bars;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0; // kB on Linux
}

solver::SolverPath pathOf(int64_t arg) {
    return arg == 0 ? solver::SolverPath::Fast : solver::SolverPath::Direct;
}

void SolverRun(benchmark::State& state) {
    // Default settings, except that the pauses at watch strains and at the live load,
    // which would wait for the user, are off.
    QTemporaryDir dir;
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    platform::gJobState = platform::JobRunning;
    const QString concrete = dir.filePath(QStringLiteral("concrete.ss"));
    if (!writeConcreteFile(concrete)) {
        state.SkipWithError("cannot write the stress-strain file");
        return;
    }
    charts::gChartForms[charts::kChartKindConvergenceFunc]; // the window opens
    solver::setSolverPath(pathOf(state.range(2)));

    const Model model = buildModel(static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(1)), concrete);
    uint64_t evaluations = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(model);
        solver::layoutSolverTable();
        const uint64_t before = lawEvaluationCount();
        state.ResumeTiming();

        benchmark::DoNotOptimize(solver::fncSolverRun(model.d, model.e));

        state.PauseTiming();
        evaluations += lawEvaluationCount() - before;
        steps = solver::solverTable().rows() - solver::solverTable().fixedRows() - 1;
        state.ResumeTiming();
    }
    state.counters["evaluations"] = double(evaluations) / double(state.iterations());
    state.counters["steps"] = steps;
    state.counters["peak_MB"] = peakMegabytes();
    solver::setSolverPath(solver::SolverPath::Fast);
    charts::gChartForms.unloadAll();
    util::setSettingsFolder(QString());
    platform::gJobState = platform::JobEdit;
}

void ScanLoading(benchmark::State& state) {
    QTemporaryDir dir;
    const QString concrete = dir.filePath(QStringLiteral("concrete.ss"));
    if (!writeConcreteFile(concrete)) {
        state.SkipWithError("cannot write the stress-strain file");
        return;
    }
    const int layers = static_cast<int>(state.range(0));
    buildModel(layers, 100, concrete);
    solver::setSolverPath(pathOf(state.range(1)));
    solver::ScanResult result;
    {
        // The scan as the loading calls it: inside a run, the section prepared once.
        const solver::SectionKernelScope scope;
        for (auto _ : state) {
            solver::evaluateScan(solver::ScanVariant::Loading, 20e-6, result);
            benchmark::DoNotOptimize(result);
        }
    }
    const double objectDepths = double(layers + 4) * (solver::kScanPoints - 1);
    state.counters["per_object_depth"] =
        benchmark::Counter(double(state.iterations()) * objectDepths,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    solver::setSolverPath(solver::SolverPath::Fast);
}

BENCHMARK(SolverRun)
    ->ArgNames({"layers", "segments", "direct"})
    ->Args({100, 100, 0})
    ->Args({100, 100, 1})
    ->Args({100, 5000, 0})
    ->Args({100, 5000, 1})
    ->Args({1000, 100, 0})
    ->Args({1000, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SolverRunInTableWindows(benchmark::State& state) {
    QTemporaryDir dir;
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    // The step box on the settings' curvature scheme, as the headless run reads it (the
    // main window's own default is a fixed step of 0.01 micro, a run a hundred times as long).
    util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
    const QString concrete = dir.filePath(QStringLiteral("concrete.ss"));
    if (!writeConcreteFile(concrete)) {
        state.SkipWithError("cannot write the stress-strain file");
        return;
    }
    // The solver's pumps process the window's events, as in the program.
    platform::QtPump pump;
    const platform::Ports previous = platform::ports();
    platform::Ports ports = previous;
    ports.pump = &pump;
    platform::installPorts(ports);
    auto main = std::make_unique<app::gui::MdiMain>();
    main->setEndProgram([] {});
    main->load();
    if (main->stepBoxText() != QLatin1String("Scheme")) {
        state.SkipWithError("the step box is not on the curvature scheme");
        main.reset();
        platform::installPorts(previous);
        return;
    }
    main->resize(1280, 900);
    main->show();

    charts::gChartForms[charts::kChartKindConvergenceFunc];
    const Model model = buildModel(static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(1)), concrete);
    platform::gJobState = platform::JobRunning;
    for (int kind : {tables::kTableSection, tables::kTableLog, tables::kTableSolver})
        tables::gui::showTableWindow(kind);
    model::fncSectionTableLayout();
    QApplication::processEvents();
    int steps = 0, passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(model);
        solver::layoutSolverTable();
        QApplication::processEvents();
        const int passesBefore = pump.passes();
        state.ResumeTiming();

        benchmark::DoNotOptimize(solver::fncSolverRun(model.d, model.e));
        QApplication::processEvents(); // the last rows drawn

        state.PauseTiming();
        steps = solver::solverTable().rows() - solver::solverTable().fixedRows() - 1;
        passes += pump.passes() - passesBefore;
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    state.counters["event_passes"] = double(passes) / double(state.iterations());
    platform::gJobState = platform::JobEnded;
    main->closeAllChildren();
    tables::gTableForms.unloadAll();
    charts::gChartForms.unloadAll();
    main.reset();
    platform::installPorts(previous);
    util::setSettingsFolder(QString());
    platform::gJobState = platform::JobEdit;
}

BENCHMARK(SolverRunInTableWindows)
    ->ArgNames({"layers", "segments"})
    ->Args({100, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(ScanLoading)
    ->ArgNames({"layers", "direct"})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

KOVA_GUI_BENCHMARK_MAIN()
