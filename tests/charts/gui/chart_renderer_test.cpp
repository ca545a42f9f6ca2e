// The renderer draws a long line through the points it needs at the plot area's
// resolution: far fewer than the rows, every point left out lying within half a pixel of
// the line drawn (sub-pixel wiggles gone, spikes of many pixels kept, a curve turning
// back along itself keeping its turn), gaps still breaking the line, markers all drawn;
// without a resolution (a printout) every point is drawn. A view that keeps its picks
// draws a growing chart through the new rows alone, with the same points.
#include "charts/gui/chart_renderer.h"
#include "platform/chartdata.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <vector>

using namespace kova;
using kova::platform::ChartData;

namespace {

constexpr int kRows = 60000;

// Series 1: a slow wave with a wiggle of a thousandth of a pixel at every row, a band of
// spikes 60 units high (many pixels) and a gap of ten rows. Series 3: a line running
// forward, back over half its length and forward again. Series 5: 50 markers.
void fill(ChartData& c) {
    c.setColumnLabelCount(2);
    c.setColumnCount(6);
    c.setRowCount(kRows);
    c.setSeriesLine(1, 1, 30, 0x0000FF); // red (packed RGB: red in the low byte)
    c.setSeriesLine(3, 1, 30, 0x00FF00);
    c.setSeriesMarker(5, 4, 100, 0xFF0000);
    for (int r = 1; r <= kRows; ++r) {
        if (r >= 30000 && r < 30010) continue; // the gap
        const double wiggle = (r % 2 ? 1 : -1) * 1e-4;
        const double spike = (r >= 20000 && r < 20040) ? (r % 2 ? 30 : -30) : 0;
        c.setValue(r, 1, r);
        c.setValue(r, 2, 100 * std::sin(r / 5000.0) + wiggle + spike);
        const double x = r <= 20000 ? r : r <= 30000 ? 40000 - r : r - 20000;
        c.setValue(r, 3, x);
        c.setValue(r, 4, -150);
    }
    for (int i = 1; i <= 50; ++i) {
        c.setValue(i * 1000, 5, i * 1000);
        c.setValue(i * 1000, 6, 120);
    }
}

struct Drawn {
    std::vector<QPointF> line1, line3, markers; // data points, NaN for a gap
    QCustomPlot* plot = nullptr;
};

// Every curve of the plot with its points in the order drawn (NaN for a gap).
std::vector<std::pair<const QCPCurve*, std::vector<QPointF>>> curves(QCustomPlot& plot) {
    std::vector<std::pair<const QCPCurve*, std::vector<QPointF>>> out;
    for (int i = 0; i < plot.plottableCount(); ++i) {
        const auto* curve = qobject_cast<const QCPCurve*>(plot.plottable(i));
        if (!curve) continue;
        std::vector<QPointF> points;
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            points.emplace_back(it->key, it->value);
        out.emplace_back(curve, std::move(points));
    }
    return out;
}

Drawn drawn(QCustomPlot& plot) {
    Drawn d;
    d.plot = &plot;
    for (const auto& [curve, points] : curves(plot)) {
        if (curve->lineStyle() == QCPCurve::lsNone)
            d.markers = points;
        else if (curve->pen().color() == QColor(255, 0, 0))
            d.line1 = points;
        else
            d.line3 = points;
    }
    return d;
}

QPointF pixel(const QCustomPlot& plot, double x, double y) {
    return {plot.xAxis->coordToPixel(x), plot.yAxis->coordToPixel(y)};
}

double offSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF d = b - a, v = p - a;
    const double l2 = d.x() * d.x() + d.y() * d.y();
    const double t = l2 > 0 ? std::clamp((v.x() * d.x() + v.y() * d.y()) / l2, 0.0, 1.0) : 0.0;
    const QPointF off = v - t * d;
    return std::hypot(off.x(), off.y());
}

