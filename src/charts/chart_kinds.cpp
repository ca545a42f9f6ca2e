#include "charts/chart_kinds.h"

#include "charts/chart_helpers.h"
#include "charts/chart_style.h"
#include "charts/chart_window.h"
#include "charts/convergence_chart.h"
#include "platform/internal_error.h"
#include "util/settings.h"

#include <string>

namespace kova::charts {

namespace {

constexpr ChartKindInfo kKinds[kChartKindCount] = {
    {"Figure - Beam", true, false, "LegendBeam", ""},
    {"Figure - Section", true, true, "LegendSection", " / Compression Initial Force"},
    {"Chart - Moment-Curvature", false, false, "LegendMomentCurvature", ""},
    {"Chart - Load-Displacement", false, false, "LegendLoadDisplacement", ""},
    {"Chart - Total Stress", false, false, "LegendStressTotal", ""},
    {"Chart - Loading Stress", false, false, "LegendStressLoading", ""},
    {"Chart - Total Strain", false, false, "LegendStrainTotal", ""},
    {"Chart - Loading Strain", false, false, "LegendStrainLoading", ""},
    {"Chart - Total Force", false, false, "LegendForceTotal", ""},
    {"Chart - Loading Force", false, false, "LegendForceLoading", ""},
    {"Chart - Moment", false, false, "LegendMoment", ""},
    {"Chart - Curvature", false, false, "LegendCurvature", ""},
    {"Chart - Load", false, false, "LegendLoad", ""},
    {"Chart - Displacement", false, false, "LegendDisplacement", ""},
    {"Chart - Convergence Func", false, true, "LegendConvergenceFunc",
     " / N(+) - N(-) / M(+) - M(-)"},
    {"Chart - Stress-Strain", false, false, "LegendStressStrain", ""},
    {"Chart - ", false, false, "LegendArbitrary", ""},
};

// What every body does: caption, the main chart's tool tip, companion and splitter.
void frameOfBody(ChartWindow& w, const ChartKindInfo& info) {
    w.caption = QString::fromUtf8(info.caption);
    w.chart1ToolTip = info.figure ? kFigureToolTip : kChartToolTip;
    w.companionShown = info.companion;
    w.splitterShown = info.companion;
}

// The legend row of a series: its glyph (a line or its marker) and its name read back
// from its X column, in its record's colour.
void legendSeriesRow(ChartWindow& w, int series, int record, bool line) {
    const typChartStyle& s = gChartStyle[static_cast<size_t>(record)];
    w.legendAddRow(line ? kLineGlyph : fncChartMarkerChar(s.Style), w.MSChart1.seriesName(series),
                   s.Color);
}

void convergenceBody(ChartWindow& w) {
    layoutConvergenceMain(w.MSChart1, gChartStyle);
    legendSeriesRow(w, kSeriesConvergenceFunc, 0, true);
    legendSeriesRow(w, kSeriesNeutralAxisDepth, 16, false);
    legendSeriesRow(w, kSeriesMinimumMoment, 17, false);
}

} // namespace

const ChartKindInfo& chartKindInfo(int kind) {
    if (kind < 0 || kind >= kChartKindCount)
        platform::raiseInternalError("chartKindInfo: kind " + std::to_string(kind));
    return kKinds[kind];
}

void fncChartKindBody(ChartWindow& w) {
    const ChartKindInfo& info = chartKindInfo(w.kind());
    frameOfBody(w, info);
    if (w.kind() == kChartKindConvergenceFunc) convergenceBody(w);
    w.legendFinish(QString::fromLatin1(info.legendKey));
}

void fncChartCompanionStep(ChartWindow& w) {
    const ChartKindInfo& info = chartKindInfo(w.kind());
    fncChartClear(w.MSChart2);
    fncChartInit(w.MSChart2);
    w.layout.chart2.left = w.layout.splitter.left + w.layout.splitter.width;
    w.layout.chart2.top = 0;
    if (!info.companion) return;

    w.caption += QString::fromLatin1(info.captionSuffix);
    w.chart2ToolTip = kChartToolTip;
    const double ratio = util::fncUtilIniGetDouble(
        kChartClass, chartSettingKey(w.kind(), "MSChart1WidthRatio"), defaultWidthRatio(w.kind()));
    const auto single = static_cast<float>(ratio);
    w.fields.MSChart1WidthRatio =
        single > 0 && single <= 1 ? single : defaultWidthRatio(w.kind());
    if (w.kind() == kChartKindConvergenceFunc) layoutConvergenceCompanion(w.MSChart2, gChartStyle);
}

} // namespace kova::charts
