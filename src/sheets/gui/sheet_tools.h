// Installs the grid toolkit's window pieces at start-up: the grid-option dialog behind
// the sort and the two-column choice, the focus hand-back of a refused paste, the Edit
// commands in the main window's dispatcher, and the input sheet windows (frm_grid.h).
#pragma once

namespace kova::sheets::gui {

void installSheetTools();

} // namespace kova::sheets::gui