// The farthest any row of the series lies from the line drawn: the points drawn are rows
// of the series, in order; a row left out is measured against the segment drawn between
// the rows kept around it. -1 when a drawn point is no row or a gap is bridged.
double farthestOff(const ChartData& c, int xcol, const std::vector<QPointF>& line,
                   const QCustomPlot& plot) {
    double farthest = 0;
    size_t j = 0; // the next drawn point
    while (j < line.size() && std::isnan(line[j].x())) ++j;
    std::vector<QPointF> skipped;
    for (int r = 1; r <= c.rowCount(); ++r) {
        const auto x = c.value(r, xcol), y = c.value(r, xcol + 1);
        if (!x || !y) {
            if (!skipped.empty()) return -1; // rows left out up to a gap: the run's end was lost
            if (j < line.size() && !std::isnan(line[j].x()) && j > 0 && !std::isnan(line[j - 1].x()))
                return -1; // the gap is bridged
            while (j < line.size() && std::isnan(line[j].x())) ++j;
            continue;
        }
        if (j < line.size() && line[j].x() == *x && line[j].y() == *y) {
            const QPointF b = pixel(plot, *x, *y);
            if (!skipped.empty()) {
                const QPointF a = pixel(plot, line[j - 1].x(), line[j - 1].y());
                for (const QPointF& p : skipped)
                    farthest = std::max(farthest, offSegment(p, a, b));
                skipped.clear();
            }
            ++j;
        } else {
            if (j == 0) return -1; // the run's first row was left out
            skipped.push_back(pixel(plot, *x, *y));
        }
    }
    return skipped.empty() && j == line.size() ? farthest : -1;
}

} // namespace

TEST(ChartRenderer, ALongLineIsDrawnThroughThePointsTheScreenNeeds) {
    ChartData chart;
    fill(chart);
    QCustomPlot plot;
    plot.resize(640, 480);
    charts::gui::renderChart(chart, plot, 96); // laid out once, every point
    plot.replot();
    const QSize area = plot.axisRect()->rect().size();
    ASSERT_GT(area.width(), 300);

    // A printout: every row drawn, the gap as one break.
    Drawn all = drawn(plot);
    EXPECT_EQ(all.line1.size(), size_t(kRows - 10 + 1));
    EXPECT_EQ(all.line3.size(), size_t(kRows - 10 + 1));

    charts::gui::renderChart(chart, plot, 96, area);
    plot.replot();
    ASSERT_EQ(plot.axisRect()->rect().size(), area);
    const Drawn d = drawn(plot);
    EXPECT_LT(d.line1.size(), size_t(kRows / 10));
    EXPECT_LT(d.line3.size(), size_t(100));
    size_t markers = 0;
    for (const QPointF& p : d.markers)
        markers += std::isnan(p.x()) ? 0 : 1;
    EXPECT_EQ(markers, size_t(50));

    const double off1 = farthestOff(chart, 1, d.line1, plot);
    const double off3 = farthestOff(chart, 3, d.line3, plot);
    EXPECT_GE(off1, 0);
    EXPECT_LE(off1, 0.6);
    EXPECT_GE(off3, 0);
    EXPECT_LE(off3, 0.6);
    // The spikes are there: the line reaches their tops.
    double top = -1e9;
    for (const QPointF& p : d.line1)
        if (p.x() >= 20000 && p.x() < 20040) top = std::max(top, p.y());
    EXPECT_GT(top, 100 * std::sin(4.0) + 29);
}

namespace {

bool samePoints(const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool gapA = std::isnan(a[i].x()), gapB = std::isnan(b[i].x());
        if (gapA != gapB || (!gapA && a[i] != b[i])) return false;
    }
    return true;
}

// Row r of the growing chart: series 1 a wave with sub-pixel wiggles, series 3 a line
// running forward and back with a gap every 7000 rows, series 5 a marker every 1000 rows.
void writeRow(ChartData& c, int r) {
    c.setValue(r, 1, r);
    c.setValue(r, 2, 100 * std::sin(r / 3000.0) + (r % 2 ? 1e-4 : -1e-4));
    if (r % 7000 >= 10) {
        c.setValue(r, 3, r % 20000 < 10000 ? r % 20000 : 20000 - r % 20000);
        c.setValue(r, 4, -120 + r / 1000.0);
    }
    if (r % 1000 == 0) {
        c.setValue(r, 5, r);
        c.setValue(r, 6, 50);
    }
}

} // namespace

