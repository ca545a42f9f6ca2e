// Object > Chart (menu item and toolbar button "Chart"): charts what the active child
// window holds. On an input sheet ("frmGrid") of Solids, Bars, PreTendons or PosTendons
// the stress-strain curve of its current row; on a result table ("frmTable") the charts
// rebuilt from the Solver table; anything else is the internal error 51. With no active
// child window it does nothing. It runs in any job state, under the busy pointer.
#pragma once

namespace kova::charts {

void fncMdiObjectChart();

// Fills the openers of Object > Chart and of the figures (app/openers.h). Called once at
// start-up.
void installChartProducers();

} // namespace kova::charts
