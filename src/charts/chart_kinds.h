// What each chart kind's window is: its caption, whether it is a figure, whether it
// shows the companion chart and the splitter, and its legend key in [Option]; and the
// two steps of the window's load that depend on the kind: the kind's body (caption, tool
// tip, visibility, the main chart's data grid, series looks, titles, legend) and the
// companion step.
#pragma once

#include <QString>

namespace kova::charts {

class ChartWindow;

struct ChartKindInfo {
    const char* caption;
    bool figure;           // a figure (kinds 0, 1): no axis drags on the main chart
    bool companion;        // MSChart2 and the splitter are shown
    const char* legendKey; // [Option] key: the legend is shown when it reads 1
    const char* captionSuffix;
};

// The kind's entry; a kind outside 0 to 16 is the internal error 51.
const ChartKindInfo& chartKindInfo(int kind);

// The body of the load for the window's kind.
void fncChartKindBody(ChartWindow& window);
// The companion step: MSChart2 cleared, given the standard look and placed right of the
// splitter for every kind; for kinds 1 and 14 the caption's suffix, the chart tool tip,
// the width ratio read again (as a Double with the kind's default) and the companion's
// layout.
void fncChartCompanionStep(ChartWindow& window);

} // namespace kova::charts
