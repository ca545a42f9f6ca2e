#include "presentation/distribution_charts.h"

#include "charts/chart_layouts.h"
#include "charts/extend_axis.h"
#include "model/records.h"
#include "presentation/live_windows.h"
#include "presentation/object_lines.h"
#include "solver/settings.h"
#include "util/math.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kova::presentation {

using model::typExternal;
using platform::ChartData;

namespace {

enum class Quantity { Stress, Strain, Force };

struct Distribution {
    int kind;
    int16_t solver::SolverSettingsRecord::*flag;
    Quantity quantity;
    bool loading; // the change since the last commit, else the total
};

const Distribution kDistributions[] = {
    {charts::kChartKindStressTotal, &solver::SolverSettingsRecord::ChartStressTotal,
     Quantity::Stress, false},
    {charts::kChartKindStressLoading, &solver::SolverSettingsRecord::ChartStressLoading,
     Quantity::Stress, true},
    {charts::kChartKindStrainTotal, &solver::SolverSettingsRecord::ChartStrainTotal,
     Quantity::Strain, false},
    {charts::kChartKindStrainLoading, &solver::SolverSettingsRecord::ChartStrainLoading,
     Quantity::Strain, true},
    {charts::kChartKindForceTotal, &solver::SolverSettingsRecord::ChartForceTotal,
     Quantity::Force, false},
    {charts::kChartKindForceLoading, &solver::SolverSettingsRecord::ChartForceLoading,
     Quantity::Force, true},
};

// The value of a Solid, Bar or tendon. The committed strain is held in the Introduction
// Strain.
double objectValue(const ObjectState& r, const Distribution& d) {
    switch (d.quantity) {
    case Quantity::Stress:
        return d.loading ? r.StressTotal - r.StressPreLoading : r.StressTotal;
    case Quantity::Strain:
        return d.loading ? r.StrainTotal - r.IntroductionStrain : r.StrainTotal;
    case Quantity::Force:
        break;
    }
    return d.loading ? r.ForceTotal - r.ForcePreLoading : r.ForceTotal;
}

template <class Record>
void writePoints(ChartData& chart, int series, const std::vector<Record>& records,
                 const std::vector<ObjectState>& states, const Distribution& d) {
    for (size_t i = 0; i < std::min(states.size(), records.size()); ++i) {
        const int row = static_cast<int>(i) + 1;
        chart.setScaledValue(row, series, objectValue(states[i], d));
        chart.setScaledValue(row, series + 1, records[i].Depth);
    }
}

// An External point: empty in the stress and strain charts, and in the force charts
// where the input it shows is exactly 0.
void writeExternalPoint(ChartData& chart, int row, int series, bool shown, double value,
                        double depth) {
    if (!shown) {
        chart.setEmpty(row, series);
        chart.setEmpty(row, series + 1);
        return;
    }
    chart.setScaledValue(row, series, value);
    chart.setScaledValue(row, series + 1, depth);
}

void writeExternals(ChartData& chart, const std::vector<ExternalState>& states,
                    const Distribution& d) {
    const bool force = d.quantity == Quantity::Force;
    const size_t n = std::min(states.size(), model::gExternal.size());
    for (size_t i = 0; i < n; ++i) {
        const typExternal& e = model::gExternal[i];
        const ExternalState& s = states[i];
        const double axial = d.loading ? s.AxialTotal - s.AxialPreLoading : s.AxialTotal;
        const bool shown = force && !util::fncMathIsNegligible(e.AxialForce, 0);
        writeExternalPoint(chart, int(i) + 1, charts::kSeriesExternalAxial, shown, axial, e.Depth);
    }
    for (size_t i = 0; i < n; ++i) {
        const typExternal& e = model::gExternal[i];
        const ExternalState& s = states[i];
        // The moment is charted by its size; its sign shows in the tick.
        const double moment =
            -std::abs(d.loading ? s.MomentTotal - s.MomentPreLoading : s.MomentTotal);
        const bool shown = force && !util::fncMathIsNegligible(e.BendingMoment, 0);
        writeExternalPoint(chart, int(i) + 1, charts::kSeriesExternalMoment, shown, moment,
                           e.Depth);
    }
}

// The force charts' second marker of every External moment, at the end of its tick:
// rows n + 1 to 2n repeat rows 1 to n with a tenth of the section height added to Y.
// The offset is added to the stored (divided) value as it is: with the Y divisor of -1
// that is a depth a tenth of the height smaller, so a positive moment's tick points
// toward the top of the section.
void writeMomentTicks(ChartData& chart) {
    const int32_t n = model::gExternalCount;
    const double height = model::gBeam[0].Bottom - model::gBeam[0].Top;
    const int x = charts::kSeriesExternalMoment;
    for (int32_t i = 0; i < n; ++i) {
        const double m = model::gExternal[static_cast<size_t>(i)].BendingMoment;
        const double sign = (m > 0) - (m < 0);
        const std::optional<double> vx = chart.value(i + 1, x);
        const std::optional<double> vy = chart.value(i + 1, x + 1);
        if (vx)
            chart.setValue(n + i + 1, x, *vx);
        else
            chart.setEmpty(n + i + 1, x);
        if (vy)
            chart.setValue(n + i + 1, x + 1, *vy + 0.1 * sign * height);
        else
            chart.setEmpty(n + i + 1, x + 1);
    }
}

void writeDistribution(ChartData& chart, const ObjectsState& state, const Distribution& d) {
    const bool force = d.quantity == Quantity::Force;
    {
        const ChartData::RedrawSuspension quiet(chart);
        writePoints(chart, charts::kSeriesSolid, model::gSolid, state.solid, d);
        writePoints(chart, charts::kSeriesBar, model::gBar, state.bar, d);
        writePoints(chart, charts::kSeriesPreTendon, model::gPreTendon, state.preTendon, d);
        writePoints(chart, charts::kSeriesPosTendon, model::gPosTendon, state.posTendon, d);
        writeExternals(chart, state.external, d);
        if (force) writeMomentTicks(chart);
    }
    fncSolverChartObjectLines(chart, !force);
    charts::fncChartExtendAxis(chart, true, true, true, true);
}

} // namespace

void writeDistributionCharts(const ObjectsState& state) {
    for (const Distribution& d : kDistributions) {
        if (!solver::isOn(solver::SolverSettings.*(d.flag))) continue;
        ChartData* chart = openMainChart(d.kind);
        if (!chart) continue;
        // The whole update, lines and margins included, reaches the view as one change.
        const ChartData::RedrawSuspension once(*chart);
        writeDistribution(*chart, state, d);
    }
}

void fncSolverShowDistributionCharts() {
    writeDistributionCharts(ObjectsState::current());
}

} // namespace kova::presentation
