/*
 * Widget-free chart-window arithmetic in twips. layoutCharts and splitterDragStep both fill a
 * ChartLayout; the drag step keeps the splitter's width and top from the layout it is given.
 * chartPointer goes through axisCommands, so a kind it does not know raises the internal error
 * before any zone is tested. The legend drag, splitter drag and axis drag steps return nothing
 * when refused, and the splitter step writes the layout only once the move is accepted.
 */
#include "charts/chart_geometry.h"

#include "platform/internal_error.h"
#include "util/math.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kova::charts {

float snapToGrid(float v, float step) {
    // The negated comparison sends NaN here as well, not only 0 and negative steps.
    if (!(step > 0)) return v;
    const float n = std::nearbyint(v / step); // the default rounding: halves to even
    return n * step;
}

void layoutCharts(ChartLayout& layout, float clientWidth, float clientHeight, float frame,
                  float ratio, bool splitterShown, bool companionShown) {
    layout.chart1 = {0, 0, clientWidth * ratio, clientHeight};
    if (splitterShown) layout.splitter = {layout.chart1.width, 0, frame, clientHeight};
    if (companionShown) {
        // The companion starts after whatever rectangle the splitter holds, also when the splitter
        // is hidden and was not placed above.
        const float left = layout.splitter.left + layout.splitter.width;
        layout.chart2 = {left, 0, std::max(clientWidth - left, 0.0f), clientHeight};
    }
}

TwipRect legendHome(const TwipRect& legend, float clientWidth, float clientHeight) {
    // Example: client 10000 x 8000 and legend 2000 x 1500 give left 7600 and top 5500; a 300-wide
    // client clamps left to 0.
    return {std::max(0.0f, clientWidth - legend.width - 400),
            std::max(0.0f, clientHeight - legend.height - 1000), legend.width, legend.height};
}

float legendShownHeight(int rows, float rowHeight, float clientHeight) {
    const float all = static_cast<float>(rows) * rowHeight;
    if (all <= clientHeight || !(rowHeight > 0)) return all;
    // The rowHeight test keeps a zero or negative row height away from the division. Example: 10
    // rows of 300 in a 2000-high client show floor(6.67) = 6 rows, 1800 twips.
    return std::max(1.0f, std::floor(clientHeight / rowHeight)) * rowHeight;
}

std::optional<TwipRect> legendDragStep(const TwipRect& legend, float x, float y, float startX,
                                       float startY, float clientWidth, float clientHeight) {
    const float left = legend.left + x - startX;
    const float top = legend.top + y - startY;
    if (left < 0 || left > clientWidth || top < 0 || top > clientHeight) return std::nullopt;
    return TwipRect{left, top, legend.width, legend.height};
}

std::optional<float> splitterDragStep(ChartLayout& layout, float x, float y, float startX,
                                      float startY, float clientWidth, float clientHeight,
                                      bool companionShown) {
    const float left = layout.splitter.left + x - startX;
    const float top = layout.splitter.top + y - startY;
    // Example: client width 10000 accepts a splitter left between 2000 and 8000 inclusive.
    const float limit = 0.2f * clientWidth;
    if (left < limit || left > clientWidth - limit || top < 0 || top > clientHeight)
        return std::nullopt;
    layout.splitter.left = left;
    const float ratio = left / clientWidth;
    layout.chart1 = {0, 0, left, clientHeight};
    if (companionShown) {
        const float right = left + layout.splitter.width;
        layout.chart2 = {right, 0, clientWidth - right, clientHeight};
    }
    return ratio;
}

bool inXAxisZone(float x, float y, float w, float h) {
    // h - y is the distance from the bottom edge, so a point d above the bottom is in the X zone
    // only when x exceeds d.
    return y > (1 - 0.2f) * h && x > h - y;
}

bool inYAxisZone(float x, float y, float w, float h) {
    return x < 0.2f * w && x < h - y;
}

AxisCommands axisCommands(int kind, bool companion) {
    if (companion) {
        // A companion of kind 1 or 14 drags only X; every other companion kind falls to the
        // internal error.
        if (kind == 1 || kind == 14) return {true, false};
        platform::raiseInternalError("axisCommands: companion of kind " + std::to_string(kind));
    }
    switch (kind) {
    case 0:
    case 1:
        return {false, false};
    case 2:
    case 3:
    case 15:
    case 16:
        return {true, true};
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
        return {true, false};
    case 10:
    case 11:
    case 12:
    case 13:
        return {false, true};
    }
    platform::raiseInternalError("axisCommands: kind " + std::to_string(kind));
}

ChartPointer chartPointer(int kind, bool companion, float x, float y, float w, float h) {
    const AxisCommands axes = axisCommands(kind, companion);
    // Kinds 0 and 1 drag no axis, so without this early return they would show Default rather than
    // Untouched.
    if (!companion && (kind == 0 || kind == 1)) return ChartPointer::Untouched;
    if (axes.x && inXAxisZone(x, y, w, h)) return ChartPointer::SizeWestEast;
    if (axes.y && inYAxisZone(x, y, w, h)) return ChartPointer::SizeNorthSouth;
    return ChartPointer::Default;
}

std::optional<platform::AxisScale> axisDragStep(const platform::AxisScale& scale, bool maximum,
                                                bool yAxis, float travel, float chartSize) {
    const double span = scale.maximum - scale.minimum;
    // Example: span 100, chartSize 2000 and travel 100 give shift 100 x 100 / 1000 = 10; a Maximum
    // of 100 becomes 90 on X and 110 on Y.
    const double shift = static_cast<double>(travel) * span / (0.5 * chartSize);
    platform::AxisScale next = scale;
    next.autoScale = false;
    double& limit = maximum ? next.maximum : next.minimum;
    limit = util::fncMathRoundSignificant(yAxis ? limit + shift : limit - shift, 2);
    // The negated comparison refuses a NaN limit as well as a Maximum at or below the Minimum.
    if (!std::isfinite(limit) || !(next.maximum > next.minimum)) return std::nullopt;
    return next;
}

QSizeF chartPrintSize(float w, float h, float pageWidth, float pageHeight, bool stretch,
                      bool keepAspect) {
    if (!stretch) return {w, h};
    if (!keepAspect) return {pageWidth, pageHeight};
    // The smaller factor keeps both sides on the page: 4000 x 3000 on 8000 x 9000 takes f = min(2,
    // 3) = 2, giving 8000 x 6000.
    const double f = std::min(static_cast<double>(pageWidth) / w, static_cast<double>(pageHeight) / h);
    return {w * f, h * f};
}

} // namespace kova::charts
