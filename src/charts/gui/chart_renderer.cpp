#include "charts/gui/chart_renderer.h"

#include "charts/axis_title_fit.h"

#include <QHash>
#include <QLocale>
#include <QPainterPath>
#include <QPointF>
#include <QVector>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>
#include <qcustomplot.h>
#include <tuple>

namespace kova::charts::gui {

using platform::AxisLook;
using platform::ChartAxis;
using platform::ChartCells;
using platform::ChartData;
using platform::ChartPen;
using platform::SeriesStyle;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kMaxTicks = 1000; // a fixed scale with an absurd division draws no more

// The ticks origin + k * step that lie inside the range (none when there would be more
// than kMaxTicks of them).
QVector<double> ticksAt(double origin, double step, const QCPRange& range) {
    const double eps = 1e-9;
    const double first = std::ceil((range.lower - origin) / step - eps);
    const double last = std::floor((range.upper - origin) / step + eps);
    QVector<double> ticks;
    if (!(last - first < kMaxTicks)) return ticks;
    for (double k = first; k <= last; ++k) {
        double t = origin + k * step;
        if (std::fabs(t) < eps * step) t = 0; // no "-1.4e-17" for zero
        ticks << t;
    }
    return ticks;
}

// Ticks at origin + k * step inside the range, where step is the scale's division or a
// multiple of it: the smallest multiple whose labels, in the axis' label font, stand
// apart on the axis as long as it is laid out. A scale of n divisions tries the divisors
// of n first, so that both its ends keep their labels, and then its minimum alone; any
// other scale tries 1, 2, 5, 10, 20, ... times its step. Without a step of its own the
// step is QCustomPlot's.
class StepTicker final : public QCPAxisTicker {
public:
    StepTicker(QCPAxis* axis, double origin, double step, int divisions)
        : axis_(axis), origin_(origin), step_(step), divisions_(divisions) {}

    // The axis length in pixels the last ticks were chosen for.
    double lengthUsed() const { return length_; }
    // The axis length as laid out now.
    double lengthNow() const {
        const QRect r = axis_->axisRect()->rect();
        return axis_->orientation() == Qt::Horizontal ? r.width() : r.height();
    }

protected:
    double getTickStep(const QCPRange& range) override {
        return ownStep() ? step_ : QCPAxisTicker::getTickStep(range);
    }
    int getSubTickCount(double) override { return 0; }
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
        if (!(tickStep > 0) || !std::isfinite(tickStep)) return {};
        const double origin = ownStep() ? origin_ : 0;
        length_ = expectedLength();
        QVector<double> ticks;
        for (double m : multiples(tickStep, range)) {
            const double step = tickStep * m;
            if ((range.size() / step) >= kMaxTicks) continue;
            ticks = ticksAt(origin, step, range);
            if (labelsStandApart(ticks, range)) break;
        }
        return ticks;
    }

private:
    bool ownStep() const { return step_ > 0 && std::isfinite(step_); }

    // The axis length this layout pass will give: the plot's size less the margins of
    // the last pass (the whole plot at the first one, settled by replotChart).
    double expectedLength() const {
        const QCPAxisRect* rect = axis_->axisRect();
        const QRect view = axis_->parentPlot()->viewport();
        if (axis_->orientation() == Qt::Horizontal)
            return view.width() - (rect->outerRect().width() - rect->width());
        return view.height() - (rect->outerRect().height() - rect->height());
    }

    std::vector<double> multiples(double tickStep, const QCPRange& range) const {
        std::vector<double> out;
        if (ownStep() && divisions_ > 0) {
            // The divisors d of the count n, smallest first, for as many intervals n / d
            // as the axis can show: an interval narrower than a label's least room (a digit
            // across, a line and a quarter up the axis) never keeps its labels apart, nor
            // do kMaxTicks intervals. The bound is twice that, so that rounding never drops
            // a divisor that fits.
            const QFontMetricsF fm(axis_->tickLabelFont());
            const double room = axis_->orientation() == Qt::Vertical
                                    ? 1.25 * fm.height()
                                    : fm.horizontalAdvance(QLatin1Char('0'));
            double shown = kMaxTicks;
            if (room > 0) shown = std::min(shown, 2 * std::max(0.0, length_) / room + 2);
            const int most = static_cast<int>(std::min<double>(divisions_, shown));
            for (int intervals = most; intervals >= 1; --intervals)
                if (divisions_ % intervals == 0) out.push_back(divisions_ / intervals);
            out.push_back(2.0 * divisions_); // the minimum alone
            return out;
        }
        const double limit = 2 * range.size() / tickStep;
        for (double decade = 1; decade <= std::max(1.0, limit); decade *= 10)
            for (double f : {1.0, 2.0, 5.0})
                out.push_back(f * decade);
        return out;
    }

