// The Solver table (table kind 6): one row per loading step with the loads, deflection,
// moments and curvatures of the beam, the three neutral-axis depths, the compression
// force and the strain of every object marked for output. Headless grid; a table window
// shows it.
#pragma once

#include "platform/flexgrid.h"

#include <QString>

namespace kova::solver {

platform::FlexGrid& solverTable();
// Lays the table out afresh from the records of this run (the output objects' columns).
void layoutSolverTable();
// Empties the table and releases its rows once its window has closed: the next load lays
// it out afresh, so a long run's rows would only hold memory.
void releaseSolverTable();

// The 18 value columns in their order (also the order of the solver text file).
extern const char* const kSolverTableKeys[18];

// The header highlight of the Solver table after a step's row advance: the looks
// fncFlexGridHighlightHeaders gives, set only on the header cells whose look can differ
// from the last highlight (the rows and columns of the selection then, of the selection
// before the advance and of the selection now, and the new row). The whole header is
// renewed at the first step of a table, or when its shape is not the one remembered.
// `beforeAdvance` is the selection just before the advance; a change of selection made
// from outside (a view) is expected to come with a full highlight.
struct GridSelection {
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0; // rows r1..r2 and columns c1..c2
};
GridSelection selectionOf(const platform::FlexGrid& g);
void highlightSolverTableAfterAdvance(platform::FlexGrid& g, const GridSelection& beforeAdvance);
// Records that the whole header of the Solver table was just highlighted (a row mark).
void solverTableHighlighted(const platform::FlexGrid& g);

// "Solid Strain 5" and the like: the column key of an output object (kind 1..4, its
// 0-based data row).
QString strainColumnKey(int kind, int32_t row);

} // namespace kova::solver
