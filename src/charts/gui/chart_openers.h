// The chart windows' joins to the rest of the program: the chart opener of the window
// registry (create when the slot is empty, show), the print and copy of a chart window's
// control, and the window font's text widths for the legends and marker sizes.
#pragma once

#include "platform/chartdata.h"

#include <QString>

class QPrinter;

namespace kova::charts::gui {

// Registers the openers (app/openers.h: chart, chartPrint, chartCopy, and through the
// producers objectChart and figure), the text measure of the fonts and the Options
// dialog's hooks. Called once at start-up.
void installChartWindows();

// The chart window of a kind: the registry's window (loaded when its slot is empty) shown
// in the main window's client area, not modal; a window shown already is shown again.
// Returns its main chart's data when laid out, else null.
platform::ChartData* showChartWindow(int kind);

// The print and copy commands on a chart window of a kind. A control that is no chart
// cannot be printed ("Select a chart then print it.").
void printChartWindow(int kind, const QString& control, QPrinter& printer);
void copyChartWindow(int kind, const QString& control);

// The printer the chart windows print on.
QPrinter& chartPrinter();

} // namespace kova::charts::gui
