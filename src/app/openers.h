// Slots through which the main window's commands reach windows that other parts of the
// program provide (the Options dialog, the About box, the stress-strain editor, the
// charts of Object > Chart). Each part registers its opener when the program starts;
// an empty slot makes its command do nothing, and tests register fakes.
#pragma once

#include <QString>
#include <functional>

namespace kova::platform {
class ChartData;
}

namespace kova::app {

struct Openers {
    // Tool > Option...; opened from a chart it starts on its chart page with the tab
    // strip disabled. Modal.
    std::function<void(bool fromChart)> options;
    // Help > About and the "-h" option: the About box on the page with this key. Modal.
    std::function<void(const QString& tabKey)> about;
    // Object > Stress-Strain File: the stress-strain file editor. Modal.
    std::function<void()> stressStrainEditor;
    // Object > Chart for the active child window of this kind.
    std::function<void(int kind)> objectChart;
    // The chart window of a kind (gIdx set to it): loaded when its slot is empty, then
    // shown, not modal. Returns its main chart's data once laid out, else null.
    std::function<platform::ChartData*(int kind)> chart;
    // File > Print on a chart window: prints its chart named `control` ("MSChart1" or
    // "MSChart2") on the program's printer, after the sizing questions.
    std::function<void(int kind, const QString& control)> chartPrint;
    // Edit > Copy on a chart window: the picture of its control `control` ("MSChart1",
    // "MSChart2" or "VSFlexGrid1") to the clipboard.
    std::function<void(int kind, const QString& control)> chartCopy;
};

// The program's one set of openers.
Openers& openers();

} // namespace kova::app
