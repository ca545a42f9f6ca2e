#include "charts/gui/chart_view.h"

#include "charts/gui/chart_renderer.h"
#include "platform/gui/refresh_clock.h"

#include <QResizeEvent>
#include <cstdlib>

namespace kova::charts::gui {

namespace {

// The ticks another axis has laid out, inside this axis' range: the follower of a linked
// pair shows exactly the leader's, whatever its own font or size would choose.
class CopiedTicker final : public QCPAxisTicker {
public:
    explicit CopiedTicker(QCPAxis* from) : from_(from) {}

protected:
    double getTickStep(const QCPRange&) override { return 1; }
    int getSubTickCount(double) override { return 0; }
    QVector<double> createTickVector(double, const QCPRange&) override {
        return from_ ? from_->tickVector() : QVector<double>();
    }

private:
    QPointer<QCPAxis> from_;
};

// Whether the follower's Y axis reads as the leader's, as both are laid out now.
bool readAlike(const QCustomPlot& leader, const QCustomPlot& follower) {
    const QCPAxis* a = leader.yAxis;
    const QCPAxis* b = follower.yAxis;
    const QRect ra = leader.axisRect()->rect();
    const QRect rb = follower.axisRect()->rect();
    return a->range().lower == b->range().lower && a->range().upper == b->range().upper &&
           a->rangeReversed() == b->rangeReversed() && a->tickVector() == b->tickVector() &&
           ra.top() == rb.top() && ra.bottom() == rb.bottom();
}

} // namespace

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
        render(axisRect()->rect().size(), &picks_);
    }
    if (width() <= 0 || height() <= 0) return; // a hidden companion has nothing to paint
    const QSize area = axisRect()->rect().size();
    replotChart(*this);
    // The first layout, or labels of another width, changed the plot area: the lines
    // again at its resolution.
    const QSize laidOut = axisRect()->rect().size();
    if (chart_ && (std::abs(laidOut.width() - area.width()) > 1 ||
                   std::abs(laidOut.height() - area.height()) > 1)) {
        render(laidOut, &picks_);
        replotChart(*this);
    }
    reportPlotArea();
    settleLinked();
}

void ChartView::render(QSizeF plotArea, ChartPicks* picks) {
    renderChart(*chart_, *this, logicalDpiX(), plotArea, picks);
    if (leader_ && linkedFollower() == this) takeLeaderAxis();
}

void ChartView::followYAxisOf(ChartView* leader) {
    if (leader_) leader_->follower_ = nullptr;
    leader_ = leader == this ? nullptr : leader;
    if (leader_) leader_->follower_ = this;
    if (chart_) scheduleRebuild();
}

ChartView* ChartView::linkedFollower() const {
    ChartView* follower = follower_ ? follower_.data() : const_cast<ChartView*>(this);
    const ChartView* leader = follower->leader_;
    if (!leader || !leader->chart_ || !follower->chart_) return nullptr;
    if (follower->chart_->axisSource(platform::ChartAxis::Y) != leader->chart_) return nullptr;
    return follower;
}

void ChartView::takeLeaderAxis() {
    const QCPAxis* from = leader_->yAxis;
    yAxis->setRangeReversed(from->rangeReversed());
    yAxis->setRange(from->range());
    if (!dynamic_cast<const CopiedTicker*>(yAxis->ticker().data()))
        yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new CopiedTicker(leader_->yAxis)));
}

void ChartView::settleLinked() {
    ChartView* follower = linkedFollower();
    // The pair's plot areas share their top and bottom (the larger margin of the two)
    // exactly while linked; the follower holds the group.
    ChartView* side = follower_ ? follower_.data() : this;
    if (!follower) {
        delete side->margins_; // gives both plots their own margins back
        return;
    }
    ChartView* leader = follower->leader_;
    if (!follower->margins_) {
        follower->margins_ = new QCPMarginGroup(follower);
        for (ChartView* v : {leader, follower})
            v->axisRect()->setMarginGroup(QCP::msTop | QCP::msBottom, follower->margins_);
    }
    if (leader->width() <= 0 || leader->height() <= 0 || follower->width() <= 0 ||
        follower->height() <= 0)
        return;
    // A few passes at most: the follower takes the leader's axis; when its margins then
    // differ from the leader's, the leader lays out again with them (a uniform axis
    // re-scales with its new plot area), and the follower once more.
    for (int pass = 0; pass < 4 && !readAlike(*leader, *follower); ++pass) {
        const QCPRange before = follower->yAxis->range();
        follower->takeLeaderAxis();
        replotChart(*follower);
        // Its lines at the resolution of the range they now show.
        if (follower->yAxis->range() != before) follower->scheduleRebuild();
        if (readAlike(*leader, *follower)) break;
        replotChart(*leader);
        leader->reportPlotArea();
    }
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
    if (leader_ && linkedFollower() == this) takeLeaderAxis();
    replotChart(*this);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QCustomPlot::resizeEvent(event);
    // The tick spacing follows the new length of the axes.
    if (!ticksSettled(*this)) replot();
    reportPlotArea();
    settleLinked();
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
    if (chart_) render({}, nullptr);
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