    // Whether neighbouring labels keep a gap between them: a digit's width across, a
    // quarter of a line up the axis.
    bool labelsStandApart(const QVector<double>& ticks, const QCPRange& range) {
        if (ticks.size() < 2) return true;
        const QFontMetricsF fm(axis_->tickLabelFont());
        const double perUnit = length_ / range.size();
        const QString format = axis_->numberFormat();
        const QChar formatChar = format.isEmpty() ? QLatin1Char('g') : format.at(0);
        const QLocale locale = axis_->parentPlot()->locale();
        if (axis_->orientation() == Qt::Vertical)
            return std::fabs(ticks[1] - ticks[0]) * perUnit >= 1.25 * fm.height();
        const double gap = fm.horizontalAdvance(QLatin1Char('0'));
        double previous = -1;
        for (int i = 0; i < ticks.size(); ++i) {
            const double w = fm.horizontalAdvance(
                getTickLabel(ticks[i], locale, formatChar, axis_->numberPrecision()));
            if (i > 0 && std::fabs(ticks[i] - ticks[i - 1]) * perUnit < (previous + w) / 2 + gap)
                return false;
            previous = w;
        }
        return true;
    }

    QCPAxis* axis_;
    double origin_, step_;
    int divisions_;
    double length_ = 0;
};

QPen chartPen(int style, double widthPx, const QColor& color) {
    QPen pen(color, widthPx, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    switch (style) {
    case 0:
        pen.setStyle(Qt::NoPen);
        break;
    case 2:
        pen.setStyle(Qt::DashLine);
        break;
    case 3:
        pen.setStyle(Qt::DotLine);
        break;
    case 4:
    case 7:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 5:
    case 8:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case 6: // finely dotted: as long a gap as a dot
        pen.setDashPattern({1, 1});
        break;
    default:
        break;
    }
    return pen;
}

QPen furniturePen(const ChartPen& p, double dpi) {
    return chartPen(p.style, std::max(1.0, twipsToPixels(p.width, dpi)), chartColor(p.color));
}

// The scatter style of a marker style 0-15: 9-13 are the filled forms of 4 and 5-8, 14
// is drawn as 9, 15 is no marker.
QCPScatterStyle markerStyle(int style, double sizePx, const QPen& pen, const QColor& color) {
    const QBrush filled(color);
    switch (style) {
    case 0: {
        QPainterPath dash;
        dash.moveTo(-3, 0);
        dash.lineTo(3, 0);
        return QCPScatterStyle(dash, pen, Qt::NoBrush, sizePx);
    }
    case 1:
        return QCPScatterStyle(QCPScatterStyle::ssPlus, pen, Qt::NoBrush, sizePx);
    case 2:
        return QCPScatterStyle(QCPScatterStyle::ssCross, pen, Qt::NoBrush, sizePx);
    case 3:
        return QCPScatterStyle(QCPScatterStyle::ssStar, pen, Qt::NoBrush, sizePx);
    case 4:
        return QCPScatterStyle(QCPScatterStyle::ssCircle, pen, Qt::NoBrush, sizePx);
    case 5:
        return QCPScatterStyle(QCPScatterStyle::ssSquare, pen, Qt::NoBrush, sizePx);
    case 6:
        return QCPScatterStyle(QCPScatterStyle::ssDiamond, pen, Qt::NoBrush, sizePx);
    case 7:
        return QCPScatterStyle(QCPScatterStyle::ssTriangle, pen, Qt::NoBrush, sizePx);
    case 8:
        return QCPScatterStyle(QCPScatterStyle::ssTriangleInverted, pen, Qt::NoBrush, sizePx);
    case 9:
    case 14:
        return QCPScatterStyle(QCPScatterStyle::ssCircle, pen, filled, sizePx);
    case 10:
        return QCPScatterStyle(QCPScatterStyle::ssSquare, pen, filled, sizePx);
    case 11:
        return QCPScatterStyle(QCPScatterStyle::ssDiamond, pen, filled, sizePx);
    case 12:
        return QCPScatterStyle(QCPScatterStyle::ssTriangle, pen, filled, sizePx);
    case 13:
        return QCPScatterStyle(QCPScatterStyle::ssTriangleInverted, pen, filled, sizePx);
    default:
        return QCPScatterStyle(QCPScatterStyle::ssNone);
    }
}

// What makes two series look the same, resolved for one device.
struct Look {
    bool line = false;
    int penStyle = 0;
    double penWidth = 0;
    QRgb penColor = 0;
    int marker = 15;
    double markerSize = 0;
    QRgb markerColor = 0;
    double markerPenWidth = 0;
    auto key() const {
        return std::tie(line, penStyle, penWidth, penColor, marker, markerSize, markerColor,
                        markerPenWidth);
    }
    bool operator<(const Look& o) const { return key() < o.key(); }
};

Look lookOf(const SeriesStyle& s, int index, double dpi) {
    Look l;
    l.line = s.showLine && s.penStyle != 0;
    if (l.line) {
        l.penStyle = s.penStyle;
        l.penWidth = std::max(1.0, twipsToPixels(s.penWidth, dpi));
        l.penColor = chartColor(s.penColor, index).rgb();
    }
    if (s.markerVisible && s.markerStyle >= 0 && s.markerStyle < 15) {
        l.marker = s.markerStyle;
        l.markerSize = twipsToPixels(s.markerSize, dpi);
        l.markerColor = chartColor(s.markerColor, index).rgb();
        l.markerPenWidth = std::max(1.0, twipsToPixels(s.markerPenWidth, dpi));
    }
    return l;
}

} // namespace

