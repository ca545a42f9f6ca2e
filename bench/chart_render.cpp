// Drawing charts, offscreen:
//   ChartFirstDraw   a figure-sized chart (5000 line series of 4 points, one look, and 500
//                    marker series of 4 points) built and drawn into a 1600 x 1000 image
//                    for the first time (goal: under 1 s)
//   ChartResize      the same chart drawn again after its view changed size (goal: under
//                    0.2 s)
//   ChartAppend      2000 one-row appends to a shown chart, each with redraw switched off
//                    and on again and the events processed: "replots per row" counts the
//                    rebuilds and must stay at most 1 (one per pass of the event loop)
//   ChartAppendBurst the same 2000 appends without events between them: "replots" is the
//                    number of rebuilds once the events are processed at the end (1)
#include "bench_main.h"
#include "charts/chart_helpers.h"
#include "charts/gui/chart_renderer.h"
#include "charts/gui/chart_view.h"
#include "platform/chartdata.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kova;
using namespace kova::platform;

namespace {

constexpr int kLines = 5000;
constexpr int kMarkers = 500;

// A figure: many short line series of one look, then marker series.
void fillFigure(ChartData& c) {
    const ChartData::RedrawSuspension quiet(c);
    c.setColumnLabelCount(2);
    c.setRowCount(4);
    c.setColumnCount(2 * (kLines + kMarkers));
    for (int s = 0; s < kLines + kMarkers; ++s) {
        const int col = 2 * s + 1;
        for (int r = 1; r <= 4; ++r) {
            c.setValue(r, col, s % 100 + r * 0.2);
            c.setValue(r, col + 1, -(s / 100) - (r % 2) * 0.5);
        }
        if (s < kLines)
            c.setSeriesLine(col, 1, 30, 0xFF0000);
        else
            c.setSeriesMarker(col, charts::MarkerFilledCircle, 100, 0x0000FF);
    }
}

// The figure drawn into a 1600 x 1000 view for the first time.
void drawFirst(ChartData& chart, charts::gui::ChartView& view) {
    fillFigure(chart);
    view.resize(1600, 1000);
    view.setChart(&chart);
    view.flush();
    const QImage image = view.picture();
    benchmark::DoNotOptimize(image.constBits());
}

void ChartFirstDraw(benchmark::State& state) {
    for (auto _ : state) {
        ChartData chart;
        charts::gui::ChartView view;
        drawFirst(chart, view);
    }
}

void ChartResize(benchmark::State& state) {
    ChartData chart;
    charts::gui::ChartView view;
    drawFirst(chart, view);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        view.resize(wide ? 1400 : 1600, wide ? 900 : 1000);
        const QImage image = view.picture();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void append(benchmark::State& state, bool events) {
    const int rows = static_cast<int>(state.range(0));
    double rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChartData chart;
        chart.setColumnLabelCount(2);
        chart.setColumnCount(4);
        chart.setRowCount(1);
        chart.setSeriesLine(1, 1, 30, 0xFF0000);
        chart.setSeriesMarker(3, charts::MarkerFilledCircle, 100, 0x0000FF);
        charts::gui::ChartView view;
        view.resize(800, 600);
        view.setChart(&chart);
        view.show();
        QApplication::processEvents();
        const int before = view.rebuildCount();
        state.ResumeTiming();
        for (int r = 1; r <= rows; ++r) {
            chart.setRedraw(false);
            chart.setValue(r, 1, r * 1e-6);
            chart.setValue(r, 2, 1000.0 * r / (r + 50));
            chart.setRowCount(r + 1);
            chart.setRedraw(true);
            if (events) QApplication::processEvents();
        }
        QApplication::processEvents();
        state.PauseTiming();
        rebuilds += view.rebuildCount() - before;
        state.ResumeTiming();
    }
    state.counters[events ? "replots per row" : "replots"] =
        events ? rebuilds / (double(rows) * state.iterations()) : rebuilds / state.iterations();
    state.counters["per row"] = benchmark::Counter(
        double(rows) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ChartAppend(benchmark::State& state) {
    append(state, true);
}

void ChartAppendBurst(benchmark::State& state) {
    append(state, false);
}

} // namespace

BENCHMARK(ChartFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChartResize)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(ChartAppend)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ChartAppendBurst)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

KOVA_GUI_BENCHMARK_MAIN()
