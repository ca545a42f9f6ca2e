// Drawing charts, offscreen:
//   ChartFirstDraw   a figure-sized chart (5000 line series of 4 points, one look, 500
//                    marker series of 4 points, two long axis titles) built and drawn
//                    into a 1600 x 1000 image for the first time (goal: under 1 s)
//   ChartResize      the same chart drawn again after its view changed size (goal: under
//                    0.2 s)
//   ChartAppend      2000 one-row appends to a shown chart, each with redraw switched off
//                    and on again and the events processed: "replots per row" counts the
//                    rebuilds and must stay at most 1 (one per pass of the event loop)
//   ChartAppendBurst the same 2000 appends without events between them: "replots" is the
//                    number of rebuilds once the events are processed at the end (1)
//   CurveChartFrame/N one frame of a moment-curvature chart of N rows shown in a 640 x 480
//                    view (three curves, a few marks, two long axis titles): a row added
//                    and the view rebuilt and drawn, the lines picked on from the last
//                    frame's picks; the frame at 200 000 rows costs about as much as at
//                    1000
#include "bench_main.h"
#include "charts/chart_helpers.h"
#include "charts/gui/chart_renderer.h"
#include "charts/gui/chart_view.h"
#include "platform/chartdata.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace kova;
using namespace kova::platform;

namespace {

constexpr int kLines = 5000;
constexpr int kMarkers = 500;

// Axis titles as long as the charts' longest, with a scale factor and unit.
void setTitles(ChartData& c) {
    c.setAxisTitle(ChartAxis::X, QStringLiteral("Compression Total Strain (Pr/Ps x10) (%)"));
    c.setAxisTitle(ChartAxis::Y, QStringLiteral("Load (Kilo for Live)"));
}

// A figure: many short line series of one look, then marker series.
void fillFigure(ChartData& c) {
    const ChartData::RedrawSuspension quiet(c);
    c.setColumnLabelCount(2);
    c.setRowCount(4);
    c.setColumnCount(2 * (kLines + kMarkers));
    setTitles(c);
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

// A moment-curvature chart as a long run leaves it: curvature growing by a small step,
// the moment rising to a peak and falling, its live and dead parts beside it; the marks
// of the maximum, of two watch steps and of the live-load start.
void fillCurves(ChartData& c, int rows) {
    const ChartData::RedrawSuspension quiet(c);
    c.setColumnLabelCount(2);
    c.setColumnCount(14);
    c.setRowCount(rows + 1);
    setTitles(c);
    for (int s : {1, 3, 5}) c.setSeriesLine(s, 1, 30, s == 1 ? 0xFF0000 : 0x00C0C0);
    for (int s : {9, 11, 13}) c.setSeriesMarker(s, charts::MarkerCircle, 100, 0x000080);
    const double dead = 60;
    for (int r = 1; r <= rows; ++r) {
        const double k = 2000.0 * r / rows;                  // micro
        const double m = 300 * k / (k + 20) - 0.05 * k;      // mega
        c.setValue(r, 1, k);
        c.setValue(r, 2, m);
        c.setValue(r, 3, k);
        c.setValue(r, 4, std::max(0.0, m - dead));
        c.setValue(r, 5, k);
        c.setValue(r, 6, std::min(m, dead));
    }
    for (int r : {1, rows / 50, rows / 3}) {
        c.setValue(std::max(r, 1), 11, c.value(std::max(r, 1), 1).value());
        c.setValue(std::max(r, 1), 12, c.value(std::max(r, 1), 2).value());
    }
    c.setValue(1, 9, 700);
    c.setValue(1, 10, 250);
}

void CurveChartFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    ChartData chart;
    fillCurves(chart, rows);
    charts::gui::ChartView view;
    view.resize(640, 480);
    view.setChart(&chart);
    view.show();
    QApplication::processEvents();
    view.flush();
    // Each frame, a step as the live charts write it: the empty last row written (here
    // with the values of the last step, so the axes stay) and a new empty one added.
    int row = rows + 1;
    for (auto _ : state) {
        chart.setRedraw(false);
        for (int col = 1; col <= 6; ++col)
            chart.setValue(row, col, chart.value(rows, col).value());
        chart.setRowCount(++row);
        chart.setRedraw(true);
        view.flush();
    }
}

} // namespace

BENCHMARK(CurveChartFrame)->Arg(1000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChartFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChartResize)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(ChartAppend)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ChartAppendBurst)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

KOVA_GUI_BENCHMARK_MAIN()