// The plot area's pixels in data units, for lines drawn at the screen's resolution.
struct Pixels {
    double x0 = 0, y0 = 0, width = 0, height = 0; // none when 0
    bool on() const { return width > 0 && height > 0; }
    QPointF of(double x, double y) const { return {(x - x0) / width, (y - y0) / height}; }
    bool operator==(const Pixels&) const = default;
};

// A point of a line with where it lies in pixels.
struct LinePoint {
    QPointF data, px;
};

// The points one series needs, picked as its rows come in order: a later row never
// changes what was picked before it, so a series that grows is picked on from where it
// stopped, with the same points as a pick from its first row. An empty or non-finite
// cell is a gap. At a resolution (pixels) a line keeps the points it needs there; without
// one (markers, a printout) every point is kept.
class SeriesPick {
public:
    explicit SeriesPick(const Pixels& pixels) : pixels_(pixels) {}

    const Pixels& pixels() const { return pixels_; }
    // The last row taken in as a point (0: none).
    int lastPointRow() const { return lastPointRow_; }

    // Takes in rows from..to of the series in `chart`.
    void take(const ChartData& chart, int xcol, int from, int to) {
        const ChartCells& xs = chart.cells(xcol);
        const ChartCells& ys = chart.cells(xcol + 1);
        for (int row = from; row <= to; ++row) {
            const auto r = static_cast<size_t>(row - 1);
            const double* x = xs.find(r);
            const double* y = ys.find(r);
            if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
                gapPending_ = true;
                continue;
            }
            if (gapPending_) endRun();
            gapPending_ = false;
            add(*x, *y);
            lastPointRow_ = row;
        }
    }

    // Forgets the rows after the last point taken in (all gaps then, since refilled).
    void dropTrailingGap() { gapPending_ = false; }

    // Appends the points drawn for the rows taken in: those picked, then the end of the
    // run still open, as its end would pick it.
    void appendDrawn(QVector<QCPCurveData>& out) const {
        const auto append = [&](const QPointF& p) {
            out.append(QCPCurveData(out.size(), p.x(), p.y()));
        };
        for (const QPointF& p : picked_)
            append(p);
        SeriesPick open = tailOnly();
        open.endRun();
        for (const QPointF& p : open.picked_)
            if (!std::isnan(p.x())) append(p);
    }

