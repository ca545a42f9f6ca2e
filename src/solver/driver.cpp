#include "solver/driver.h"

#include "solver/loading.h"
#include "solver/log.h"
#include "solver/presentation.h"
#include "solver/runcontrol.h"
#include "solver/settings.h"
#include "solver/stages.h"

namespace kova::solver {

namespace {

bool runStagesAndLoading(const model::typSectionParameter& dSection,
                         const model::typSectionParameter& eSection) {
    // Settings that would make the run endless or leave it without a step: the run does
    // not start.
    const QString refused = fncSolverCheckSettings(SolverSettings, mainWindow().stepBoxText());
    if (!refused.isEmpty()) {
        fncSolverLog(refused, 0, 0);
        return false;
    }
    fncSolverLog("Solver start.", 0, 0);
    // Each run marks its own maxima in the curve charts, which it has opened anew.
    gSolverRunInfo.MomentTotalMax = 0;
    gSolverRunInfo.LoadLiveMax = 0;
    fncSolverShowPreLoadingTables();

    double stageCurvature = 0;
    double depth = 0;
    double preLoadingCurvature = 0;
    auto stage = [&](auto fn, const model::typSectionParameter& section) {
        if (!fn(section, stageCurvature, depth)) {
            fncSolverLog("Solver end.", 0, 0);
            return false;
        }
        preLoadingCurvature += stageCurvature;
        return true;
    };
    if (!stage(fncSolverStageInitial, dSection)) return false;
    if (!stage(fncSolverStagePreTension, dSection)) return false;
    if (!stage(fncSolverStagePostTension, dSection)) return false;
    if (!stage(fncSolverStageExternal, eSection)) return false;

    model::gBeam[0].SelfWeight = eSection.w;
    return fncSolverLoading(preLoadingCurvature, depth);
}

} // namespace

bool fncSolverRun(const model::typSectionParameter& dSection,
                  const model::typSectionParameter& eSection) {
    fncSolverLoadSettings();
    fncSolverDropPending();
    const bool reachedMaximum = runStagesAndLoading(dSection, eSection);
    // The windows hold the last state reported, however the run ended.
    fncSolverShowPending();
    return reachedMaximum;
}

} // namespace kova::solver
