// Plain result tables that serve the calculation run until the real result tables are
// installed: one child window per table kind, object name "frmTable", tag = the kind,
// captioned "Table - " and the kind's name. Each shows its grid read-only: the Section
// Parameter, Solver and Log tables the grids the core writes, the object tables an empty
// grid. Opened while the job runs (state 1), their Close command is greyed.
#pragma once

namespace kova::app::gui {

// Fills the table opener (app/openers.h) when it is still empty.
void installTableStandIns();

} // namespace kova::app::gui
