// The solver's entry: settings, the first log row, the four prestressing stages in their
// fixed order and the curvature-controlled loading.
#pragma once

#include "model/records.h"

namespace kova::solver {

// dSection: Solids, Bars and PreTendons; eSection: with the PosTendons as well (method
// "1: Before"). False when a stage failed, the job was ended, or the loading did not
// reach the maximum curvature.
bool fncSolverRun(const model::typSectionParameter& dSection,
                  const model::typSectionParameter& eSection);

} // namespace kova::solver
