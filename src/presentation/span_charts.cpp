#include "presentation/span_charts.h"

#include "charts/chart_layouts.h"
#include "charts/extend_axis.h"
#include "model/records.h"
#include "presentation/live_windows.h"
#include "solver/settings.h"

#include <cstdint>

namespace kova::presentation {

using model::typFiber;
using model::typStep;
using platform::ChartData;

namespace {

// One written pair: its X column and the segment value it shows as Y.
struct SpanPair {
    int series;
    typStep typFiber::*group;
    double typStep::*slot;
};

struct SpanChart {
    int kind;
    int16_t solver::SolverSettingsRecord::*flag;
    int count;
    SpanPair pairs[3];
};

// The Load chart has no "Total" (the beam's total load is never computed); neither the
// Moment nor the Load chart shows a "PreLoading" curve; Curvature and Displacement leave
// their unnamed second pair empty.
const SpanChart kSpanCharts[] = {
    {charts::kChartKindMoment,
     &solver::SolverSettingsRecord::ChartMoment,
     3,
     {{charts::kSeriesBeamPair1, &typFiber::Moment, &typStep::Total},
      {charts::kSeriesBeamPair2, &typFiber::Moment, &typStep::Live},
      {charts::kSeriesBeamPair3, &typFiber::Moment, &typStep::Dead}}},
    {charts::kChartKindCurvature,
     &solver::SolverSettingsRecord::ChartCurvature,
     3,
     {{charts::kSeriesBeamPair1, &typFiber::Curvature, &typStep::Total},
      {charts::kSeriesBeamPair3, &typFiber::Curvature, &typStep::PreLoadingDead},
      {charts::kSeriesBeamPair4, &typFiber::Curvature, &typStep::PreLoading}}},
    {charts::kChartKindLoad,
     &solver::SolverSettingsRecord::ChartLoad,
     2,
     {{charts::kSeriesBeamPair2, &typFiber::Load, &typStep::Live},
      {charts::kSeriesBeamPair3, &typFiber::Load, &typStep::Dead}}},
    {charts::kChartKindDisplacement,
     &solver::SolverSettingsRecord::ChartDisplacement,
     3,
     {{charts::kSeriesBeamPair1, &typFiber::Displacement, &typStep::Total},
      {charts::kSeriesBeamPair3, &typFiber::Displacement, &typStep::PreLoadingDead},
      {charts::kSeriesBeamPair4, &typFiber::Displacement, &typStep::PreLoading}}},
};

void writeSpanChart(ChartData& chart, const SpanChart& spec, const SegmentsState& state) {
    {
        const ChartData::RedrawSuspension quiet(chart);
        for (size_t i = 0; i < state.segments.size(); ++i) {
            const typFiber& f = state.segments[i];
            const int row = static_cast<int>(i) + 1;
            for (int k = 0; k < spec.count; ++k) {
                const SpanPair& p = spec.pairs[k];
                chart.setScaledValue(row, p.series, f.Position);
                chart.setScaledValue(row, p.series + 1, f.*(p.group).*(p.slot));
            }
        }
    }
    // Mid-span (position 0) is the chart's left edge: no margin there.
    charts::fncChartExtendAxis(chart, false, true, true, true);
}

} // namespace

namespace {

ChartData* shownChart(const SpanChart& spec) {
    return solver::isOn(solver::SolverSettings.*(spec.flag)) ? openMainChart(spec.kind) : nullptr;
}

} // namespace

bool spanChartsShown() {
    for (const SpanChart& spec : kSpanCharts)
        if (shownChart(spec)) return true;
    return false;
}

void writeSpanCharts(const SegmentsState& state) {
    for (const SpanChart& spec : kSpanCharts) {
        ChartData* chart = shownChart(spec);
        if (!chart) continue;
        // The whole update, margins included, reaches the view as one change.
        const ChartData::RedrawSuspension once(*chart);
        writeSpanChart(*chart, spec, state);
    }
}

void fncSolverShowSpanCharts() {
    writeSpanCharts(SegmentsState::current());
}

} // namespace kova::presentation
