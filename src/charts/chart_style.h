// The series-look records that every chart layout hands to the series formats: a pen or
// marker style, its width or size, and a packed RGB colour. The chart window fills the
// shared table of 23 such records when it loads; layouts, figures and previews read it.
#pragma once

#include <array>
#include <cstdint>

namespace kova::charts {

struct typChartStyle {
    int16_t Style = 0; // pen style of a line series, marker style of a marker series
    int16_t Size = 0;  // pen width or marker size, twips
    int32_t Color = 0; // red in bits 0-7, green 8-15, blue 16-23; negative: automatic
};

inline constexpr int kChartStyleCount = 23;
using ChartStyleTable = std::array<typChartStyle, kChartStyleCount>;

// The shared table, numbered 0 to 22.
extern ChartStyleTable gChartStyle;

// Packs a colour as the records hold it.
constexpr int32_t packRgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// The marker size M: the width of "●" in the window's font (twips) times the ratio,
// rounded to the nearest whole number with halves to the even one, kept to 0..32767.
int16_t chartMarkerSize(double bulletWidthTwips, double ratio);

// The 23 records for a marker size M: lines 0-5 of width 30, markers 6-17 of size M,
// lines 18-22 as wide as markers 7-11 and in their colours.
ChartStyleTable chartStyleTable(int16_t markerSize);

// Fills gChartStyle: reads [Chart] "PointWidthRatio" (Double, 0.8) and measures "●" in
// the window's font.
void fncChartStyleFill();

} // namespace kova::charts
