// The chart helpers: marker glyphs, the standard look from the settings, the series
// formats, the zeroing of negligible values and the scale copy.
#include "charts/chart_helpers.h"
#include "common/temp_settings.h"
#include "platform/internal_error.h"
#include "util/settings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kova::charts;
using namespace kova::platform;

TEST(ChartHelpers, MarkerGlyphs) {
    const struct {
        int16_t style;
        const char16_t* glyph;
    } cases[] = {
        {0, u"―"}, {1, u"＋"}, {2, u"×"}, {3, u"＊"}, {4, u"○"},  {5, u"□"},
        {6, u"◇"}, {7, u"△"}, {8, u"▽"}, {9, u"●"},  {10, u"■"}, {11, u"◆"},
        {12, u"▲"}, {13, u"▼"}, {14, u"●"}, {15, u"\u3000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fncChartMarkerChar(c.style), QString::fromUtf16(c.glyph)) << c.style;
    for (int16_t bad : {16, -1})
        EXPECT_THROW(fncChartMarkerChar(bad), InternalError) << bad;
}

class ChartInit : public kova::testing::TempSettings {};

TEST_F(ChartInit, TheStandardLookFromTheSettings) {
    struct Case {
        const char* axisScale; // [Chart] AxisScale; null: missing
        const char* titleSize;
        const char* labelSize;
        bool automatic;
        float title, label;
    } cases[] = {
        {nullptr, nullptr, nullptr, true, 11, 9},
        {"1", "14", "8.5", true, 14, 8.5f},
        {"0", nullptr, nullptr, false, 11, 9},
        // A size that is no number reads as 0; a size of 0 or below, in a settings file
        // written by hand, is no size at all: the default, so that the axes keep their
        // titles and labels.
        {"2", "big", nullptr, false, 11, 9},
        {"1", "0", "-9", true, 11, 9},
        {"1", "-5", "0", true, 11, 9},
        {"1", "-0.5", "-1e30", true, 11, 9},
        {"1", "0.5", "36", true, 0.5f, 36}, // any size above 0 as stored
    };
    for (const Case& c : cases) {
        put("");
        if (c.axisScale) kova::util::fncUtilIniWrite("Chart", "AxisScale", c.axisScale);
        if (c.titleSize) kova::util::fncUtilIniWrite("Chart", "TitleFontSize", c.titleSize);
        if (c.labelSize) kova::util::fncUtilIniWrite("Chart", "LabelFontSize", c.labelSize);
        ChartData chart;
        chart.setUniformAxis(true);
        chart.setRedraw(false);
        fncChartInit(chart);
        EXPECT_FALSE(chart.redraw()) << "the switch is left as found";
        chart.setRedraw(true);
        EXPECT_FALSE(chart.uniformAxis());
        EXPECT_EQ(chart.backdropColor(), 0xFFFFFF);
        EXPECT_EQ(chart.plotWallPen().width, 30);
        EXPECT_EQ(chart.plotWallPen().color, 96 | 96 << 8 | 96 << 16);
        for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
            const AxisLook look = chart.axisLook(axis);
            EXPECT_EQ(chart.axisScale(axis).autoScale, c.automatic) << c.axisScale;
            EXPECT_FLOAT_EQ(look.titleFontSize, c.title);
            EXPECT_FLOAT_EQ(look.labelFontSize, c.label);
            EXPECT_EQ(look.titleColor, 255 << 16);        // RGB(0, 0, 255)
            EXPECT_EQ(look.labelColor, 128 << 16);        // RGB(0, 0, 128)
            EXPECT_EQ(look.axisPen.width, 30);
            EXPECT_EQ(look.gridPen.width, 15);
            EXPECT_EQ(look.axisPen.color, 0x808080);      // grey
            EXPECT_EQ(look.tickLength, 0);
        }
    }
}

TEST(ChartHelpers, SeriesFormats) {
    ChartData chart;
    chart.setColumnCount(4);
    fncChartSeriesMarker(chart, 1, MarkerFilledTriangleUp, 120, -1); // automatic colour
    fncChartSeriesLine(chart, 1, 3, 30, 0);                          // a dotted black line
    const SeriesStyle& s = chart.seriesStyle(1);
    EXPECT_TRUE(s.showLine);
    EXPECT_EQ(s.penStyle, 3);
    EXPECT_EQ(s.penColor, 0);
    EXPECT_TRUE(s.markerVisible); // the line format keeps the markers
    EXPECT_EQ(s.markerStyle, MarkerFilledTriangleUp);
    EXPECT_EQ(s.markerColor, -1);

    fncChartSeriesLine2(chart, 3, 1, 45, 255);
    fncChartSeriesMarker(chart, 3, MarkerSquare, 80, 255); // markers hide the line
    EXPECT_FALSE(chart.seriesStyle(3).showLine);
    EXPECT_EQ(chart.seriesStyle(3).markerPenWidth, 30);
    EXPECT_THROW(fncChartSeriesLine(chart, 2, 1, 30, 0), ChartRangeError); // no series 2
}

TEST(ChartHelpers, NegligibleValuesBecomeZero) {
    // Fixed X scales; Y holds 1 so that only X is examined. The threshold is 1e-12 of
    // the span and a value must lie strictly below it.
    struct Case {
        const char* name;
        double min, max;
        std::optional<double> value, expected;
    } cases[] = {
        {"span 100: 5e-11 is negligible", 0, 100, 5e-11, 0.0},
        {"span 100: 1e-10 is not", 0, 100, 1e-10, 1e-10},
        {"span 100: -5e-11 likewise", 0, 100, -5e-11, 0.0},
        {"span 0 changes nothing", 5, 5, 5e-11, 5e-11},
        {"an empty cell stays empty", 0, 100, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ChartData chart;
        chart.setColumnCount(2);
        chart.setRowCount(1);
        if (c.value) chart.setValue(1, 1, *c.value);
        chart.setValue(1, 2, 1);
        chart.setAxisScale(ChartAxis::X, {false, c.min, c.max, 5});
        fncChartZeroNegligible(chart);
        EXPECT_EQ(chart.value(1, 1), c.expected) << c.name;
        EXPECT_TRUE(chart.redraw()) << c.name;
    }
}

TEST(ChartHelpers, FixScaleCopiesTheLaidOutScaleOfTheFlaggedAxes) {
    ChartData source;
    source.setColumnCount(2);
    source.setRowCount(2);
    source.setValue(1, 1, 0);
    source.setValue(1, 2, -250);
    source.setValue(2, 1, 100);
    source.setValue(2, 2, 0);
    ChartData target;
    target.setAxisScale(ChartAxis::X, {false, 1, 2, 1});

    fncChartFixScale(source, target, false, true);
    EXPECT_EQ(target.axisScale(ChartAxis::X).minimum, 1); // X off: left as it was
    EXPECT_EQ(target.axisScale(ChartAxis::X).maximum, 2);
    const AxisScale y = target.axisScale(ChartAxis::Y);
    EXPECT_FALSE(y.autoScale);
    EXPECT_EQ(y.minimum, -250); // the source's automatic scale -250..0 in steps of 50
    EXPECT_EQ(y.maximum, 0);
    EXPECT_EQ(y.majorDivision, 5);
    EXPECT_TRUE(source.axisScale(ChartAxis::Y).autoScale); // the source is not changed
}

// The figure's Y axis is uniform: it widens with the plot area a view reports. The target
// keeps reading it, scale and ticks, until a scale of its own is set.
TEST(ChartHelpers, FixScaleKeepsTheTargetOnTheSourcesAxisAsItIsLaidOut) {
    auto source = std::make_unique<ChartData>();
    source->setColumnCount(2);
    source->setRowCount(2);
    source->setValue(1, 1, -500); // a slab 1000 wide, 200 deep: X -500..500, Y -200..0
    source->setValue(1, 2, -200);
    source->setValue(2, 1, 500);
    source->setValue(2, 2, 0);
    source->setUniformAxis(true);
    source->setUniformTicksAnew(true); // as the section figure
    source->setPlotAreaSize(500, 400); // X -600..600 (step 200) is 2.4 a pixel
    ChartData target;
    fncChartFixScale(*source, target, false, true);
    EXPECT_EQ(target.axisSource(ChartAxis::Y), source.get());
    EXPECT_EQ(target.axisSource(ChartAxis::X), nullptr);
    // Y (-200..0, 0.5 a pixel) widened to 400 x 2.4 = 960 about -100: -580..380; ticks
    // at 100s (-500..300, 8 divisions; 50s would have 18).
    AxisScale y = target.axisScale(ChartAxis::Y);
    EXPECT_FALSE(y.autoScale);
    EXPECT_DOUBLE_EQ(y.minimum, -580);
    EXPECT_DOUBLE_EQ(y.maximum, 380);
    EXPECT_EQ(y.majorDivision, 10); // 960 / 100, rounded
    EXPECT_DOUBLE_EQ(target.axisTicks(ChartAxis::Y).origin, 0);
    EXPECT_DOUBLE_EQ(target.axisTicks(ChartAxis::Y).step, 100);

    // The source's plot area twice as tall: Y 1920 about -100, -1060..860; ticks at 500s
    // (-1000..500, 3 divisions; 200s would have 9).
    source->setPlotAreaSize(500, 800);
    y = target.axisScale(ChartAxis::Y);
    EXPECT_DOUBLE_EQ(y.minimum, -1060);
    EXPECT_DOUBLE_EQ(y.maximum, 860);
    EXPECT_DOUBLE_EQ(target.axisTicks(ChartAxis::Y).step, 500);

    // Setting the scale it shows keeps the link; another scale ends it and stays.
    target.setAxisScale(ChartAxis::Y, y);
    EXPECT_EQ(target.axisSource(ChartAxis::Y), source.get());
    target.setAxisScale(ChartAxis::Y, {false, -1000, 0, 4});
    EXPECT_EQ(target.axisSource(ChartAxis::Y), nullptr);
    source->setPlotAreaSize(500, 400);
    EXPECT_DOUBLE_EQ(target.axisScale(ChartAxis::Y).minimum, -1000);
    EXPECT_DOUBLE_EQ(target.axisTicks(ChartAxis::Y).step, 250);

    // Linked again, then the source goes: the scale copied when the link was made stays.
    fncChartFixScale(*source, target, false, true);
    source.reset();
    EXPECT_EQ(target.axisSource(ChartAxis::Y), nullptr);
    y = target.axisScale(ChartAxis::Y);
    EXPECT_FALSE(y.autoScale);
    EXPECT_DOUBLE_EQ(y.minimum, -580);
    EXPECT_DOUBLE_EQ(y.maximum, 380);
}

// A chart given itself freezes its scale as laid out now; a link back to a chart that
// follows this one is refused (it would have no scale to show) and leaves a copy.
TEST(ChartHelpers, FixScaleOntoItselfOrInACircleLeavesAFixedCopy) {
    ChartData a, b;
    for (ChartData* c : {&a, &b}) {
        c->setColumnCount(2);
        c->setRowCount(1);
        c->setValue(1, 1, 0);
    }
    a.setValue(1, 2, -250); // Y -250..0 in steps of 50
    b.setValue(1, 2, 80);   // Y 0..80 in steps of 10
    fncChartFixScale(a, a, false, true);
    EXPECT_EQ(a.axisSource(ChartAxis::Y), nullptr);
    EXPECT_FALSE(a.axisScale(ChartAxis::Y).autoScale);
    EXPECT_DOUBLE_EQ(a.axisScale(ChartAxis::Y).minimum, -250);

    fncChartFixScale(a, b, false, true); // b follows a
    fncChartFixScale(b, a, false, true); // a cannot follow b
    EXPECT_EQ(b.axisSource(ChartAxis::Y), &a);
    EXPECT_EQ(a.axisSource(ChartAxis::Y), nullptr);
    EXPECT_DOUBLE_EQ(a.axisScale(ChartAxis::Y).minimum, -250);
    EXPECT_DOUBLE_EQ(b.axisScale(ChartAxis::Y).maximum, 0);
}
