// Painting a screenful of a result table through the shared cell painter: 60 rows by 20
// columns of 15-digit numbers, as the solver writes them, into an image at 96 dpi.
//   GridPaint/0   columns 3000 twips wide: every text fits and is drawn whole
//   GridPaint/1   columns at the default 800 twips: every text is too wide and is rounded
//                 to fit; the rounding must not make a repaint of the view cost much more
//                 than drawing the texts whole
//   GridFit       Auto Column Width over a Solver table of 200 000 steps and 20 columns
//                 (every column fitted to its widest text, as after Select All)
#include "bench_main.h"
#include "platform/flexgrid.h"
#include "platform/flexgrid_toolkit.h"
#include "platform/gui/grid_painter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kova::platform;

namespace {

constexpr int kRows = 60, kCols = 20;

void GridPaint(benchmark::State& state) {
    const bool cut = state.range(0) == 1;
    FlexGrid g;
    g.setRows(kRows);
    g.setCols(kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            g.setTextMatrix(r, c, QString::number((r + 1) * 1234.56789 / (c + 1), 'g', 15));
    const double px = 96.0 / 1440;
    GridAxisSegment rows{0, kRows - 1, {}}, cols{0, kCols - 1, {}};
    for (int r = 0; r < kRows; ++r)
        rows.entries.push_back({r, r * 255 * px, 255 * px});
    const int width = cut ? 800 : 3000;
    for (int c = 0; c < kCols; ++c)
        cols.entries.push_back({c, c * width * px, width * px});
    GridPaintStyle style;
    style.font = gridFont();
    style.pxPerTwipX = style.pxPerTwipY = px;
    style.markSelection = false;
    QImage image(int(kCols * width * px) + 1, int(kRows * 255 * px) + 1, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        paintGrid(p, g, {rows}, {cols}, style);
    }
    state.counters["cells"] = kRows * kCols;
}

void GridFit(benchmark::State& state) {
    constexpr int kSteps = 200000, kFitCols = 20;
    FlexGrid g;
    g.setRows(kSteps + 3);
    g.setCols(kFitCols);
    g.setFixedRows(3);
    g.setFixedCols(1);
    for (int c = 0; c < kFitCols; ++c)
        g.setTextMatrix(2, c, QStringLiteral("Moment Total"));
    for (int r = 3; r < kSteps + 3; ++r) {
        g.setTextMatrix(r, 0, QString::number(r - 2));
        for (int c = 1; c < kFitCols; ++c)
            g.setTextMatrix(r, c, QString::number((r + 1) * 1234.56789 / (c + 1), 'g', 15));
    }
    for (auto _ : state)
        for (int c = 0; c < kFitCols; ++c)
            fitColumnWidth(g, c);
    state.counters["cells"] = double(kSteps) * kFitCols;
}

} // namespace

BENCHMARK(GridPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GridFit)->Unit(benchmark::kMillisecond)->Iterations(1);

KOVA_GUI_BENCHMARK_MAIN()
