// Tick labels never run into each other: at every size of a chart the ticks are spaced
// from the room their labels need, at the scale's own step or a multiple of it, and a
// chart large enough shows every tick of its scale. They write their numbers as the rest
// of the program does, whatever the user's locale.
#include "charts/gui/chart_renderer.h"
#include "charts/gui/chart_view.h"
#include "platform/chartdata.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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

// The default locale set for a test, the one before it restored afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    QLocale saved_;
};

// The axis' tick labels, one blank between them.
std::string labelsOf(const QCPAxis* axis) {
    return QStringList(axis->tickVectorLabels()).join(' ').toStdString();
}

// A chart of two points, (0, 0) and (xMax, yMax), labelled as every chart is.
void twoPoints(ChartData& chart, double xMax, double yMax) {
    chart.setColumnLabelCount(2);
    chart.setColumnCount(2);
    chart.setRowCount(2);
    chart.setValue(1, 1, 0);
    chart.setValue(1, 2, 0);
    chart.setValue(2, 1, xMax);
    chart.setValue(2, 2, yMax);
}

// Under a locale that writes "0,2" and "25.000", the ticks still read "0.2" and "25000",
// as the tables, the status bar and the files write numbers: on the screen's chart view
// (which the print and the clipboard picture draw too) and on a plot the renderer builds
// afresh, both made while that locale is the default.
TEST(ChartTicks, LabelsWriteThePointAndNoGroupingWhateverTheLocale) {
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().toString(0.2), "0,2");         // the premise: a comma locale
    ASSERT_EQ(QLocale().toString(25000), "25.000");    // that groups thousands
    struct Case {
        AxisScale x, y;
        const char* xLabels; // every tick of the fixed scales, written by hand
        const char* yLabels;
    };
    const Case cases[] = {
        // -1.4 to 1.4 in 7 steps of 0.4; 0 to 2.5 in 5 steps of 0.5.
        {{false, -1.4, 1.4, 7},
         {false, 0, 2.5, 5},
         "-1.4 -1 -0.6 -0.2 0.2 0.6 1 1.4",
         "0 0.5 1 1.5 2 2.5"},
        // 0 to 100000 in 4 steps of 25000; -0.0006 to 0.0006 in 4 steps of 0.0003.
        {{false, 0, 100000, 4},
         {false, -0.0006, 0.0006, 4},
         "0 25000 50000 75000 100000",
         "-0.0006 -0.0003 0 0.0003 0.0006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xLabels);
        ChartData chart;
        chart.setColumnLabelCount(2);
        chart.setColumnCount(2);
        chart.setRowCount(2);
        chart.setValue(1, 1, c.x.minimum);
        chart.setValue(1, 2, c.y.minimum);
        chart.setValue(2, 1, c.x.maximum);
        chart.setValue(2, 2, c.y.maximum);
        chart.setAxisScale(ChartAxis::X, c.x);
        chart.setAxisScale(ChartAxis::Y, c.y);

        QCustomPlot plot; // never shown: laid out at the size it is given, as a printout
        plot.resize(1000, 700);
        plot.setViewport(plot.rect());
        charts::gui::renderChart(chart, plot, 96);
        charts::gui::replotChart(plot);
        EXPECT_EQ(labelsOf(plot.xAxis), c.xLabels);
        EXPECT_EQ(labelsOf(plot.yAxis), c.yLabels);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new charts::gui::ChartView(&window);
        layout->addWidget(view);
        view->setChart(&chart);
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        view->flush();
        EXPECT_EQ(labelsOf(view->xAxis), c.xLabels);
        EXPECT_EQ(labelsOf(view->yAxis), c.yLabels);
    }
}