// A chart that grows is drawn with the picks of its last drawing kept: each drawing goes
// through the new rows only, and draws exactly the points a pick from the first row draws
// (compared with a plot drawn from scratch at every step), through appends, a row
// written as the live charts write them (the last row empty until the next step), an old
// row changed, an axis changed, a new plot area size and rows dropped.
TEST(ChartRenderer, PicksOnFromTheLastDrawingTheSamePointsAsFromTheFirstRow) {
    ChartData chart;
    chart.setColumnLabelCount(2);
    chart.setColumnCount(6);
    chart.setSeriesLine(1, 1, 30, 0x0000FF);
    chart.setSeriesLine(3, 1, 30, 0x00FF00);
    chart.setSeriesMarker(5, 4, 100, 0xFF0000);
    chart.setAxisScale(platform::ChartAxis::X, {false, 0, 60000, 6});
    chart.setAxisScale(platform::ChartAxis::Y, {false, -150, 150, 6});

    QCustomPlot kept, fresh;
    kept.resize(640, 480);
    fresh.resize(640, 480);
    charts::gui::ChartPicks picks;
    QSizeF area(500, 380);
    int rows = 0;
    const auto grow = [&](int to) {
        chart.setRowCount(to);
        for (int r = rows + 1; r <= to; ++r)
            writeRow(chart, r);
        rows = to;
    };

    enum Change { Append, LiveRow, OldRow, Axis, Resize, Drop };
    const struct {
        const char* what;
        Change change;
        int rows;              // rows after the change
        long long mostTaken;   // the most rows the drawing may go through (all series)
    } steps[] = {
        {"first rows", Append, 20000, 3 * 20000},
        {"appended", Append, 25000, 3 * 5000},
        {"appended again", Append, 25100, 3 * 100},
        {"live rows", LiveRow, 25110, 3 * 20},
        {"an old row changed", OldRow, 25110, 3 * 25110},
        {"appended after it", Append, 31000, 3 * 6000},
        {"an axis changed", Axis, 31000, 3 * 31000},
        {"appended after it", Append, 33000, 3 * 2000},
        {"a new plot area", Resize, 33000, 3 * 33000},
        {"appended after it", Append, 40000, 3 * 7000},
        {"rows dropped", Drop, 36000, 3 * 36000},
        {"appended after it", Append, 36500, 3 * 1000},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.change) {
        case Append:
        case Drop:
            if (s.rows < rows) {
                chart.setRowCount(s.rows);
                rows = s.rows;
            }
            grow(s.rows);
            break;
        case LiveRow:
            // A step writes the row left empty and adds the next, empty one; a frame may
            // come between two steps.
            for (int r = rows; r < s.rows; ++r) {
                chart.setRowCount(r + 1);
                writeRow(chart, r);
                if (r % 4 == 0) charts::gui::renderChart(chart, kept, 96, area, &picks);
            }
            rows = s.rows;
            chart.setEmpty(rows, 1);
            chart.setEmpty(rows, 2);
            chart.setEmpty(rows, 3);
            chart.setEmpty(rows, 4);
            break;
        case OldRow:
            chart.setValue(1234, 2, 140); // a spike far back
            break;
        case Axis:
            chart.setAxisScale(platform::ChartAxis::Y, {false, -200, 200, 8});
            break;
        case Resize:
            area = QSizeF(700, 300);
            kept.resize(840, 400);
            fresh.resize(840, 400);
            break;
        }
        charts::gui::renderChart(chart, kept, 96, area, &picks);
        EXPECT_LE(picks.rowsTaken(), s.mostTaken);
        charts::gui::renderChart(chart, fresh, 96, area);
        const auto a = curves(kept), b = curves(fresh);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].first->pen().color(), b[i].first->pen().color());
            EXPECT_TRUE(samePoints(a[i].second, b[i].second)) << "curve " << i;
            EXPECT_GT(a[i].second.size(), size_t(4)); // something drawn
        }
        // The picture is the same.
        kept.replot();
        fresh.replot();
        EXPECT_EQ(kept.toPixmap().toImage(), fresh.toPixmap().toImage());
    }
}