private:
    // A copy of the open run's state without the points picked before it.
    SeriesPick tailOnly() const {
        SeriesPick t(pixels_);
        t.run_ = run_;
        return t;
    }

    // Of consecutive points within one quarter-pixel square only the first and the last
    // go on to the line's simplification.
    void add(double x, double y) {
        run_.open = true;
        if (!pixels_.on()) {
            picked_.emplace_back(x, y);
            return;
        }
        const QPointF px = pixels_.of(x, y);
        const Square sq = squareOf(px);
        if (run_.inSquare && sq == run_.square) {
            run_.last = {{x, y}, px};
            run_.hasLast = true;
            return;
        }
        keepLast();
        simplify({{x, y}, px});
        run_.square = sq;
        run_.inSquare = true;
    }

    void keepLast() {
        if (run_.hasLast) simplify(run_.last);
        run_.hasLast = false;
    }

    // The line through the points is drawn from an anchor straight to the farthest point
    // that keeps every point passed within a quarter pixel of that segment; the point
    // before the first that would not becomes the next anchor. The points passed are
    // tested at once through the cone of directions they allow (each point at distance d
    // from the anchor allows the directions within asin(tolerance / d) of its own) and
    // the distance of the farthest: a segment at least as long keeps every point's foot
    // on it.
    void simplify(const LinePoint& p) {
        if (!run_.hasAnchor) {
            picked_.push_back(p.data);
            run_.anchor = p;
            run_.hasAnchor = true;
            run_.cone = {};
            return;
        }
        if (run_.hasEnd && !run_.cone.allows(p.px - run_.anchor.px)) {
            picked_.push_back(run_.end.data);
            run_.anchor = run_.end;
            run_.cone = {};
        }
        run_.cone.narrow(p.px - run_.anchor.px);
        run_.end = p;
        run_.hasEnd = true;
    }

    // Ends the open run: its last point is drawn; the next point starts a new run.
    void endRun() {
        if (!run_.open) return;
        keepLast();
        if (run_.hasEnd) picked_.push_back(run_.end.data);
        picked_.emplace_back(kNaN, kNaN);
        run_ = {};
    }

    static constexpr double kTolerance = 0.25; // pixels

    struct Cone {
        bool aimed = false; // a direction of reference is set
        QPointF reference;  // unit vector
        double lo = 0, hi = 0, reach = 0; // radians from the reference; pixels

        // Relative angle of v against the reference, in (-pi, pi].
        double angleOf(const QPointF& v) const {
            return std::atan2(reference.x() * v.y() - reference.y() * v.x(),
                              reference.x() * v.x() + reference.y() * v.y());
        }
        bool allows(const QPointF& v) const {
            const double d = std::hypot(v.x(), v.y());
            if (d < reach) return false;
            if (!aimed) return true;
            const double a = angleOf(v);
            return a >= lo && a <= hi;
        }
        void narrow(const QPointF& v) {
            const double d = std::hypot(v.x(), v.y());
            if (!(d > kTolerance)) return; // near the anchor: within reach of any segment
            reach = std::max(reach, d);
            const double half = std::asin(kTolerance / d);
            if (!aimed) {
                aimed = true;
                reference = v / d;
                lo = -half;
                hi = half;
                return;
            }
            const double a = angleOf(v);
            lo = std::max(lo, a - half);
            hi = std::min(hi, a + half);
        }
    };

    using Square = std::pair<int64_t, int64_t>;
    static Square squareOf(const QPointF& px) {
        const auto at = [](double v) {
            constexpr double kFar = 1e15; // beyond any screen: one square
            return static_cast<int64_t>(std::floor(4 * std::clamp(v, -kFar, kFar)));
        };
        return {at(px.x()), at(px.y())};
    }

    Pixels pixels_;
    std::vector<QPointF> picked_; // NaN between runs
    int lastPointRow_ = 0;
    bool gapPending_ = false;
    // The open run.
    struct {
        bool open = false;
        bool hasAnchor = false, hasEnd = false;
        LinePoint anchor, end;
        Cone cone;
        Square square;
        bool inSquare = false;
        LinePoint last;
        bool hasLast = false;
    } run_;
};

struct ChartPicks::State {
    std::map<int, std::unique_ptr<SeriesPick>> series; // by X column
    bool recorded = false;
    uint64_t record = 0;
    long long rowsTaken = 0;
};

ChartPicks::ChartPicks() : state_(std::make_unique<State>()) {}
ChartPicks::~ChartPicks() = default;

void ChartPicks::clear() {
    state_ = std::make_unique<State>();
}

long long ChartPicks::rowsTaken() const {
    return state_->rowsTaken;
}

