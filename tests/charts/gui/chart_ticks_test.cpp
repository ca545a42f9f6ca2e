// Tick labels never run into each other: at every size of a chart the ticks are spaced
// from the room their labels need, at the scale's own step or a multiple of it, and a
// chart large enough shows every tick of its scale.
#include "charts/gui/chart_renderer.h"
#include "charts/gui/chart_view.h"
#include "platform/chartdata.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace kova;
using kova::platform::AxisScale;
using kova::platform::ChartAxis;
using kova::platform::ChartData;

namespace {

// A section figure's scales: width -800 to 800 in 8 divisions (steps of 200), depth
// automatic over 0 to 1250 (steps of 200 from 0, niceScale), and a second pair of
// long labels: -0.00045 to 0.00045 in 6 divisions.
struct Scale {
    AxisScale x, y;
    int xTicksWhenRoomy; // every tick of the fixed scale
};

void fill(ChartData& chart, const Scale& s) {
    chart.setColumnLabelCount(2);
    chart.setColumnCount(2);
    chart.setRowCount(2);
    chart.setValue(1, 1, s.x.minimum);
    chart.setValue(1, 2, 0);
    chart.setValue(2, 1, s.x.maximum);
    chart.setValue(2, 2, 1250);
    chart.setAxisScale(ChartAxis::X, s.x);
    chart.setAxisScale(ChartAxis::Y, s.y);
}

// Neighbouring labels side by side (x) or one above the other (y) do not overlap, and
// every tick lies on the scale's own grid: origin + k * step.
void expectApart(QCPAxis* axis, double origin, double step, const QString& where) {
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    ASSERT_EQ(ticks.size(), labels.size());
    const QFontMetricsF fm(axis->tickLabelFont());
    for (int i = 0; i < ticks.size(); ++i) {
        const double k = (ticks[i] - origin) / step;
        EXPECT_NEAR(k, std::round(k), 1e-6) << where.toStdString() << " tick " << ticks[i];
        if (i == 0) continue;
        const double apart = std::fabs(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]));
        const double needed = axis->orientation() == Qt::Horizontal
                                  ? (fm.horizontalAdvance(labels[i]) + fm.horizontalAdvance(labels[i - 1])) / 2
                                  : fm.height();
        EXPECT_GE(apart, needed) << where.toStdString() << " between " << labels[i - 1].toStdString()
                                 << " and " << labels[i].toStdString();
    }
}

TEST(ChartTicks, LabelsNeverOverlapAtAnySizeAndKeepTheScalesSteps) {
    const Scale scales[] = {
        {{false, -800, 800, 8}, {true, 0, 0, 5}, 9},
        {{false, -0.00045, 0.00045, 6}, {true, 0, 0, 5}, 7},
    };
    const QSize sizes[] = {{90, 70}, {130, 100}, {180, 120}, {240, 160}, {320, 200},
                           {480, 300}, {640, 420}, {1000, 700}};
    for (const Scale& s : scales) {
        ChartData chart;
        fill(chart, s);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new charts::gui::ChartView(&window);
        layout->addWidget(view);
        view->setChart(&chart);
        window.resize(sizes[0]);
        window.show();
        for (const QSize& size : sizes) {
            window.resize(size);
            QApplication::processEvents();
            view->flush();
            const QString where = QStringLiteral("%1 x %2, x from %3")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(s.x.minimum);
            EXPECT_TRUE(charts::gui::ticksSettled(*view)) << where.toStdString();
            const platform::AxisTicks x = chart.axisTicks(ChartAxis::X);
            const platform::AxisTicks y = chart.axisTicks(ChartAxis::Y);
            expectApart(view->xAxis, x.origin, x.step, where);
            expectApart(view->yAxis, y.origin, y.step, where);
            // A fixed scale keeps its minimum labelled at every size.
            ASSERT_FALSE(view->xAxis->tickVector().isEmpty()) << where.toStdString();
            EXPECT_DOUBLE_EQ(view->xAxis->tickVector().front(), s.x.minimum) << where.toStdString();
        }
        // Roomy: the scale's own step, every tick.
        EXPECT_EQ(view->xAxis->tickVector().size(), s.xTicksWhenRoomy);
    }
}

} // namespace
