// The settings keys that open each window of a run ("Table...", "Chart...", "Figure..." of
// section "Option") and open it minimized ("...Minimized"), for tests and benchmarks that
// choose the windows of a run and how they open.
#pragma once

#include "util/settings.h"

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace kova::testing {

inline constexpr const char* kRunWindowKeys[] = {
    "TableSolid",           "TableBar",         "TablePreTendon",   "TablePosTendon",
    "TableExternal",        "TableSolver",      "TableLog",         "TableSection",
    "ChartMomentCurvature", "ChartLoadDisplacement", "ChartStressTotal", "ChartStressLoading",
    "ChartStrainTotal",     "ChartStrainLoading", "ChartForceTotal", "ChartForceLoading",
    "ChartMoment",          "ChartCurvature",   "ChartLoad",        "ChartDisplacement",
    "ChartConvergenceFunc", "FigureBeam",       "FigureSection",
};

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

// The next run opens only the windows whose keys are named (shown normal or minimized as
// the settings say) and plays no sound.
inline void runOnlyWith(std::initializer_list<const char*> shown) {
    const auto write = [](const char* key, bool on) {
        util::fncUtilIniWrite(QStringLiteral("Option"), QString::fromLatin1(key),
                              on ? QStringLiteral("1") : QStringLiteral("0"));
    };
    for (const char* key : kRunWindowKeys)
        write(key, std::find_if(shown.begin(), shown.end(), [key](const char* k) {
                       return std::string_view(k) == key;
                   }) != shown.end());
    write("MessagesSoundStart", false);
    write("MessagesSoundEnd", false);
}

} // namespace kova::testing
