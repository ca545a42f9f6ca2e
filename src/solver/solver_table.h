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

// The 18 value columns in their order (also the order of the solver text file).
extern const char* const kSolverTableKeys[18];

// "Solid Strain 5" and the like: the column key of an output object (kind 1..4, its
// 0-based data row).
QString strainColumnKey(int kind, int32_t row);

} // namespace kova::solver
