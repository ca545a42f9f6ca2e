#include "charts/gui/chart_view.h"

#include "charts/gui/chart_renderer.h"
#include "platform/gui/refresh_clock.h"

#include <QResizeEvent>
#include <cstdlib>

namespace kova::charts::gui {

ChartView::ChartView(QWidget* parent) : QCustomPlot(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setNoAntialiasingOnDrag(true);
    setPlottingHint(QCP::phCacheLabels, true);
    // A replot asks for a paint rather than painting at once. A chart is laid out and
    // replotted while its window's frame is being moved or resized (a drag on the frame,
    // a tile); painting then, before Qt has taken in the frame's new place, marks the
    // part of the MDI area the window left as painted without painting it, and an old
    // picture of the window stays there.
    setPlottingHint(QCP::phImmediateRefresh, false);
    // Nothing is drawn on the overlay layer: it shares the buffer of the layers below
    // instead of keeping a picture of the chart's size of its own.
    if (QCPLayer* overlay = layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
}

void ChartView::setChart(platform::ChartData* chart) {
    if (chart_) disconnect(chart_, nullptr, this, nullptr);
    chart_ = chart;
    picks_.clear();
    if (chart_) connect(chart_, &platform::ChartData::changed, this, &ChartView::scheduleRebuild);
    scheduleRebuild();
}

void ChartView::scheduleRebuild() {
    pending_ = true;
    platform::RefreshClock::instance().request(this, [this] { frame(); });
}

bool ChartView::onScreen() const {
    return isVisible() && !window()->isMinimized();
}

void ChartView::frame() {
    if (onScreen()) rebuild();
}

void ChartView::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    // What changed while hidden or minimized shows now.
    if (pending_) rebuild();
}

void ChartView::flush() {
    if (pending_) rebuild();
}

void ChartView::rebuild() {
    if (!pending_) return; // flushed meanwhile
    pending_ = false;
    ++rebuilds_;
    if (!chart_) {
        clearPlottables();
    } else {
        // Lines are drawn at the plot area's resolution, as it was laid out last.
        renderChart(*chart_, *this, logicalDpiX(), axisRect()->rect().size(), &picks_);
    }
    if (width() <= 0 || height() <= 0) return; // a hidden companion has nothing to paint
    const QSize area = axisRect()->rect().size();
    replotChart(*this);
    // The first layout, or labels of another width, changed the plot area: the lines
    // again at its resolution.
    const QSize laidOut = axisRect()->rect().size();
    if (chart_ && (std::abs(laidOut.width() - area.width()) > 1 ||
                   std::abs(laidOut.height() - area.height()) > 1)) {
        renderChart(*chart_, *this, logicalDpiX(), laidOut, &picks_);
        replotChart(*this);
    }
    reportPlotArea();
}

void ChartView::reportPlotArea() {
    if (!chart_) return;
    const QRect area = axisRect()->rect();
    if (area.width() <= 0 || area.height() <= 0) return;
    const platform::AxisRange x = chart_->axisRange(platform::ChartAxis::X);
    const platform::AxisRange y = chart_->axisRange(platform::ChartAxis::Y);
    chart_->setPlotAreaSize(area.width(), area.height());
    if (!chart_->uniformAxis()) return;
    const platform::AxisRange x2 = chart_->axisRange(platform::ChartAxis::X);
    const platform::AxisRange y2 = chart_->axisRange(platform::ChartAxis::Y);
    if (x2.minimum == x.minimum && x2.maximum == x.maximum && y2.minimum == y.minimum &&
        y2.maximum == y.maximum)
        return;
    applyAxisScales(*chart_, *this);
    replotChart(*this);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QCustomPlot::resizeEvent(event);
    // The tick spacing follows the new length of the axes.
    if (!ticksSettled(*this)) replot();
    reportPlotArea();
    if (chart_) scheduleRebuild(); // the lines at the new plot area's resolution
}

QImage ChartView::picture() {
    flush();
    return toPixmap(width(), height()).toImage();
}

void ChartView::paintScaled(QCPPainter& painter, const QRectF& target) {
    flush();
    if (width() <= 0 || height() <= 0) return;
    // Every point of the lines: the target may be finer than the screen.
    if (chart_) renderChart(*chart_, *this, logicalDpiX());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());
    toPainter(&painter, width(), height());
    painter.restore();
    if (chart_) {
        pending_ = true;
        rebuild();
    }
}

} // namespace kova::charts::gui
