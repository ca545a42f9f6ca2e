// Whole solver runs (the four prestressing stages and the curvature-controlled loading to
// its end, with the default settings: at most 1825 loading steps, the Solver table and Log
// table on, no result presentation) of a 300 x 600 reinforced-concrete section: fc = 30 on
// the design curve and four D22 bars at depth 540, on a beam of 6000 span.
//   SolverRun/100/100    100 Solid layers, 100 half-span segments (goal: under 0.5 s)
//   SolverRun/100/5000   5000 segments (goal: at most 1.5 x the first)
//   SolverRun/1000/100   1000 layers (goal: about 10 x the first, linear in the objects)
//   SolverRunInTableWindows/100/100  the first case with the Solver, Log and Section
//                        Parameter tables open in their windows of a main window
//                        (offscreen) and events processed while the solver pumps them
//                        (goal: at most 1.5 x SolverRun/100/100)
// Reported: the time of one run, the law evaluations of one run ("evaluations"), their
// rate ("evaluations/s"), the loading steps computed ("steps": with 100 layers the crushed
// section loses its last compressed layer and the loading ends before the last curvature)
// and the process's peak memory so far (run one case at a time with --benchmark_filter to
// see each case's own peak).
#include "app/gui/mdi_main.h"
#include "bench_main.h"
#include "model/laws.h"
#include "model/records.h"
#include "model/section.h"
#include "model/section_table.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "solver/driver.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace kova;
using namespace kova::model;

namespace {

// The records as the readers leave them, for a section of `layers` Solid layers.
struct Model {
    std::vector<typBeam> beam;
    std::vector<typSolid> solids;
    std::vector<typBar> bars;
    typSectionParameter d, e;
};

Model buildModel(int layers, int segments) {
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
        s.Type = kLawJSCE;
        s.ElasticModulus = 28000;
        s.FlexuralStress = 2.2;
        s.FlexuralStrain = -2.2 / 28000;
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
        r.Type = kLawSteelBar;
        r.ElasticModulus = 200000;
        r.YieldStress = 345;
        r.YieldStrain = 0.001725;
        r.UltimateStress = 490;
        r.UltimateStrain = 0.15;
    }
    resolveModelLaws();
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

void SolverRun(benchmark::State& state) {
    // Default settings, except that the pauses at watch strains and at the live load,
    // which would wait for the user, are off.
    QTemporaryDir dir;
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    platform::gJobState = platform::JobRunning;

    const Model model =
        buildModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
    const double perRun = double(evaluations) / double(state.iterations());
    state.counters["evaluations"] = perRun;
    state.counters["evaluations/s"] =
        benchmark::Counter(double(evaluations), benchmark::Counter::kIsRate);
    state.counters["steps"] = steps;
    state.counters["peak_MB"] = peakMegabytes();
    util::setSettingsFolder(QString());
    platform::gJobState = platform::JobEdit;
}

BENCHMARK(SolverRun)
    ->Args({100, 100})
    ->Args({100, 5000})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SolverRunInTableWindows(benchmark::State& state) {
    QTemporaryDir dir;
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    platform::QtPump pump;
    const platform::Ports previous = platform::ports();
    platform::Ports ports = previous;
    ports.pump = &pump;
    platform::installPorts(ports);
    auto main = std::make_unique<app::gui::MdiMain>();
    main->setEndProgram([] {});
    main->load();
    main->resize(1280, 900);
    main->show();

    const Model model =
        buildModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    platform::gJobState = platform::JobRunning;
    for (int kind : {tables::kTableSection, tables::kTableLog, tables::kTableSolver})
        tables::gui::showTableWindow(kind);
    model::fncSectionTableLayout();
    QApplication::processEvents();
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(model);
        solver::layoutSolverTable();
        QApplication::processEvents();
        state.ResumeTiming();

        benchmark::DoNotOptimize(solver::fncSolverRun(model.d, model.e));
        QApplication::processEvents(); // the last rows drawn

        state.PauseTiming();
        steps = solver::solverTable().rows() - solver::solverTable().fixedRows() - 1;
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    platform::gJobState = platform::JobEnded;
    main->closeAllChildren();
    tables::gTableForms.unloadAll();
    main.reset();
    platform::installPorts(previous);
    util::setSettingsFolder(QString());
    platform::gJobState = platform::JobEdit;
}

BENCHMARK(SolverRunInTableWindows)->Args({100, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

KOVA_GUI_BENCHMARK_MAIN()
