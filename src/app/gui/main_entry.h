// The program's entry inside the Qt application: the real ports, the start-up steps and
// the main window, then the command line and the event loop.
#pragma once

#include <functional>

namespace kova::app::gui {

// The program's windows, dialogs and openers, as its start installs them; `endAtOnce` is
// what ends the program without its closing work (the About box's "Clean").
void installProgramWindows(std::function<void()> endAtOnce);

// Runs the program; returns its exit code. A QApplication must exist.
int Main();

} // namespace kova::app::gui
