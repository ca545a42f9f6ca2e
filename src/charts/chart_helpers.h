// The operations every producer of charts and figures applies to a chart: empty it, give
// it the standard look, format a series as a line or as markers, name the legend glyph
// of a marker style, zero the values negligible against their axis, and copy one chart's
// scale onto another. Each leaves the chart's redraw switch as it found it; the chart is
// the only state. The axis-margin pair is in charts/extend_axis.h.
#pragma once

#include "platform/chartdata.h"

#include <QString>
#include <cstdint>

namespace kova::charts {

// Marker styles of the series formats.
enum MarkerStyle : int16_t {
    MarkerDash = 0,
    MarkerPlus = 1,
    MarkerCross = 2,
    MarkerStar = 3,
    MarkerCircle = 4,
    MarkerSquare = 5,
    MarkerDiamond = 6,
    MarkerTriangleUp = 7,
    MarkerTriangleDown = 8,
    MarkerFilledCircle = 9,
    MarkerFilledSquare = 10,
    MarkerFilledDiamond = 11,
    MarkerFilledTriangleUp = 12,
    MarkerFilledTriangleDown = 13,
    MarkerBall = 14,
    MarkerNone = 15,
};

// The legend glyph of a line series.
inline const QString kLineGlyph = QStringLiteral("―");

// Empties the data grid: no columns, label levels or rows.
void fncChartClear(platform::ChartData& chart);

// The standard look: white backdrop, uniform axis off; on both axes the title in
// [Chart] "TitleFontSize" (11) and RGB(0, 0, 255), the labels in "LabelFontSize" (9) and
// RGB(0, 0, 128) (a stored size of 0 or below, or no number, gives the default), grey
// axis pen of width 30 and grid pen of width 15, no ticks, and an automatic scale exactly
// when [Chart] "AxisScale" (1) reads 1 (otherwise the scale stays where it is laid out
// now); plot wall RGB(96, 96, 96) of width 30.
void fncChartInit(platform::ChartData& chart);

// The series (by its X column) as a line of this pen style, width (twips) and colour
// (negative: automatic); its markers stay as they are.
void fncChartSeriesLine(platform::ChartData& chart, int series, int16_t penStyle,
                        int16_t width, int32_t color);
void fncChartSeriesLine2(platform::ChartData& chart, int series, int16_t penStyle,
                         int16_t width, int32_t color);
// The series as markers only: line hidden, every point's marker of this style and size,
// filled and outlined (width 30) in the colour (negative: automatic).
void fncChartSeriesMarker(platform::ChartData& chart, int series, int16_t markerStyle,
                          int16_t size, int32_t color);

// The legend glyph of a marker style 0-15; another style is the internal error 51.
QString fncChartMarkerChar(int16_t style);

// Every value negligible against its axis' span (as laid out now) becomes 0; empty
// cells stay empty.
void fncChartZeroNegligible(platform::ChartData& chart);
// The same over the first `pairs` column pairs, against the spans given.
void zeroNegligibleValues(platform::ChartData& chart, int pairs, double spanX, double spanY);

// The target's flagged axes take the source's laid-out Maximum, Minimum and division
// with Auto off, and go on showing the source's axis (its scale and ticks) as it is laid
// out at every size, until a scale of their own is set (platform::ChartData::followAxis).
// A chart given itself freezes its scale as laid out now.
void fncChartFixScale(const platform::ChartData& source, platform::ChartData& target, bool x,
                      bool y);

} // namespace kova::charts
