// The prestressing stages: "Initial" (every object at its introduction strain), then
// "Solid/Bar/PreTendon" (release of the pre-tensioned tendons), "PosTendon" (the
// post-tensioned tendons press on the section) and "External" (the external forces act
// on the whole section). Each of the last three finds a uniform strain increment (axial
// balance), then a rotation about a neutral axis (moment balance with an inner axial
// balance on the depth), and commits its result as the base of the next stage.
#pragma once

#include "model/records.h"

namespace kova::solver {

// Each returns false when the stage stopped (failure, No to "Continue anyway ?", a
// calculation error, or the end of the job). On entry depth := the section's centroid
// depth; on true, curvature and depth hold the stage's added curvature and final depth.
bool fncSolverStageInitial(const model::typSectionParameter& section, double& curvature,
                           double& depth);
bool fncSolverStagePreTension(const model::typSectionParameter& section, double& curvature,
                              double& depth);
bool fncSolverStagePostTension(const model::typSectionParameter& section, double& curvature,
                               double& depth);
bool fncSolverStageExternal(const model::typSectionParameter& section, double& curvature,
                            double& depth);

// Every object's total strain becomes its introduction strain; its total stress and
// force become its pre-loading values (Externals: their axial and moment totals).
void fncSolverCommitStage();

} // namespace kova::solver
