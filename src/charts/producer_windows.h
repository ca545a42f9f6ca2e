// How the producers of charts and figures reach their windows: the registry's window of a
// kind (with gIdx set to the kind, loaded when its slot is empty), shown and given the
// focus through the chart opener, closed through the main window's child when it has one,
// and the focus handed back to the Solver table.
#pragma once

#include "charts/chart_window.h"

namespace kova::charts {

// gIdx := kind; the registry's window, loaded when the slot is empty.
ChartWindow& producerWindow(int kind);
// Shows the window of the kind (not modal) and gives it the focus; loads it first when
// the slot is empty. Returns the window.
ChartWindow& showProducerWindow(int kind);
// Closes the window of the kind when it is loaded: as the main window's child when it
// has one (its closing saves its layout), else the model alone, with its window state.
void closeProducerWindow(int kind);
// Gives the focus back to the Solver table window (the result table of kind 6), which
// becomes the active child again; nothing when it is not open.
void focusSolverTable();

} // namespace kova::charts
