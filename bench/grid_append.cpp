// Appending rows to a shown read-only grid, as the solver fills the Solver and Log
// tables: 2000 rows added one at a time to a 40-column grid with three header rows and
// merging on, each row written with redraw off and shown with redraw back on, the events
// processed after each row (so every repaint asked for is made). Appending must cost the
// new row, not a re-merge or a repaint of the whole grid: the time per row stays flat as
// the grid grows.
//   GridAppend/2000   time of the 2000 appends; "per row" the mean time of one; "painted"
//                     the area the grid's panes painted per row, as a share of the view
//                     (1 would be a repaint of everything in view at every row)
//   GridAppend/200    the same for 200 rows (the per-row time should match)
//   GridAppendNoEvents/2000  the same without processing events between rows: the cost
//                     of the model and the view's bookkeeping alone
//   GridRowMemory/50000  the heap a row of a Solver table takes in a grid without a view:
//                     50 000 rows of 22 cells (the step, 18 values, three strains, each a
//                     number of 15 significant digits as the solver writes them) appended
//                     with the step's attributes (the step cell's header look); "bytes/row"
//                     the heap grown per row, at most 1800 (half of the 3.6 KB a step of
//                     the headless run's peak took when every cell was a full cell record)
#include "bench_main.h"
#include "platform/flexgrid.h"
#include "platform/gui/grid_widget.h"
#include "sheets/flexgrid_toolkit.h"

#include <QApplication>
#include <QPaintEvent>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace kova;
using namespace kova::platform;

namespace {

constexpr int kCols = 40;

void layOut(FlexGrid& g) {
    g.setRows(3);
    g.setCols(kCols);
    g.setFixedRows(3);
    g.setFixedCols(1);
    for (int c = 0; c < kCols; ++c) {
        g.setColKey(c, QStringLiteral("Col %1").arg(c));
        g.setTextMatrix(0, c, c == 0 ? QStringLiteral("No") : QStringLiteral("Group %1").arg(c / 5));
        g.setTextMatrix(1, c, c == 0 ? QStringLiteral("No") : QStringLiteral("Col %1").arg(c));
        g.setTextMatrix(2, c, g.textMatrix(1, c));
        g.setColAlignment(c, GridAlign::General);
    }
    sheets::fncFlexGridMergeSetup(g, 0);
    g.setMergeCells(MergeFree);
    g.setRowHeight(1, 510);
    g.setRowHidden(2, true);
}

void appendRow(FlexGrid& g, int i) {
    g.setRedraw(false);
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, QString::number(i + 1));
    g.setTextMatrix(r, 1, QStringLiteral("2026/12/14")); // equal texts: merged downward
    g.setTextMatrix(r, 2, i % 10 < 5 ? QStringLiteral("Watch") : QStringLiteral("Live"));
    for (int c = 3; c < kCols; ++c)
        g.setTextMatrix(r, c, QString::number((i + 1) * 1e-6 * c, 'E', 5));
    g.setRedraw(true);
}

// Adds up the area of the paint events of the grid's viewports.
class PaintedArea : public QObject {
public:
    double pixels = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += double(r.width()) * r.height();
        return false;
    }
};

void run(benchmark::State& state, bool events) {
    const int rows = static_cast<int>(state.range(0));
    double painted = 0, viewArea = 1;
    for (auto _ : state) {
        state.PauseTiming();
        FlexGrid grid;
        layOut(grid);
        GridWidget view(grid);
        view.resize(1200, 700);
        view.show();
        QApplication::processEvents();
        PaintedArea area;
        for (QWidget* w : view.findChildren<QWidget*>())
            if (w->objectName() == QLatin1String("qt_scrollarea_viewport")) w->installEventFilter(&area);
        viewArea = double(view.width()) * view.height();
        state.ResumeTiming();
        for (int i = 0; i < rows; ++i) {
            appendRow(grid, i);
            if (events) QApplication::processEvents();
        }
        state.PauseTiming();
        QApplication::processEvents();
        painted += area.pixels;
        benchmark::DoNotOptimize(grid.rows());
        view.hide();
        state.ResumeTiming();
    }
    state.counters["per row"] = benchmark::Counter(
        double(rows) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["painted"] = painted / viewArea / (double(rows) * state.iterations());
}

void GridAppend(benchmark::State& state) {
    run(state, true);
}

void GridAppendNoEvents(benchmark::State& state) {
    run(state, false);
}

void GridRowMemory(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    constexpr int kSolverCols = 22;
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        {
            FlexGrid g;
            g.setRows(4);
            g.setCols(kSolverCols);
            g.setFixedRows(3);
            g.setFixedCols(1);
            for (int i = 0; i < rows; ++i) {
                const int r = g.rows() - 1;
                g.setTextMatrix(r, 0, QString::number(i + 1));
                for (int c = 1; c < kSolverCols; ++c)
                    g.setTextMatrix(r, c, QString::number(-(i + 1) * 1.2345678901234e-7 * c, 'E', 14));
                g.setRows(g.rows() + 1);
                g.setCellBackColor(r, 0, g.backColorFixed()); // the row's header look
            }
            perRow = double(mallinfo2().uordblks - before) / rows;
            benchmark::DoNotOptimize(g.rows());
        }
    }
    state.counters["bytes/row"] = perRow;
    if (perRow > 1800) state.SkipWithError("a Solver table row takes more than 1800 bytes");
}

} // namespace

BENCHMARK(GridRowMemory)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GridAppend)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GridAppendNoEvents)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

KOVA_GUI_BENCHMARK_MAIN()
