// The figures and the Solver-table charts, offscreen:
//   BeamFigure          the beam figure of a 5000-segment beam with 4 bars and 2
//                       PreTendons: a freshly loaded window drawn and its main chart first
//                       rendered into a 1600 x 1000 image (goal: under 1 s)
//   SectionFigure       the section figure of 1000 Solid layers with 50 bars: both charts
//                       drawn and first rendered (goal: under 1 s)
//   SolverTableRebuild  Object > Chart on a Solver table of 20,000 steps: the
//                       moment-curvature and load-displacement charts rebuilt (the column
//                       choice cancelled) (goal: under 1 s)
#include "bench_main.h"
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "charts/figures.h"
#include "charts/gui/chart_view.h"
#include "charts/producer_windows.h"
#include "charts/solver_table_charts.h"
#include "model/records.h"
#include "platform/scripted.h"
#include "solver/solver_table.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kova;

namespace {

// Grows the vector to count + 2 entries, hands back the entry at the old count and then bumps
// count, so after the call the vector holds one entry past the last record; with count 0 it
// resizes to 2, returns element 0 and leaves count at 1.
template <class Record> Record& add(std::vector<Record>& records, int32_t& count) {
    records.resize(static_cast<size_t>(count) + 2);
    return records[static_cast<size_t>(count++)];
}

// Rebuilds the model from reset: beam 0 gets 5000 fibers of width 1 centred at 0.5 to 4999.5 (the
// vector has 5001 entries, the last left default), four bars of 2 at depths 700, 720, 740 and 760,
// and two PreTendons at depths 600 and 650.
void beamModel() {
    model::resetModel();
    model::typBeam& b = model::gBeam[0];
    b.TotalSpan = 10000;
    b.FlexuralSpan = 2000;
    b.Top = 0;
    b.Bottom = 800;
    b.HalfSpanFiberNumber = 5000;
    b.Fiber.assign(5001, {});
    for (int i = 0; i < 5000; ++i) {
        b.Fiber[size_t(i)].Width = 1;
        b.Fiber[size_t(i)].Position = 0.5 + i;
    }
    for (int i = 0; i < 4; ++i) {
        model::typBar& bar = add(model::gBar, model::gBarCount);
        bar.Number = 2;
        bar.Depth = 700 + 20 * i;
        bar.Area = 200;
    }
    for (int i = 0; i < 2; ++i) {
        model::typBar& t = add(model::gPreTendon, model::gPreTendonCount);
        t.Number = 1;
        t.Depth = 600 + 50 * i;
        t.Area = 100;
    }
}

// One thousand Solid layers 1 high at depths 0.5 to 999.5 fill the section from Top 0 to Bottom
// 1000; each is 300 wide, matching XLeft -150 to XRight 150, so Area is 300 x 1; fifty bars sit at
// depths 900 to 949, with Left stepping by 4 from -100 to 96.
void sectionModel() {
    model::resetModel();
    model::gBeam[0].Top = 0;
    model::gBeam[0].Bottom = 1000;
    model::gBeam[0].XLeft = -150;
    model::gBeam[0].XRight = 150;
    for (int i = 0; i < 1000; ++i) {
        model::typSolid& s = add(model::gSolid, model::gSolidCount);
        s.Number = 1;
        s.Width = 300;
        s.Height = 1;
        s.Area = 300;
        s.Depth = 0.5 + i;
        s.Type = QStringLiteral("Elastic");
        s.ElasticModulus = 30000;
        s.UltimateStress = 1000;
        s.IntroductionStrain = 0.0001;
    }
    for (int i = 0; i < 50; ++i) {
        model::typBar& b = add(model::gBar, model::gBarCount);
        b.Number = 2;
        b.Depth = 900 + i;
        b.Left = -100 + 4 * i;
        b.Area = 100;
        b.Type = QStringLiteral("Elastic");
        b.ElasticModulus = 200000;
        b.UltimateStress = 1000;
        b.IntroductionStrain = 0.001;
    }
}

// A fresh 1600 x 1000 view per call: flush makes the view build its picture, and DoNotOptimize on
// the bits keeps the image from being dropped; the view is destroyed on return.
void render(platform::ChartData& chart) {
    charts::gui::ChartView view;
    view.resize(1600, 1000);
    view.setChart(&chart);
    view.flush();
    const QImage image = view.picture();
    benchmark::DoNotOptimize(image.constBits());
}

// Gives each case its own temporary settings folder and scoped ports; the destructor puts the
// folder back to an empty path before the temporary directory itself is removed.
struct Settings {
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    Settings() { util::setSettingsFolder(dir.path()); }
    ~Settings() { util::setSettingsFolder(QString()); }
};

// The model is built once, outside the timed loop; each iteration unloads every chart window
// first, so producerWindow creates the window anew and the timing covers a first draw.
void BeamFigure(benchmark::State& state) {
    Settings settings;
    beamModel();
    int columns = 0;
    for (auto _ : state) {
        charts::gChartForms.unloadAll();
        charts::ChartWindow& w = charts::producerWindow(charts::kChartKindFigureBeam);
        charts::drawBeamFigure(w.MSChart1);
        render(w.MSChart1);
        columns = w.MSChart1.columnCount();
    }
    state.counters["columns"] = columns;
    // Runs before the locals are destroyed, so no chart window is left open once Settings resets
    // the folder.
    charts::gChartForms.unloadAll();
}

void SectionFigure(benchmark::State& state) {
    Settings settings;
    sectionModel();
    int columns = 0;
    for (auto _ : state) {
        charts::gChartForms.unloadAll();
        charts::ChartWindow& w = charts::producerWindow(charts::kChartKindFigureSection);
        charts::LawFailures failures;
        charts::drawSectionFigure(w.MSChart1, w.MSChart2, failures);
        render(w.MSChart1);
        render(w.MSChart2);
        columns = w.MSChart1.columnCount();
    }
    state.counters["columns"] = columns;
    charts::gChartForms.unloadAll();
}

void SolverTableRebuild(benchmark::State& state) {
    Settings settings;
    model::resetModel();
    solver::layoutSolverTable();
    platform::FlexGrid& table = solver::solverTable();
    const int steps = 20000;
    // The fixed rows, then one row per step, then one row left empty after the last step.
    table.setRows(table.fixedRows() + steps + 1);
    const auto set = [&](int r, const char* key, double v) {
        table.setText(r, QString::fromLatin1(key), util::formatGeneral(v));
    };
    for (int i = 0; i < steps; ++i) {
        const int r = table.fixedRows() + i;
        // Step 5001 is labelled "Live" in the step column instead of its number; every other row
        // carries its step number.
        table.setTextMatrix(r, 0, i == 5000 ? QStringLiteral("Live") : QString::number(i + 1));
        set(r, "Curvature Total", (i + 1) * 1e-7);
        set(r, "Moment Total", 1e8 * (i + 1) / (i + 500.0));
        set(r, "Moment Live", 8e7 * (i + 1) / (i + 500.0));
        set(r, "Moment Dead", 2e7);
        set(r, "Displacement Total", 0.01 * (i + 1));
        set(r, "Load Live", 1e5 * (i + 1) / (i + 500.0));
        set(r, "Load Dead", 3000);
    }
    // Each rebuild starts with no chart window loaded, so both charts are built from scratch.
    for (auto _ : state) {
        charts::gChartForms.unloadAll();
        // No column-choice dialog is installed: it counts as cancelled.
        benchmark::DoNotOptimize(charts::fncChartSolverTable(table, table));
    }
    // Read from the moment-curvature window left by the last iteration, before the final unload.
    state.counters["rows"] = charts::gChartForms[charts::kChartKindMomentCurvature].MSChart1.rowCount();
    charts::gChartForms.unloadAll();
}

} // namespace

// A fixed three iterations per case, since each first draw takes on the order of the 1 s goal.
BENCHMARK(BeamFigure)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SectionFigure)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SolverTableRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

KOVA_GUI_BENCHMARK_MAIN()
