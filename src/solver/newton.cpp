#include "solver/newton.h"

#include "app/document.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "solver/runcontrol.h"
#include "solver/settings.h"
#include "util/math.h"
#include "util/numtext.h"

#include <cmath>

namespace kova::solver {

using platform::Answer;

double newtonTrial(double w, int k, double factor, double scale) {
    if (scale > 0 && util::fncMathIsNegligible(w, scale)) {
        // w(1 +- e) would coincide with w: step by the same factor of the scale.
        const double d = factor * scale;
        return k == 0 ? w + d : (k == 1 ? w - d : w);
    }
    return w * (1 + factor * (1.5 * k * k - 3.5 * k + 1));
}

NewtonEnd runNewton(const NewtonLoop& loop, double& w, int32_t& count) {
    const double eps = SolverSettings.DiffWidthFactor;
    for (;;) {
        double wk[3], Rk[3];
        for (int k = 0; k < 3; ++k) {
            wk[k] = newtonTrial(w, k, eps, loop.scale);
            Rk[k] = loop.evaluate(wk[k]);
        }
        if (loop.afterTrials) loop.afterTrials();
        const double diff1 = std::fabs(Rk[2]);
        const double diff2 = loop.tolerance();
        platform::setStatusText("Diff1", util::formatE5(diff1));
        platform::setStatusText("Diff2", util::formatE5(diff2));
        if (diff1 <= diff2) return NewtonEnd::Converged;
        if (count >= SolverSettings.ConvergenceIterationMax) {
            fncSolverLog("Convergence failed.", loop.logSteps, loop.logCurvature);
            if (isOn(SolverSettings.ConvergenceContinueOnFailure) || app::gBatch)
                return NewtonEnd::Accepted;
            const Answer a = platform::messageBox("Continue anyway ?", platform::Buttons::YesNo,
                                                  platform::Icon::Question, 0);
            return a == Answer::Yes ? NewtonEnd::Accepted : NewtonEnd::Failed;
        }
        ++count;
        if (Rk[0] - Rk[1] == 0 || wk[0] - wk[1] == 0) {
            fncSolverLog(loop.failText, loop.logSteps, loop.logCurvature);
            fncSolverAdviseSettings();
            return NewtonEnd::NoStep;
        }
        w = w - Rk[2] / ((Rk[0] - Rk[1]) / (wk[0] - wk[1]));
        if (fncSolverWaitJobState() == 4) return NewtonEnd::Ended;
        platform::setStatusText("Status", loop.startText);
        platform::pumpEvents();
    }
}

} // namespace kova::solver
