// The settings keys that open each window of a run minimized ("...Minimized" of section
// "Option"), for tests and benchmarks that want every window of the run shown normal.
#pragma once

#include "util/settings.h"

#include <QString>

namespace kova::testing {

inline constexpr const char* kRunWindowMinimizedKeys[] = {
    "TableSolidMinimized",           "TableBarMinimized",
    "TablePreTendonMinimized",       "TablePosTendonMinimized",
    "TableExternalMinimized",        "TableSolverMinimized",
    "TableLogMinimized",             "TableSectionMinimized",
    "ChartMomentCurvatureMinimized", "ChartLoadDisplacementMinimized",
    "ChartStressTotalMinimized",     "ChartStressLoadingMinimized",
    "ChartStrainTotalMinimized",     "ChartStrainLoadingMinimized",
    "ChartForceTotalMinimized",      "ChartForceLoadingMinimized",
    "ChartMomentMinimized",          "ChartCurvatureMinimized",
    "ChartLoadMinimized",            "ChartDisplacementMinimized",
    "ChartConvergenceFuncMinimized", "FigureBeamMinimized",
    "FigureSectionMinimized",
};

// Every window of the next run opens shown normal (in the settings folder in use).
inline void showRunWindowsNormal() {
    for (const char* key : kRunWindowMinimizedKeys)
        util::fncUtilIniWrite(QStringLiteral("Option"), QString::fromLatin1(key),
                              QStringLiteral("0"));
}

} // namespace kova::testing
