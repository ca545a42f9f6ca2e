// Loading and checking the solver's options.
#include "solver/settings.h"

#include "util/numtext.h"

namespace kova::solver {

SolverSettingsRecord SolverSettings;
SolverRunInfo gSolverRunInfo;

namespace {

QString refused(const QString& key, const QString& value, const QString& rule) {
    return QStringLiteral("Invalid setting \"%1\" = %2: %3").arg(key, value, rule);
}

} // namespace

QString fncSolverCheckSettings(const SolverSettingsRecord& s) {
    struct Range {
        const char* toKey;
        double to;
        const char* stepKey;
        double step;
    };
    const Range ranges[] = {
        {"CurvatureRange1To", s.CurvatureRange1To, "CurvatureRange1Step", s.CurvatureRange1Step},
        {"CurvatureRange2To", s.CurvatureRange2To, "CurvatureRange2Step", s.CurvatureRange2Step},
        {"CurvatureRange3To", s.CurvatureRange3To, "CurvatureRange3Step", s.CurvatureRange3Step},
    };
    // Written as negations so that a value that is not a number is refused as well.
    for (int i = 0; i < 3; ++i) {
        const Range& r = ranges[i];
        if (i > 0 && !(r.to > ranges[i - 1].to))
            return refused(r.toKey, util::formatGeneral(r.to),
                           QStringLiteral("the end of a curvature range must be above the end "
                                          "of the range before it (\"%1\" = %2).")
                               .arg(ranges[i - 1].toKey, util::formatGeneral(ranges[i - 1].to)));
        if (!(r.step > 0))
            return refused(r.stepKey, util::formatGeneral(r.step),
                           QStringLiteral("a curvature step must be above 0."));
    }
    if (s.ConvergenceIterationMax < 1)
        return refused(QStringLiteral("ConvergenceIterationMax"),
                       QString::number(s.ConvergenceIterationMax),
                       QStringLiteral("the iteration limit must be 1 or more."));
    return {};
}

} // namespace kova::solver