// The ticks of a fixed X scale for any division count it may be given: every division
// where the axis has room for its labels, else a divisor of the count, else the ends
// alone (29 is prime, and so is 2147483647 = 2^31 - 1: only their ends remain when the
// divisions are too narrow). A count of 0 or below gives the scale no step: QCustomPlot's
// readable step takes over (100 / 5 ticks = 20). The choice never goes through more
// candidates than the axis can show labels.
TEST(ChartTicks, AFixedScaleOfAnyDivisionCountKeepsItsLabels) {
    struct Case {
        double maximum;
        int divisions;
        int width; // of the plot, in pixels
        const char* labels;
    };
    const Case cases[] = {
        {100, 1, 600, "0 100"},
        {100, 20, 1000, "0 5 10 15 20 25 30 35 40 45 50 55 60 65 70 75 80 85 90 95 100"},
        {29, 29, 1000,
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29"},
        {29, 29, 200, "0 29"},
        {1, 2147483647, 600, "0 1"},
        {100, 0, 600, "0 20 40 60 80 100"},
        {100, -3, 600, "0 20 40 60 80 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.divisions) + " divisions, " + std::to_string(c.width) +
                     " pixels");
        ChartData chart;
        twoPoints(chart, c.maximum, 10);
        chart.setAxisScale(ChartAxis::X, {false, 0, c.maximum, c.divisions});
        chart.setAxisScale(ChartAxis::Y, {false, 0, 10, 5});

        QCustomPlot plot; // never shown: laid out at the size it is given, as a printout
        plot.resize(c.width, 400);
        plot.setViewport(plot.rect());
        charts::gui::renderChart(chart, plot, 96);
        charts::gui::replotChart(plot);
        EXPECT_EQ(labelsOf(plot.xAxis), c.labels);
        EXPECT_EQ(labelsOf(plot.yAxis), "0 2 4 6 8 10");
    }
}

// Axis fonts at the sizes a chart is given, in pixels at 96 dpi: 9 pt is 12 pixels, 11 pt
// 14.67, so 15. A size larger than anything can show (1e30 pt, the largest float) draws
// at the tallest size, 1440 pt or 1920 pixels, not at a size wrapped round to nothing. A
// title of such a size comes down to a size that fits its axis, at least the title's
// least size (8 pt, 11 pixels); labels that tall leave the axes no length for a title.
TEST(ChartTicks, AxisFontsOfAnySizeAboveZeroKeepTheirLabels) {
    struct Case {
        float title, label;
        int titlePixels; // 0: any size from 11 that fits the axis; -1: not looked at
        int labelPixels;
    };
    const Case cases[] = {
        {11, 9, 15, 12},  {1e30f, 9, 0, 12},     {std::numeric_limits<float>::max(), 9, 0, 12},
        {2000, 9, 0, 12}, {11, 1e30f, -1, 1920}, {11, 1440, -1, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + " / " + std::to_string(c.label));
        ChartData chart;
        twoPoints(chart, 100, 10);
        chart.setAxisTitle(ChartAxis::X, QStringLiteral("Depth"));
        for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
            platform::AxisLook look = chart.axisLook(axis);
            look.titleFontSize = c.title;
            look.labelFontSize = c.label;
            chart.setAxisLook(axis, look);
        }
        QCustomPlot plot;
        plot.resize(600, 400);
        plot.setViewport(plot.rect());
        charts::gui::renderChart(chart, plot, 96);
        charts::gui::replotChart(plot);
        EXPECT_EQ(plot.xAxis->tickLabelFont().pixelSize(), c.labelPixels);
        EXPECT_EQ(plot.yAxis->tickLabelFont().pixelSize(), c.labelPixels);
        if (c.titlePixels < 0) continue;
        const int title = plot.xAxis->labelFont().pixelSize();
        if (c.titlePixels > 0) {
            EXPECT_EQ(title, c.titlePixels);
        } else {
            EXPECT_GE(title, 11);
            EXPECT_LE(QFontMetricsF(plot.xAxis->labelFont()).horizontalAdvance("Depth"), 600);
        }
        EXPECT_EQ(plot.xAxis->label().toStdString(), "Depth");
    }
}
} // namespace
