// The result tables' joins to the rest of the program: the table opener of the window
// registry (load when the slot is empty, then show), Tool > Log > View, and the four
// section pictures of the Section Parameter table.
#pragma once

namespace kova::tables::gui {

// Registers the openers (app/openers.h: table, logTable) and the section pictures.
// Called once at start-up.
void installTableWindows();

// The table window of a kind: the registry's window (loaded when its slot is empty)
// shown in the main window's client area, not modal; a window shown already is shown
// again. Opened in job state 1 its Close command is greyed; stored maximised it opens
// maximised.
void showTableWindow(int kind);

} // namespace kova::tables::gui