namespace {

// The rows of a series to take in: up to the last row where both its columns hold a
// value (the rows after it are gaps for it).
int lastSeriesRow(const ChartData& chart, int xcol) {
    return std::min(chart.lastFilledRow(xcol), chart.lastFilledRow(xcol + 1));
}

// The series at `xcol` picked anew on every row.
std::unique_ptr<SeriesPick> pickAll(const ChartData& chart, int xcol, const Pixels& pixels) {
    auto pick = std::make_unique<SeriesPick>(pixels);
    pick->take(chart, xcol, 1, lastSeriesRow(chart, xcol));
    return pick;
}

// The series at `xcol` as `picks` holds it, brought up to date: picked on from its last
// point unless a row up to it changed since the last drawing, or the resolution did.
const SeriesPick& pickOn(ChartPicks::State& picks, const ChartData& chart, int xcol,
                         const Pixels& pixels) {
    std::unique_ptr<SeriesPick>& pick = picks.series[xcol];
    const int changed = picks.recorded ? std::min(chart.lowestChangedRow(xcol, picks.record),
                                                  chart.lowestChangedRow(xcol + 1, picks.record))
                                       : 1;
    const int last = lastSeriesRow(chart, xcol);
    int from = 1;
    if (!pick || !(pick->pixels() == pixels) || changed <= pick->lastPointRow()) {
        pick = std::make_unique<SeriesPick>(pixels);
    } else {
        pick->dropTrailingGap();
        from = pick->lastPointRow() + 1;
    }
    pick->take(chart, xcol, from, last);
    picks.rowsTaken += std::max(0, last - from + 1);
    return *pick;
}

// A font of `points` at `dpi`, sized in pixels so that a printout scales it with the
// rest of the chart instead of taking the printer's resolution. No size gives the least
// font (1 pixel). Text is drawn at most 1440 points (20 inches) tall: taller than any
// screen or page, it would show nothing of itself, and drawing its labels would take
// seconds to minutes.
QFont sizedFont(const QFont& base, float points, double dpi) {
    constexpr double kTallestPoints = 1440;
    QFont f = base;
    double pixels = std::round(std::min<double>(points, kTallestPoints) * dpi / 72.0);
    if (!(pixels >= 1)) pixels = 1;
    f.setPixelSize(static_cast<int>(pixels));
    return f;
}

// The smallest size an axis title shrinks to before it is cut, in points.
constexpr float kMinTitlePoints = 8;

// The axis titles of one plot set along their axes as laid out (see axis_title_fit.h):
// fitted again before every replot for the length the axis will have, from the plot's
// size and the margins of the last layout, as the ticks are.
class TitleFitter final : public QObject {
public:
    static constexpr const char* kName = "kovaAxisTitleFit";

    // The plot's fitter, made on first use.
    static TitleFitter& of(QCustomPlot& plot) {
        if (auto* f = dynamic_cast<TitleFitter*>(
                plot.findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)))
            return *f;
        return *new TitleFitter(plot);
    }

    // The axis' whole title in its font, `minPixels` the smallest size it may take.
    void set(QCPAxis* axis, const QString& title, const QFont& font, int minPixels) {
        Axis& a = slot(axis);
        if (!(a.axis == axis && a.title == title && a.font == font && a.minPixels == minPixels)) {
            a = Axis{};
            a.axis = axis;
            a.title = title;
            a.font = font;
            a.minPixels = minPixels;
        }
        apply(a);
    }

    // Whether the axis' title was fitted for the length it is laid out with now.
    bool settled(QCPAxis* axis) {
        Axis& a = slot(axis);
        if (!a.axis || std::fabs(a.lengthUsed - lengthNow(axis)) < 1) return true;
        return fit(a, lengthNow(axis)) == a.shown;
    }

private:
    struct Axis {
        QCPAxis* axis = nullptr;
        QString title;
        QFont font;
        int minPixels = 0;
        double lengthUsed = -1;
        AxisTitleFit shown;
    };

    explicit TitleFitter(QCustomPlot& plot) : QObject(&plot), plot_(plot) {
        setObjectName(QLatin1String(kName));
        connect(&plot, &QCustomPlot::beforeReplot, this, [this] {
            for (Axis& a : axes_)
                if (a.axis) apply(a);
        });
    }

    Axis& slot(QCPAxis* axis) { return axis->orientation() == Qt::Horizontal ? axes_[0] : axes_[1]; }

    static double lengthNow(const QCPAxis* axis) {
        const QRect r = axis->axisRect()->rect();
        return axis->orientation() == Qt::Horizontal ? r.width() : r.height();
    }

