// Loading and checking the solver's options.
#include "solver/settings.h"

#include "app/document.h"
#include "util/numtext.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <cmath>

namespace kova::solver {

SolverSettingsRecord SolverSettings;
SolverRunInfo gSolverRunInfo;

namespace {

QString refused(const QString& key, const QString& value, const QString& rule) {
    return QStringLiteral("Invalid setting \"%1\" = %2: %3").arg(key, value, rule);
}

const QString kOption = QStringLiteral("Option");

double readDouble(const char* key, double defaultValue) {
    return util::fncUtilIniGetDouble(kOption, QString::fromLatin1(key), defaultValue);
}
int16_t readInteger(const char* key, int16_t defaultValue) {
    return util::fncUtilIniGetInteger(kOption, QString::fromLatin1(key), defaultValue);
}
QString readSound(const char* key, const char* defaultFile) {
    return util::fncUtilIniGetString(
        kOption, QString::fromLatin1(key),
        util::mediaFilePath(app::gMediaPath, QString::fromLatin1(defaultFile)));
}
// The two factors are kept as 10^-n of their key's integer n.
double readFactor(const char* key, int16_t defaultExponent) {
    return 1.0 / std::pow(10.0, readInteger(key, defaultExponent));
}

} // namespace

void fncSolverLoadSettings() {
    SolverSettingsRecord& s = SolverSettings;
    s.CurvatureRange1From = readDouble("CurvatureRange1From", 0);
    s.CurvatureRange1To = readDouble("CurvatureRange1To", 25e-6);
    s.CurvatureRange1Step = readDouble("CurvatureRange1Step", 0.05e-6);
    s.CurvatureRange2From = readDouble("CurvatureRange2From", 25e-6);
    s.CurvatureRange2To = readDouble("CurvatureRange2To", 100e-6);
    s.CurvatureRange2Step = readDouble("CurvatureRange2Step", 0.2e-6);
    s.CurvatureRange3From = readDouble("CurvatureRange3From", 100e-6);
    s.CurvatureRange3To = readDouble("CurvatureRange3To", 2000e-6);
    s.CurvatureRange3Step = readDouble("CurvatureRange3Step", 2e-6);

    s.ConvergenceIterationMax = readInteger("ConvergenceIterationMax", 20);
    s.DiffWidthFactor = readFactor("ConvergenceDiffWidth", 9);
    s.PrecisionFactor = readFactor("ConvergencePrecision", 3);
    s.ConvergenceContinueOnFailure = readInteger("ConvergenceContinueOnFailure", 0);

    s.ChartMomentCurvature = readInteger("ChartMomentCurvature", 1);
    s.ChartLoadDisplacement = readInteger("ChartLoadDisplacement", 1);
    s.ChartStressTotal = readInteger("ChartStressTotal", 1);
    s.ChartStressLoading = readInteger("ChartStressLoading", 1);
    s.ChartStrainTotal = readInteger("ChartStrainTotal", 1);
    s.ChartStrainLoading = readInteger("ChartStrainLoading", 1);
    s.ChartForceTotal = readInteger("ChartForceTotal", 1);
    s.ChartForceLoading = readInteger("ChartForceLoading", 1);
    s.ChartMoment = readInteger("ChartMoment", 1);
    s.ChartCurvature = readInteger("ChartCurvature", 1);
    s.ChartLoad = readInteger("ChartLoad", 1);
    s.ChartDisplacement = readInteger("ChartDisplacement", 1);
    s.ChartConvergenceFunc = readInteger("ChartConvergenceFunc", 1);

    s.FileSolver = readInteger("FileSolver", 0);
    s.TableSolver = readInteger("TableSolver", 1);
    s.TableSection = readInteger("TableSection", 1);
    s.TableSolid = readInteger("TableSolid", 1);
    s.TableBar = readInteger("TableBar", 1);
    s.TablePreTendon = readInteger("TablePreTendon", 1);
    s.TablePosTendon = readInteger("TablePosTendon", 1);
    s.TableExternal = readInteger("TableExternal", 1);
    s.TableLog = readInteger("TableLog", 1);

    s.MessagesSoundConvergence = readInteger("MessagesSoundConvergence", 1);
    s.MessagesPausePreLoading = readInteger("MessagesPausePreLoading", 0);
    s.MessagesPauseWatch = readInteger("MessagesPauseWatch", 1);
    s.MessagesPauseLiveLoad = readInteger("MessagesPauseLiveLoad", 1);
    s.MessagesSoundConvergenceSound = readSound("MessagesSoundConvergenceSound", "start.wav");
    s.MessagesPausePreLoadingSound = readSound("MessagesPausePreLoadingSound", "ding.wav");
    s.MessagesPauseWatchSound = readSound("MessagesPauseWatchSound", "ding.wav");
    s.MessagesPauseLiveLoadSound = readSound("MessagesPauseLiveLoadSound", "ding.wav");

    s.WindowStateMinimizeStart = readInteger("WindowStateMinimizeStart", 0);
    s.WindowStateRestorePause = readInteger("WindowStateRestorePause", 1);
    s.WindowStateFocusPause = readInteger("WindowStateFocusPause", 1);
}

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
