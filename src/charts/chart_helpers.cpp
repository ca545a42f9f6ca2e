#include "charts/chart_helpers.h"

#include "charts/chart_style.h"
#include "platform/internal_error.h"
#include "util/settings.h"

#include <string>

namespace kova::charts {

using platform::AxisLook;
using platform::AxisScale;
using platform::ChartAxis;
using platform::ChartData;
using platform::ChartPen;

namespace {

constexpr int32_t kGrey = packRgb(128, 128, 128);

// A font size from the settings; one of 0 or below (a text that is no number reads as 0)
// is no size, and the default stands for it, so that the axes keep their titles and labels.
float fontSizeSetting(const QString& key, float defaultPoints) {
    const float points = util::fncUtilIniGetSingle(QStringLiteral("Chart"), key, defaultPoints);
    return points > 0 ? points : defaultPoints;
}

} // namespace

void zeroNegligibleValues(ChartData& chart, int pairs, double spanX, double spanY) {
    // A live chart is checked after every step: the chart visits only what changed.
    chart.zeroNegligible(pairs, spanX, spanY);
}

void fncChartClear(ChartData& chart) {
    const ChartData::RedrawSuspension quiet(chart);
    chart.clear();
}

void fncChartInit(ChartData& chart) {
    const ChartData::RedrawSuspension quiet(chart);
    const QString section = QStringLiteral("Chart");
    chart.setBackdropColor(packRgb(255, 255, 255));
    chart.setUniformAxis(false);
    for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
        AxisLook look;
        look.titleFontSize = fontSizeSetting(QStringLiteral("TitleFontSize"), 11);
        look.titleColor = packRgb(0, 0, 255);
        look.labelFontSize = fontSizeSetting(QStringLiteral("LabelFontSize"), 9);
        look.labelColor = packRgb(0, 0, 128);
        look.axisPen = ChartPen{1, 30, kGrey};
        look.gridPen = ChartPen{1, 15, kGrey};
        look.tickLength = 0;
        chart.setAxisLook(axis, look);
        AxisScale scale = chart.axisScale(axis);
        scale.autoScale =
            util::fncUtilIniGetInteger(section, QStringLiteral("AxisScale"), 1) == 1;
        chart.setAxisScale(axis, scale);
    }
    chart.setPlotWallPen(ChartPen{1, 30, packRgb(96, 96, 96)});
}

void fncChartSeriesLine(ChartData& chart, int series, int16_t penStyle, int16_t width,
                        int32_t color) {
    const ChartData::RedrawSuspension quiet(chart);
    chart.setSeriesLine(series, penStyle, width, color);
}

void fncChartSeriesLine2(ChartData& chart, int series, int16_t penStyle, int16_t width,
                         int32_t color) {
    fncChartSeriesLine(chart, series, penStyle, width, color);
}

void fncChartSeriesMarker(ChartData& chart, int series, int16_t markerStyle, int16_t size,
                          int32_t color) {
    const ChartData::RedrawSuspension quiet(chart);
    chart.setSeriesMarker(series, markerStyle, size, color);
}

QString fncChartMarkerChar(int16_t style) {
    static const char16_t glyphs[] = {u'―', u'＋', u'×', u'＊', u'○', u'□', u'◇', u'△',
                                      u'▽', u'●', u'■', u'◆', u'▲', u'▼', u'●', u'\u3000'};
    if (style < 0 || style > 15)
        platform::raiseInternalError("fncChartMarkerChar: style " + std::to_string(style));
    return QString(QChar(glyphs[style]));
}

void fncChartZeroNegligible(ChartData& chart) {
    const ChartData::RedrawSuspension quiet(chart);
    const double spanX = chart.axisRange(ChartAxis::X).span();
    const double spanY = chart.axisRange(ChartAxis::Y).span();
    zeroNegligibleValues(chart, chart.columnCount() / 2, spanX, spanY);
}

void fncChartFixScale(const ChartData& source, ChartData& target, bool x, bool y) {
    for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
        if (!(axis == ChartAxis::X ? x : y)) continue;
        AxisScale s = source.axisScale(axis);
        s.autoScale = false;
        target.setAxisScale(axis, s);
        // The target keeps reading the source's axis as the source's plot area changes
        // size (a uniform axis widens with it); the scale just set is what it falls back
        // to without the source.
        target.followAxis(axis, &source);
    }
}

} // namespace kova::charts
