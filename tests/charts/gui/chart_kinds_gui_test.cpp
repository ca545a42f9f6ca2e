// Every chart and figure window offscreen as its producer opens it: its caption in the
// title bar, its legend at the home place (400 twips from the right, 1000 from the
// bottom) and as high as its rows, hidden when its key reads 0; the margin pair a
// producer appends to a distribution chart.
#include "chart_fixture.h"
#include "charts/chart_layouts.h"
#include "charts/extend_axis.h"
#include "platform/window_index.h"

using namespace kova;
using namespace kova::charts;
using kova::charts::gui::FrmChart;

namespace {

class ChartKindsGui : public kova::testing::ChartWindowTest {
protected:
    // As a producer does: gIdx first, then the slot through the opener.
    FrmChart* openAsProducer(int kind) {
        platform::gIdx = static_cast<int16_t>(kind);
        return open(kind, 700, 500);
    }
};

} // namespace

TEST_F(ChartKindsGui, EveryKindShowsItsCaptionAndItsLegendAtHome) {
    const char* captions[] = {"Figure - Beam",
                              "Figure - Section / Compression Initial Force",
                              "Chart - Moment-Curvature",
                              "Chart - Load-Displacement",
                              "Chart - Total Stress",
                              "Chart - Loading Stress",
                              "Chart - Total Strain",
                              "Chart - Loading Strain",
                              "Chart - Total Force",
                              "Chart - Loading Force",
                              "Chart - Moment",
                              "Chart - Curvature",
                              "Chart - Load",
                              "Chart - Displacement",
                              "Chart - Convergence Func / N(+) - N(-) / M(+) - M(-)",
                              "Chart - Stress-Strain",
                              "Chart - "};
    const int legendRows[] = {9, 6, 7, 6, 4, 4, 4, 4, 6, 6, 6, 6, 5, 6, 3, 1, 2};
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        SCOPED_TRACE(kind);
        FrmChart* f = openAsProducer(kind);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), captions[kind]);
        EXPECT_EQ(f->model()->tag(), QString::number(kind));
        QWidget* legend = f->legendView();
        ASSERT_TRUE(legend->isVisible());
        EXPECT_EQ(f->model()->VSFlexGrid1.rows(), legendRows[kind]);
        // Home: right edge 400 twips and bottom edge 1000 twips inside the form.
        const double px = f->logicalDpiX() / 1440.0;
        EXPECT_NEAR(legend->geometry().right() + 1, f->width() - 400 * px, 1.5);
        EXPECT_NEAR(legend->geometry().bottom() + 1, f->height() - 1000 * px, 1.5);
        // As high as its rows, and every row inside it.
        const int rowPixels = f->toPixels(static_cast<float>(f->model()->VSFlexGrid1.rowHeight(0)));
        EXPECT_NEAR(legend->height(), legendRows[kind] * rowPixels, legendRows[kind]);
        EXPECT_EQ(f->companionChart()->isVisible(), kind == 1 || kind == 14);
        EXPECT_EQ(f->splitter()->isVisible(), kind == 1 || kind == 14);
        frameOf(f)->close();
        QApplication::processEvents();
    }
}

TEST_F(ChartKindsGui, AKeyOfZeroHidesTheLegend) {
    const struct {
        int kind;
        const char* key;
    } cases[] = {{0, "LegendBeam"}, {3, "LegendLoadDisplacement"}, {8, "LegendForceTotal"},
                 {12, "LegendLoad"}, {14, "LegendConvergenceFunc"}, {16, "LegendArbitrary"}};
    for (const auto& c : cases) {
        util::fncUtilIniWrite("Option", c.key, "0");
        FrmChart* f = openAsProducer(c.kind);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->legendView()->isVisible()) << c.kind;
        EXPECT_GT(f->model()->VSFlexGrid1.rows(), 0) << c.kind;
        frameOf(f)->close();
        QApplication::processEvents();
    }
}

TEST_F(ChartKindsGui, TheFirstMarginCallAddsAPairToTheDistributionChart) {
    FrmChart* f = openAsProducer(kChartKindStressTotal);
    ASSERT_NE(f, nullptr);
    platform::ChartData& c = f->model()->MSChart1;
    {
        const platform::ChartData::RedrawSuspension quiet(c);
        c.setScaledValue(1, kSeriesSolid, 12);  // a Solid at 12 N/mm2
        c.setScaledValue(1, kSeriesSolid + 1, 100);
        c.setScaledValue(1, kSeriesBar, 250);   // a bar at 250 N/mm2 tension
        c.setScaledValue(1, kSeriesBar + 1, 450);
    }
    fncChartExtendAxis(c, true, true, true, true);
    QApplication::processEvents();
    ASSERT_EQ(c.columnCount(), 24);
    EXPECT_EQ(c.columnLabel(23, 1), "ExtendAxis");
    EXPECT_EQ(c.columnLabel(24, 1), "ExtendAxis");
    EXPECT_EQ(c.rowCount(), 2) << "one object of each: raised to 2";
    // The automatic axes reach the data: bar at -2.5, Solid at 12; depths -450 to -100.
    EXPECT_LE(c.axisRange(platform::ChartAxis::X).minimum, -2.5);
    EXPECT_GE(c.axisRange(platform::ChartAxis::X).maximum, 12);
    EXPECT_LE(c.axisRange(platform::ChartAxis::Y).minimum, -450);
    EXPECT_GE(c.axisRange(platform::ChartAxis::Y).maximum, -100);
}
