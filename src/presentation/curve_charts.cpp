#include "presentation/curve_charts.h"

#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "model/records.h"
#include "presentation/live_windows.h"
#include "solver/settings.h"

namespace kova::presentation {

using platform::ChartData;

namespace {

// One step of one chart: the X shared by every pair, the Y of each curve written (by
// the curve's X column), the marked Y and the run's maximum of it.
struct CurveStep {
    double x;
    struct {
        int series;
        double y;
    } curves[3];
    int curveCount;
    double marked;
    double* maximum;
};

void writeStep(ChartData& chart, const CurveStep& s, bool watchCrossed, bool liveStart) {
    {
        const ChartData::RedrawSuspension quiet(chart);
        // The last row is the one no step has written yet.
        const int row = chart.rowCount();
        const auto point = [&](int r, int series, double y) {
            chart.setScaledValue(r, series, s.x);
            chart.setScaledValue(r, series + 1, y);
        };
        for (int k = 0; k < s.curveCount; ++k)
            point(row, s.curves[k].series, s.curves[k].y);
        if (s.marked > *s.maximum) {
            *s.maximum = s.marked;
            point(1, charts::kSeriesCurveMaximum, s.marked);
        }
        if (watchCrossed) point(row, charts::kSeriesCurveWatch, s.marked);
        if (liveStart) point(row, charts::kSeriesCurveLiveStart, s.marked);
        chart.setRowCount(row + 1);
    }
    charts::fncChartZeroNegligible(chart);
}

} // namespace

void fncSolverShowCurveCharts(bool watchCrossed, bool liveStart) {
    const model::typBeam& beam = model::gBeam[0];
    const model::typFiber& mid = beam.Fiber[0];
    const model::typFiber& loadPoint = beam.Fiber[static_cast<size_t>(beam.LoadPointIndex)];
    solver::SolverRunInfo& run = solver::gSolverRunInfo;

    const CurveStep momentCurvature{mid.Curvature.Total,
                                    {{charts::kSeriesCurveTotal, mid.Moment.Total},
                                     {charts::kSeriesCurveLive, mid.Moment.Live},
                                     {charts::kSeriesCurveDead, mid.Moment.Dead}},
                                    3,
                                    mid.Moment.Total,
                                    &run.MomentTotalMax};
    // Mid-span deflection against the loads at the loading point, as the Solver table
    // reports them; the total load is never charted.
    const CurveStep loadDisplacement{mid.Displacement.Total,
                                     {{charts::kSeriesCurveLive, loadPoint.Load.Live},
                                      {charts::kSeriesCurveDead, loadPoint.Load.Dead},
                                      {0, 0}},
                                     2,
                                     loadPoint.Load.Live,
                                     &run.LoadLiveMax};

    const struct {
        int kind;
        int16_t flag;
        const CurveStep& step;
    } targets[] = {
        {charts::kChartKindMomentCurvature, solver::SolverSettings.ChartMomentCurvature,
         momentCurvature},
        {charts::kChartKindLoadDisplacement, solver::SolverSettings.ChartLoadDisplacement,
         loadDisplacement},
    };
    for (const auto& c : targets) {
        if (!solver::isOn(c.flag)) continue;
        ChartData* chart = openMainChart(c.kind);
        if (!chart) continue;
        // The whole update reaches the view as one change.
        const ChartData::RedrawSuspension once(*chart);
        writeStep(*chart, c.step, watchCrossed, liveStart);
    }
}

} // namespace kova::presentation
