// A chart on the screen: a QCustomPlot that shows one ChartData. Changes of the data are
// gathered: however many arrive, the view rebuilds and replots at the next frame of the
// shared refresh clock (platform/gui/refresh_clock.h), so at most once per screen refresh
// interval; a view that is hidden or in a minimized window waits until it is shown. It
// keeps the points its lines were drawn through, so a rebuild goes through the rows
// written since the last one (see ChartPicks). The view reports its plot area's size
// back to the data, for the uniform axis. Mouse events are left to the window that owns
// the view.
#pragma once

#include "charts/gui/chart_renderer.h"
#include "platform/chartdata.h"

#include <QImage>
#include <QPointer>
#include <qcustomplot.h>

namespace kova::charts::gui {

class ChartView final : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The chart shown (null: none; the view is then blank).
    void setChart(platform::ChartData* chart);
    platform::ChartData* chart() const { return chart_; }

    // Brings the plot up to date now when a rebuild is pending.
    void flush();
    // The chart as a picture of the view's size (for the clipboard and printing).
    QImage picture();
    // Draws the chart as laid out for the view's size, scaled into `target` (in the
    // painter's units): the printed page and the copied picture show the screen's layout.
    void paintScaled(QCPPainter& painter, const QRectF& target);

    // How many rebuilds have been done, and whether a change waits for one (for the
    // benchmarks and tests).
    int rebuildCount() const { return rebuilds_; }
    bool rebuildPending() const { return pending_; }

    // Makes this chart's Y axis read as `leader`'s whenever this chart's data follows the
    // leader's data on its Y axis (platform::ChartData::followAxis): the leader's range
    // and ticks as the leader lays them out, and a plot area with the same top and bottom
    // as the leader's, so that in two charts of one height side by side a line across
    // both reads one value. Both charts lay out again whenever either changes, on the
    // screen and in a printout. Null ends it.
    void followYAxisOf(ChartView* leader);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRebuild();
    // The clock's frame: rebuilds when shown, else leaves the change pending.
    void frame();
    bool onScreen() const;
    void rebuild();
    // Builds the plot from the chart (see renderChart), its Y axis taken from the leader's
    // when it follows one.
    void render(QSizeF plotArea, ChartPicks* picks);
    // Reports the plot area; with the uniform axis a changed size re-scales once.
    void reportPlotArea();

    // The follower of a pair whose Y axes are linked now, this chart being either; null
    // when this chart is in no such pair.
    ChartView* linkedFollower() const;
    // The follower's Y axis takes the leader's range and ticks.
    void takeLeaderAxis();
    // Lays out the two charts of a linked pair until they agree: the same Y range and
    // ticks, the same top and bottom of the plot area.
    void settleLinked();

    QPointer<platform::ChartData> chart_;
    QPointer<ChartView> leader_;   // the chart whose Y axis this one follows
    QPointer<ChartView> follower_; // the chart that follows this one's Y axis
    QPointer<QCPMarginGroup> margins_; // the pair's top and bottom, while linked
    ChartPicks picks_; // the lines' points as last drawn on the screen
    bool pending_ = false;
    int rebuilds_ = 0;
};

} // namespace kova::charts::gui
