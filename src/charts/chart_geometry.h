// The arithmetic of a chart window, free of widgets: the layout of the main chart, the
// splitter and the companion chart, the legend's home place, snapping to grid steps, the
// legend and splitter drags, the axis zones of a chart and the pointer they show, the
// axis drag steps and the printed size of a chart. Lengths are twips in single
// precision, as the window measures them.
#pragma once

#include "platform/chartdata.h"

#include <QSizeF>
#include <cstdint>
#include <optional>

namespace kova::charts {

struct TwipRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Mouse buttons and modifier keys of the mouse handlers, as bit masks.
enum MouseButton : int16_t { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ShiftMask : int16_t { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// The nearest multiple of the step, halves to the even multiple (step 500: 750 and 1250
// both give 1000). A step of 0, below 0 or not a number means no snapping: v stays.
float snapToGrid(float v, float step);

// The controls of a chart window that the layout places.
struct ChartLayout {
    TwipRect chart1;
    TwipRect splitter;
    TwipRect chart2;
};

// The layout with the ratio: the main chart at (0, 0), ratio x client width wide; a
// shown splitter at its right edge, `frame` wide (one side of the window frame); a shown
// companion right of the splitter with the rest of the width, never negative. Each
// control takes the client height. A hidden control keeps its place.
void layoutCharts(ChartLayout& layout, float clientWidth, float clientHeight, float frame,
                  float ratio, bool splitterShown, bool companionShown);

// The legend's home: 400 twips from the right edge and 1000 from the bottom edge of the
// client area (its size as given), moved right or down only as far as keeps its top-left
// corner in the client area: in a small window it sits at the left or top edge instead
// of losing its first rows or the starts of its names beyond them.
TwipRect legendHome(const TwipRect& legend, float clientWidth, float clientHeight);

// The height the legend shows of its `rows` rows: all of them where the client area is
// as tall, else the whole rows that fit it, at least one; the others are scrolled to.
float legendShownHeight(int rows, float rowHeight, float clientHeight);

// A legend drag step: the legend moves by the snapped pointer's travel since the press,
// as a whole, and only while its top-left corner stays inside the client area
// (edges included). Nothing when refused.
std::optional<TwipRect> legendDragStep(const TwipRect& legend, float x, float y, float startX,
                                       float startY, float clientWidth, float clientHeight);

// A splitter drag step: the splitter moves sideways by the snapped travel, accepted only
// between 20 % and 80 % of the client width and while the pointer is not above the
// press height nor more than the client height below it. An accepted step moves the
// splitter, gives the main chart the width up to it and the shown companion the rest,
// and returns the new ratio (splitter's left / client width). Nothing when refused.
std::optional<float> splitterDragStep(ChartLayout& layout, float x, float y, float startX,
                                      float startY, float clientWidth, float clientHeight,
                                      bool companionShown);

// The axis zones of a chart w x h (pointer from its top-left corner): the X zone is the
// bottom fifth right of the 45-degree line from the bottom-left corner, the Y zone the
// left fifth above it. Strict comparisons: a point on an edge or on the line is in none.
bool inXAxisZone(float x, float y, float w, float h);
bool inYAxisZone(float x, float y, float w, float h);

// Which axes a chart of a kind rescales by dragging: main charts of kinds 0 and 1 none;
// 2, 3, 15, 16 both; 4-9 X; 10-13 Y; 14 X; the companion (kinds 1 and 14) X. Another
// kind, or a companion of another kind, is the internal error 51.
struct AxisCommands {
    bool x = false;
    bool y = false;
};
AxisCommands axisCommands(int kind, bool companion);

// The pointer a chart shows at a point: sizing west-east in a zone whose axis drags,
// north-south likewise, else the default; the main charts of the figures leave it.
enum class ChartPointer { Untouched, Default, SizeWestEast, SizeNorthSouth, SizeAll };
ChartPointer chartPointer(int kind, bool companion, float x, float y, float w, float h);

// One axis-drag step on a laid-out scale: the Maximum (or the Minimum) moves by
// travel x span / (half the chart's size), against the travel on X and with it on Y,
// rounded to two significant digits. Nothing when the step would bring the Maximum to
// the Minimum or below (the step is then not applied).
std::optional<platform::AxisScale> axisDragStep(const platform::AxisScale& scale, bool maximum,
                                                bool yAxis, float travel, float chartSize);

// The printed size of a chart W x H on a printable area PW x PH: not stretched, its
// screen size; stretched, the whole area, or with its aspect kept the largest size of
// its proportions that fits.
QSizeF chartPrintSize(float w, float h, float pageWidth, float pageHeight, bool stretch,
                      bool keepAspect);

} // namespace kova::charts
