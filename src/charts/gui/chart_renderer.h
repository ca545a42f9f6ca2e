// The one chart renderer: builds a QCustomPlot from a ChartData so that the screen, the
// printer and the clipboard picture all show the same chart. Every look comes from the
// data: series of one look become one curve with gaps between them (so figures of
// thousands of series stay fast), empty cells break a line, lengths in twips become
// pixels at the device's logical resolution, a negative colour takes a colour from a
// fixed palette by series index. There is no built-in legend. Ticks are spaced from the
// room their labels need.
#pragma once

#include "platform/chartdata.h"

#include <QColor>

class QCustomPlot;

namespace kova::charts::gui {

// A packed RGB colour (red in bits 0-7) as a QColor; a negative one is the palette's
// colour for the series index (series 1 is index 0, series 3 index 1, ...).
QColor chartColor(int32_t packed, int seriesIndex = 0);

// Pixels for twips at `dpi` dots an inch (1440 twips an inch).
double twipsToPixels(double twips, double dpi);

// Rebuilds every plottable, axis and pen of `plot` from `chart` for a device of `dpi`
// dots an inch. Does not replot.
void renderChart(const platform::ChartData& chart, QCustomPlot& plot, double dpi);

// Replots. The ticks of each axis are spaced so that their labels never run into each
// other at the axis length the layout gives; when the layout then differs from the one
// they were chosen for (a plot's first layout), the plot is replotted once more.
void replotChart(QCustomPlot& plot);
// Whether every axis' ticks were chosen for the axis length as laid out now.
bool ticksSettled(QCustomPlot& plot);

// Sets only the axis ranges and ticks of `plot` from `chart` (after a new plot-area
// size changed a uniform scale).
void applyAxisScales(const platform::ChartData& chart, QCustomPlot& plot);

} // namespace kova::charts::gui
