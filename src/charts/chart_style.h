// The series-look record that every chart layout hands to the series formats: a pen or
// marker style, its width or size, and a packed RGB colour. The chart window fills the
// shared table of 23 such records when it loads; layouts take the table as given.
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

} // namespace kova::charts
