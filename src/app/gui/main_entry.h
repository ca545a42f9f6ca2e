// The program's entry inside the Qt application: the real ports, the start-up steps and
// the main window, then the command line and the event loop.
#pragma once

namespace kova::app::gui {

// Runs the program; returns its exit code. A QApplication must exist.
int Main();

} // namespace kova::app::gui
