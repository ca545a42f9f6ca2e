// The one chart renderer: builds a QCustomPlot from a ChartData so that the screen, the
// printer and the clipboard picture all show the same chart. Every look comes from the
// data: series of one look become one curve with gaps between them (so figures of
// thousands of series stay fast), empty cells break a line, lengths in twips become
// pixels at the device's logical resolution, a negative colour takes a colour from a
// fixed palette by series index. There is no built-in legend. Tick labels write numbers
// in the C locale, as every number the program shows. Ticks are spaced from the
// room their labels need; an axis title too long for its axis wraps, shrinks or, last,
// is cut with "…" (charts/axis_title_fit.h), fitted again whenever the axis' length
// changes.
#pragma once

#include "platform/chartdata.h"

#include <QColor>
#include <QSizeF>
#include <memory>

class QCustomPlot;

namespace kova::charts::gui {

// A packed RGB colour (red in bits 0-7) as a QColor; a negative one is the palette's
// colour for the series index (series 1 is index 0, series 3 index 1, ...).
QColor chartColor(int32_t packed, int seriesIndex = 0);

// Pixels for twips at `dpi` dots an inch (1440 twips an inch).
double twipsToPixels(double twips, double dpi);

// What a view keeps between its drawings of one chart, so that the next drawing works
// only through the rows written since: each series' picked points and where its pick
// stopped. A series is picked anew when a row it had taken in changed, or the axes or
// the plot area's size did.
class ChartPicks {
public:
    ChartPicks();
    ~ChartPicks();
    ChartPicks(const ChartPicks&) = delete;
    ChartPicks& operator=(const ChartPicks&) = delete;
    // Forgets every pick: the next drawing picks every series anew.
    void clear();
    // The rows the last drawing went through, over all series (for tests and benchmarks).
    long long rowsTaken() const;

    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Rebuilds every plottable, axis and pen of `plot` from `chart` for a device of `dpi`
// dots an inch. Does not replot. With the plot area's size in pixels, a line without
// markers is drawn through the points it needs at that resolution (every point dropped
// lies within a fraction of a pixel of the line): the curve of a long run (hundreds of
// thousands of points) looks the same through a few hundred. Without it (a printout)
// every point is drawn. With `picks`, the points are picked on from the last drawing
// with them (the same points as picked from the first row), and the chart's change
// record restarts.
void renderChart(const platform::ChartData& chart, QCustomPlot& plot, double dpi,
                 QSizeF plotArea = {}, ChartPicks* picks = nullptr);

// Replots. The ticks of each axis are spaced so that their labels never run into each
// other, and its title set to fit, at the axis length the layout gives; when the layout
// then differs from the one they were chosen for (a plot's first layout, a title on
// another number of lines), the plot is replotted once or twice more.
void replotChart(QCustomPlot& plot);
// Whether every axis' ticks and title were chosen for the axis length as laid out now.
bool ticksSettled(QCustomPlot& plot);

// Sets only the axis ranges and ticks of `plot` from `chart` (after a new plot-area
// size changed a uniform scale).
void applyAxisScales(const platform::ChartData& chart, QCustomPlot& plot);

} // namespace kova::charts::gui
