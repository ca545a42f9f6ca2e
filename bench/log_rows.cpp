// The solver's log writer on a long log: 10 000 rows written through fncSolverLog into a
// Log table that already holds 10 000 rows (as a Kova.log kept over many runs would).
// Each row goes on top and the table is numbered from the bottom, so the cost of a row
// must not grow with the rows below it.
//   LogRows/10000/10000   time of the 10 000 appends; "per_row" is the time of one
// Reported: the time of the 10 000 appends and its rate ("rows/s").
#include "bench_main.h"
#include "solver/log.h"
#include "solver/settings.h"
#include "util/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kova;

namespace {

// A log table of `rows` data rows, as loading a long log file would leave it.
void fillLogTable(int rows) {
    platform::FlexGrid& g = solver::logTable();
    g.setRows(g.fixedRows());
    solver::SolverSettings.TableLog = 1;
    for (int i = 0; i < rows; ++i)
        solver::fncSolverLog(QStringLiteral("Solver end."), i, i * 1e-6);
}

void LogRows(benchmark::State& state) {
    QTemporaryDir dir;
    util::setSettingsFolder(dir.path()); // no log file: the table starts empty
    solver::SolverSettings = solver::SolverSettingsRecord{};
    // "Solver end." rows: no message box, as in a batch.
    const int existing = static_cast<int>(state.range(0));
    const int appended = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        fillLogTable(existing);
        state.ResumeTiming();
        for (int i = 0; i < appended; ++i)
            solver::fncSolverLog(QStringLiteral("Solver end."), i, i * 1e-6);
    }
    state.SetItemsProcessed(state.iterations() * appended);
    state.counters["per_row"] =
        benchmark::Counter(double(state.iterations() * appended),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows"] = solver::logTable().rows() - solver::logTable().fixedRows();
    util::setSettingsFolder(QString());
}

BENCHMARK(LogRows)
    ->Args({0, 10000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

KOVA_BENCHMARK_MAIN()
