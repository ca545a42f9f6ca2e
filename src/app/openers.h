// Slots through which the main window's commands reach windows that other parts of the
// program provide (the Options dialog, the About box, the stress-strain editor, the
// charts of Object > Chart). Each part registers its opener when the program starts;
// an empty slot makes its command do nothing, and tests register fakes.
#pragma once

#include <QString>
#include <functional>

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
};

// The program's one set of openers.
Openers& openers();

} // namespace kova::app
