// The shared series styles: the 23 records, and the marker size M from the width of "●"
// and [Chart] "PointWidthRatio".
#include "charts/chart_style.h"
#include "charts/text_measure.h"
#include "common/temp_settings.h"
#include "util/settings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kova::charts;

namespace {

class ChartStyles : public kova::testing::TempSettings {
protected:
    void SetUp() override {
        TempSettings::SetUp();
        // "●" is 150 twips wide in this test's font.
        setTextMeasure([](const QString& t, TextFont) { return t == QStringLiteral("●") ? 150.0 : 0.0; });
    }
    void TearDown() override {
        setTextMeasure({});
        TempSettings::TearDown();
    }
};

} // namespace

TEST_F(ChartStyles, TheRecordsAsTheWindowFillsThem) {
    // M = 150 x 0.8 = 120 with no ratio stored. Colours are the packed values of the
    // style table: blue 16711680, teal 8421376, magenta 16711935, olive 49344, cyan
    // 12632064, red 255, dark teal 6316032, dark olive 24672, navy 8388608.
    const int M = 120;
    const typChartStyle expected[kChartStyleCount] = {
        {1, 30, 16711680}, {1, 30, 16711680}, {1, 30, 8421376}, {1, 30, 16711935},
        {1, 30, 49344},    {1, 30, 12632064}, {15, M, 0},       {9, M, 255},
        {9, M, 6316032},   {9, M, 12632064},  {9, M, 24672},    {9, M, 49344},
        {13, M, 255},      {12, M, 8421376},  {9, M, 8388608},  {9, M, 8388608},
        {9, M, 255},       {9, M, 49344},     {1, M, 255},      {1, M, 6316032},
        {1, M, 12632064},  {1, M, 24672},     {1, M, 49344},
    };
    gChartStyle = {};
    fncChartStyleFill();
    for (int i = 0; i < kChartStyleCount; ++i) {
        EXPECT_EQ(gChartStyle[i].Style, expected[i].Style) << "record " << i;
        EXPECT_EQ(gChartStyle[i].Size, expected[i].Size) << "record " << i;
        EXPECT_EQ(gChartStyle[i].Color, expected[i].Color) << "record " << i;
    }
    // A second fill with the same settings leaves the same table.
    const ChartStyleTable first = gChartStyle;
    fncChartStyleFill();
    for (int i = 0; i < kChartStyleCount; ++i)
        EXPECT_EQ(gChartStyle[i].Size, first[i].Size);
}

TEST_F(ChartStyles, TheMarkerSizeFollowsTheRatioWithHalvesToEven) {
    struct Case {
        const char* stored; // [Chart] PointWidthRatio
        int16_t m;
    } cases[] = {
        {"0.75", 112},  // 112.5: the even neighbour
        {"0.85", 128},  // 127.5: the even neighbour
        {"1", 150},     //
        {"0", 0},       // every marker and the lines 18-22 have size 0
        {"abc", 0},     // not a number reads as 0
        {"-2", 0},      // a negative ratio: no size below 0
        {"1000", 32767}, // 150000 is kept to the largest size
    };
    for (const Case& c : cases) {
        kova::util::fncUtilIniWrite("Chart", "PointWidthRatio", c.stored);
        fncChartStyleFill();
        for (int r : {6, 7, 11, 12, 16, 17, 18, 22})
            EXPECT_EQ(gChartStyle[r].Size, c.m) << c.stored << " record " << r;
        EXPECT_EQ(gChartStyle[0].Size, 30) << c.stored; // lines 0-5 keep width 30
    }
    EXPECT_EQ(chartMarkerSize(150, std::numeric_limits<double>::quiet_NaN()), 0);
}
