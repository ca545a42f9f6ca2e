// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// Slots through which the main window's commands reach windows that other parts of the
// program provide (the Options dialog, the About box, the stress-strain editor, the
// charts, the input sheets, the generators, the figures, the Log table and the prints).
// Each part registers its opener when the program starts; an empty slot makes its
// command do nothing, and tests register fakes.
#pragma once

#include "frame/frame.h"
#include "platform/flexgrid.h"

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
    // Object > Chart: charts what the active child window holds.
    std::function<void()> objectChart;
    // The chart window of a kind (gIdx set to it): loaded when its slot is empty, then
    // shown, not modal. Returns its main chart's data once laid out, else null.
    std::function<platform::ChartData*(int kind)> chart;
    // Edit > Copy on a chart window: the picture of its control `control` ("MSChart1",
    // "MSChart2" or "VSFlexGrid1") to the clipboard.
    std::function<void(int kind, const QString& control)> chartCopy;

    // Object > Beam..External: the input sheet of the kind (0..5), created when its slot
    // is empty or loaded again from the working copy when it was closed, then shown and
    // given the focus.
    std::function<void(int kind)> inputSheet;
    // The generator of the kind (1 the Solid generator, 2..5 the point generator), shown
    // modally; on Finish it appends its rows to model::workGrid(). Returns 0 after Finish,
    // util::kDialogCancelled (32755) after Cancel or the close box.
    std::function<int(int kind)> generator;
    // The figures: chart kind 0 the beam, 1 the section. With dataCurrent false every
    // child window is closed first (the input sheets write their members) and the model
    // is read from the working copy; then the figure window is shown, focused and drawn.
    std::function<void(int chartKind, bool dataCurrent)> figure;
    // Tool > Log > View: the Log table window (table kind 7), created when its slot is
    // empty, shown not modal; it loads the log file itself.
    std::function<void()> logTable;
    // The result table window of a kind (0..7): created when its slot is empty, then
    // shown, not modal.
    std::function<void(int kind)> table;
    // A sheet's or a table's grid printed without a dialog on the program's printer,
    // under the document name (fncFlexGridPrint).
    std::function<void(platform::FlexGrid& grid, const QString& documentName, bool keepRows,
                       bool keepCols)>
        gridPrint;
    // One chart of a chart window printed on the program's printer (fncChartPrint): the
    // window and the name of the chart's control ("MSChart1" or "MSChart2").
    std::function<void(const ChildPtr& chartWindow, const QString& chart)> chartPrint;
};

// The program's one set of openers.
Openers& openers();

} // namespace kova::app
