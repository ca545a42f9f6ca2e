// Plain result windows that serve the calculation run until the real result tables and
// chart windows are installed: one child window per kind, object name "frmTable" or
// "frmChart", tag = the kind, captioned with the kind. A table shows its grid read-only
// (the Section Parameter, Solver and Log tables the grids the core writes; the object
// tables an empty grid); a chart shows its caption only and has no chart data. Opened
// while the job runs (state 1), their Close command is greyed.
#pragma once

namespace kova::app::gui {

// Fills the table and chart openers (app/openers.h) that are still empty.
void installResultStandIns();

} // namespace kova::app::gui
