// Text widths in the chart window's font, in twips: the marker size of the series styles
// and the legend's column widths follow them. The GUI installs the real font's measure;
// without one, every character counts 120 twips (8 pixels at 96 dots an inch).
#pragma once

#include <QString>
#include <functional>

namespace kova::charts {

using TextMeasure = std::function<double(const QString& text)>;

// Installs a measure (an empty one goes back to the fixed width).
void setTextMeasure(TextMeasure measure);
double textWidthTwips(const QString& text);

} // namespace kova::charts
