/*
 * Keeps one process-wide text measure installed by the GUI; without one, the width is 120 twips
 * per UTF-16 code unit of the text.
 */
#include "charts/text_measure.h"

namespace kova::charts {

namespace {

constexpr double kFixedCharTwips = 120;

TextMeasure& installed() {
    static TextMeasure m;
    return m;
}

} // namespace

void setTextMeasure(TextMeasure measure) {
    installed() = std::move(measure);
}

double textWidthTwips(const QString& text, TextFont font) {
    if (installed()) return installed()(text, font);
    return kFixedCharTwips * static_cast<double>(text.size());
}

} // namespace kova::charts