    // The length the next layout gives the axis: the plot's size less the last margins.
    double expectedLength(const QCPAxis* axis) const {
        const QCPAxisRect* rect = axis->axisRect();
        const QRect view = plot_.viewport();
        if (axis->orientation() == Qt::Horizontal)
            return view.width() - (rect->outerRect().width() - rect->width());
        return view.height() - (rect->outerRect().height() - rect->height());
    }

    AxisTitleFit fit(const Axis& a, double length) const {
        QFont f = a.font;
        const int size = std::max(1, a.font.pixelSize());
        return fitAxisTitle(a.title, length, size, a.minPixels, [&f](const QString& text, int px) {
            f.setPixelSize(px);
            return QFontMetricsF(f).horizontalAdvance(text);
        });
    }

    void apply(Axis& a) {
        const double length = expectedLength(a.axis);
        if (a.lengthUsed >= 0 && std::fabs(length - a.lengthUsed) < 0.5 &&
            a.axis->label() == a.shown.lines.join(QLatin1Char('\n')))
            return;
        a.lengthUsed = length;
        a.shown = fit(a, length);
        QFont f = a.font;
        f.setPixelSize(a.shown.size);
        a.axis->setLabelFont(f);
        a.axis->setLabel(a.shown.lines.join(QLatin1Char('\n')));
    }

    QCustomPlot& plot_;
    Axis axes_[2];
};

void styleAxis(QCPAxis* axis, const QString& title, const AxisLook& look, const QFont& base,
               double dpi) {
    const QFont titleFont = sizedFont(base, look.titleFontSize, dpi);
    const QFont labelFont = sizedFont(base, look.labelFontSize, dpi);
    TitleFitter::of(*axis->parentPlot())
        .set(axis, title, titleFont,
             std::max(1, static_cast<int>(std::lround(kMinTitlePoints * dpi / 72.0))));
    axis->setLabelColor(chartColor(look.titleColor));
    axis->setTickLabelFont(labelFont);
    axis->setTickLabelColor(chartColor(look.labelColor));
    axis->setBasePen(furniturePen(look.axisPen, dpi));
    axis->setTickPen(furniturePen(look.axisPen, dpi));
    const int tick = static_cast<int>(std::lround(twipsToPixels(look.tickLength, dpi)));
    axis->setTickLength(0, tick);
    axis->setSubTickLength(0, 0);
    axis->setNumberFormat(QStringLiteral("g"));
    axis->setNumberPrecision(6);
    axis->grid()->setPen(furniturePen(look.gridPen, dpi));
    axis->grid()->setZeroLinePen(Qt::NoPen);
    axis->grid()->setSubGridVisible(false);
}

void applyScale(const ChartData& chart, ChartAxis which, QCPAxis* axis) {
    const platform::AxisRange range = chart.axisRange(which);
    const platform::AxisTicks ticks = chart.axisTicks(which);
    const platform::AxisScale scale = chart.axisScale(which);
    axis->setRangeReversed(range.maximum < range.minimum);
    axis->setRange(std::min(range.minimum, range.maximum), std::max(range.minimum, range.maximum));
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new StepTicker(
        axis, ticks.origin, ticks.step, scale.autoScale ? 0 : scale.majorDivision)));
}

bool ticksSettled(QCPAxis* axis) {
    const auto* ticker = dynamic_cast<const StepTicker*>(axis->ticker().data());
    return (!ticker || std::fabs(ticker->lengthUsed() - ticker->lengthNow()) < 1) &&
           TitleFitter::of(*axis->parentPlot()).settled(axis);
}

} // namespace

