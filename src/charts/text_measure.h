// Text widths in twips, in the chart window's font (the marker size of the series styles
// follows the width of "●") or in the legend's grid font (its column widths). The GUI
// installs the real fonts' measure; without one, every character counts 120 twips (8
// pixels at 96 dots an inch) in either font.
#pragma once

#include <QString>
#include <functional>

namespace kova::charts {

enum class TextFont { Window, Legend };

using TextMeasure = std::function<double(const QString& text, TextFont font)>;

// Installs a measure (an empty one goes back to the fixed width).
void setTextMeasure(TextMeasure measure);
double textWidthTwips(const QString& text, TextFont font);

} // namespace kova::charts
