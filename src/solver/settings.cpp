// Loading and checking the solver's options.
#include "solver/settings.h"

#include "util/document.h"
#include "util/numtext.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kova::solver {

// The single settings record for runs. fncSolverLoadSettings overwrites each field it reads, so
// the record's initial values only hold until the first load.
SolverSettingsRecord SolverSettings;
SolverRunInfo gSolverRunInfo;

namespace {

// Builds the text that fncSolverCheckSettings returns: the key, the refused value as text, and the
// rule it breaks. A non-empty text is what marks the settings as refused.
QString refused(const QString& key, const QString& value, const QString& rule) {
    return QStringLiteral("Invalid setting \"%1\" = %2: %3").arg(key, value, rule);
}

// Every key in this file is read from this one section.
const QString kOption = QStringLiteral("Option");

double readDouble(const char* key, double defaultValue) {
    return util::fncUtilIniGetDouble(kOption, QString::fromLatin1(key), defaultValue);
}
// The value is held as int16_t, the record's type for counts and on/off flags.
int16_t readInteger(const char* key, int16_t defaultValue) {
    return util::fncUtilIniGetInteger(kOption, QString::fromLatin1(key), defaultValue);
}
// An absent key yields the default file's path built from gMediaPath, not the bare file name.
QString readSound(const char* key, const char* defaultFile) {
    return util::fncUtilIniGetString(
        kOption, QString::fromLatin1(key),
        util::mediaFilePath(util::gMediaPath, QString::fromLatin1(defaultFile)));
}
// The two factors are kept as 10^-n of their key's integer n.
double readFactor(const char* key, int16_t defaultExponent) {
    // With a missing key, "ConvergenceDiffWidth" gives 1 / 10^9 = 1e-9 and "ConvergencePrecision"
    // gives 1e-3. An n of 0 gives 1, and a negative n gives a factor above 1.
    return 1.0 / std::pow(10.0, readInteger(key, defaultExponent));
}

} // namespace

// The defaults passed here match the record's initialisers, so an absent key leaves the value a
// fresh record would have. In this file only the ranges' To ends and steps are checked; the From
// values are only stored.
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

// The four names match exactly and case-sensitively. Any other text, such as a number, means a
// fixed step, and the range steps are then not checked.
bool isAutomaticCurvatureStep(const QString& t) {
    return t == QLatin1String("Scheme") || t == QLatin1String("Range1") ||
           t == QLatin1String("Range2") || t == QLatin1String("Range3");
}

// The ranges are tried in order, so a shared end goes to the lower range. With the defaults, 25e-6
// gives 1, 25.1e-6 gives 2 and 100e-6 gives 2. A negative c, a c above CurvatureRange3To, or NaN
// gives 0. If an end falls below the one before it, the later range's test can never hold.
int curvatureRangeOf(const SolverSettingsRecord& s, double c) {
    if (0 <= c && c <= s.CurvatureRange1To) return 1;
    if (s.CurvatureRange1To <= c && c <= s.CurvatureRange2To) return 2;
    if (s.CurvatureRange2To <= c && c <= s.CurvatureRange3To) return 3;
    return 0;
}

namespace {

// The loading curvatures an automatic run can reach: 0, where every run starts, and those
// above 0 and below the maximum, where it still chooses a next step. The curvatures of one
// range form an interval whose ends lie among 0 and the three range ends, so these points
// and the midpoints between neighbouring ones meet every range the run can enter.
std::vector<double> reachableProbes(const SolverSettingsRecord& s) {
    // Only finite ends join 0, so NaN and infinite ends add no probe of their own.
    std::vector<double> ends = {0};
    for (double e : {s.CurvatureRange1To, s.CurvatureRange2To, s.CurvatureRange3To})
        if (std::isfinite(e)) ends.push_back(e);
    // After sorting, neighbours are adjacent. Each midpoint halves both ends before adding them,
    // which keeps the sum from overflowing near the largest double. With the defaults, the probes
    // are 0, 12.5e-6, 25e-6, 62.5e-6, 100e-6, 1050e-6 and 2000e-6.
    std::sort(ends.begin(), ends.end());
    std::vector<double> probes;
    for (size_t i = 0; i < ends.size(); ++i) {
        probes.push_back(ends[i]);
        if (i + 1 < ends.size()) probes.push_back(ends[i] / 2 + ends[i + 1] / 2);
    }
    // The filter drops negative probes and any probe at or above the maximum. With the defaults it
    // drops 2000e-6, and the kept probes fall in ranges 1, 1, 1, 2, 2 and 3.
    std::vector<double> reachable;
    for (double c : probes)
        if (c == 0 || (0 < c && c < s.CurvatureRange3To)) reachable.push_back(c);
    return reachable;
}

} // namespace

QString fncSolverCheckSettings(const SolverSettingsRecord& s, const QString& stepBoxText) {
    // Written as negations so that a value that is not a number is refused as well.
    if (!std::isfinite(s.CurvatureRange3To))
        return refused(QStringLiteral("CurvatureRange3To"),
                       util::formatGeneral(s.CurvatureRange3To),
                       QStringLiteral("the maximum curvature must be a finite number."));
    // Only the automatic steps depend on the ranges covering every curvature.
    if (isAutomaticCurvatureStep(stepBoxText)) {
        const struct {
            const char* toKey;
            double to;
            const char* stepKey;
            double step;
        } ranges[] = {
            {"CurvatureRange1To", s.CurvatureRange1To, "CurvatureRange1Step",
             s.CurvatureRange1Step},
            {"CurvatureRange2To", s.CurvatureRange2To, "CurvatureRange2Step",
             s.CurvatureRange2Step},
            {"CurvatureRange3To", s.CurvatureRange3To, "CurvatureRange3Step",
             s.CurvatureRange3Step},
        };
        // Marks the ranges some probe falls in. Only those ranges' steps are checked, so a range
        // the run never enters may keep a step of 0.
        bool entered[3] = {false, false, false};
        for (double c : reachableProbes(s)) {
            const int r = curvatureRangeOf(s, c);
            // When several ends are NaN, the first in range order is named, whichever of them left
            // the gap.
            if (r == 0) {
                // A range end that is no number leaves a gap; else the maximum lies below 0.
                for (const auto& range : ranges)
                    if (std::isnan(range.to))
                        return refused(range.toKey, util::formatGeneral(range.to),
                                       QStringLiteral("a curvature range must end at a number."));
                return refused(QStringLiteral("CurvatureRange3To"),
                               util::formatGeneral(s.CurvatureRange3To),
                               QStringLiteral("the curvature ranges must hold every curvature "
                                              "from 0 to the maximum."));
            }
            // curvatureRangeOf returns 1 to 3 here, mapped to indices 0 to 2.
            entered[r - 1] = true;
        }
        // The negated test refuses a NaN step as well as 0 and negative steps.
        for (int i = 0; i < 3; ++i)
            if (entered[i] && !(ranges[i].step > 0))
                return refused(ranges[i].stepKey, util::formatGeneral(ranges[i].step),
                               QStringLiteral("a curvature step must be above 0."));
    }
    // This check applies whatever the step box holds.
    if (s.ConvergenceIterationMax < 1)
        return refused(QStringLiteral("ConvergenceIterationMax"),
                       QString::number(s.ConvergenceIterationMax),
                       QStringLiteral("the iteration limit must be 1 or more."));
    // An empty text tells the caller the settings are accepted.
    return {};
}

} // namespace kova::solver