QColor chartColor(int32_t packed, int seriesIndex) {
    if (packed < 0) {
        static const QColor palette[] = {
            {0, 0, 255},   {255, 0, 0},   {0, 128, 0},   {255, 0, 255}, {0, 160, 160},
            {160, 96, 0},  {0, 0, 128},   {128, 0, 0},   {96, 96, 96},  {128, 0, 128},
            {0, 96, 0},    {255, 128, 0}, {64, 128, 255}, {192, 0, 96}, {96, 160, 0},
            {0, 0, 0},
        };
        return palette[seriesIndex % static_cast<int>(std::size(palette))];
    }
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

double twipsToPixels(double twips, double dpi) {
    return twips * dpi / 1440.0;
}

void replotChart(QCustomPlot& plot) {
    plot.replot();
    // A title on another number of lines changes the other axis' length: a pass or two
    // more.
    for (int pass = 0; pass < 2 && !ticksSettled(plot); ++pass)
        plot.replot();
}

bool ticksSettled(QCustomPlot& plot) {
    return ticksSettled(plot.xAxis) && ticksSettled(plot.yAxis);
}

void applyAxisScales(const ChartData& chart, QCustomPlot& plot) {
    applyScale(chart, ChartAxis::X, plot.xAxis);
    applyScale(chart, ChartAxis::Y, plot.yAxis);
}

void renderChart(const ChartData& chart, QCustomPlot& plot, double dpi, QSizeF plotArea,
                 ChartPicks* picks) {
    plot.clearPlottables();
    plot.legend->setVisible(false);
    // Tick labels write numbers as the tables, the status bar and the files do: a point,
    // no grouping, whatever the user's locale.
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    if (plot.locale() != numbers) plot.setLocale(numbers);
    const QColor backdrop = chartColor(chart.backdropColor());
    plot.setBackground(backdrop);
    plot.axisRect()->setBackground(backdrop);

    const QFont base = plot.font();
    styleAxis(plot.xAxis, chart.axisTitle(ChartAxis::X), chart.axisLook(ChartAxis::X), base, dpi);
    styleAxis(plot.yAxis, chart.axisTitle(ChartAxis::Y), chart.axisLook(ChartAxis::Y), base, dpi);
    // The plot wall: the frame around the plot area, drawn by the two opposite axes.
    const QPen wall = furniturePen(chart.plotWallPen(), dpi);
    for (QCPAxis* side : {plot.xAxis2, plot.yAxis2}) {
        side->setVisible(true);
        side->setTicks(false);
        side->setTickLabels(false);
        side->setBasePen(wall);
        side->grid()->setVisible(false);
    }
    applyAxisScales(chart, plot);

    // The plot area's pixels, for the lines without markers.
    Pixels pixels;
    const QCPRange xr = plot.xAxis->range(), yr = plot.yAxis->range();
    if (plotArea.width() > 0 && plotArea.height() > 0 && xr.size() > 0 && yr.size() > 0) {
        pixels = {xr.lower, yr.lower, xr.size() / plotArea.width(),
                  yr.size() / plotArea.height()};
        if (!std::isfinite(pixels.width) || !std::isfinite(pixels.height)) pixels = {};
    }

    // One curve per look, its series in order with gaps between them.
    std::map<Look, QVector<QCPCurveData>> groups;
    const int pairs = chart.columnCount() / 2;
    if (picks) {
        picks->state().rowsTaken = 0;
        // Series no longer in the chart are forgotten.
        auto& kept = picks->state().series;
        kept.erase(kept.upper_bound(2 * pairs - 1), kept.end());
    }
    for (int p = 1; p <= pairs; ++p) {
        const int xcol = 2 * p - 1;
        const Look look = lookOf(chart.seriesStyle(xcol), p - 1, dpi);
        if (!look.line && look.marker == 15) continue; // nothing to draw
        const Pixels at = look.marker == 15 ? pixels : Pixels{};
        QVector<QCPCurveData>& points = groups[look];
        if (!points.isEmpty() && !std::isnan(points.last().key))
            points.append(QCPCurveData(points.size(), kNaN, kNaN)); // series are never joined
        if (picks)
            pickOn(picks->state(), chart, xcol, at).appendDrawn(points);
        else
            pickAll(chart, xcol, at)->appendDrawn(points);
    }
    if (picks) {
        picks->state().record = chart.startChangeRecord();
        picks->state().recorded = true;
    }
    for (auto& [look, points] : groups) {
        auto* curve = new QCPCurve(plot.xAxis, plot.yAxis);
        curve->setAntialiased(true);
        if (look.line) {
            curve->setLineStyle(QCPCurve::lsLine);
            curve->setPen(chartPen(look.penStyle, look.penWidth, QColor(look.penColor)));
        } else {
            curve->setLineStyle(QCPCurve::lsNone);
            curve->setPen(Qt::NoPen);
        }
        if (look.marker != 15) {
            const QColor color(look.markerColor);
            const QPen outline(color, look.markerPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
            curve->setScatterStyle(markerStyle(look.marker, look.markerSize, outline, color));
        }
        curve->data()->set(points, true);
    }
}

} // namespace kova::charts::gui
