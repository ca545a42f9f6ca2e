// The solver's options, read from section "Option" of the settings file at the start of
// every run and only read during it, and the small run-information record.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

namespace kova::solver {

struct SolverSettingsRecord {
    double CurvatureRange1From = 0;
    double CurvatureRange1To = 25e-6;
    double CurvatureRange1Step = 0.05e-6;
    double CurvatureRange2From = 25e-6;
    double CurvatureRange2To = 100e-6;
    double CurvatureRange2Step = 0.2e-6;
    double CurvatureRange3From = 100e-6;
    double CurvatureRange3To = 2000e-6;
    double CurvatureRange3Step = 2e-6;
    int16_t ConvergenceIterationMax = 20;
    double DiffWidthFactor = 1e-9; // 10^-"ConvergenceDiffWidth"
    double PrecisionFactor = 1e-3; // 10^-"ConvergencePrecision"
    int16_t ConvergenceContinueOnFailure = 0;
    int16_t ChartMomentCurvature = 1;
    int16_t ChartLoadDisplacement = 1;
    int16_t ChartStressTotal = 1;
    int16_t ChartStressLoading = 1;
    int16_t ChartStrainTotal = 1;
    int16_t ChartStrainLoading = 1;
    int16_t ChartForceTotal = 1;
    int16_t ChartForceLoading = 1;
    int16_t ChartMoment = 1;
    int16_t ChartCurvature = 1;
    int16_t ChartDisplacement = 1;
    int16_t ChartLoad = 1;
    int16_t ChartConvergenceFunc = 1;
    int16_t FileSolver = 0;
    int16_t TableSolver = 1;
    int16_t TableSection = 1;
    int16_t TableSolid = 1;
    int16_t TableBar = 1;
    int16_t TablePreTendon = 1;
    int16_t TablePosTendon = 1;
    int16_t TableExternal = 1;
    int16_t TableLog = 1;
    int16_t MessagesSoundConvergence = 1;
    int16_t MessagesPausePreLoading = 0;
    int16_t MessagesPauseWatch = 1;
    int16_t MessagesPauseLiveLoad = 1;
    QString MessagesSoundConvergenceSound;
    QString MessagesPausePreLoadingSound;
    QString MessagesPauseWatchSound;
    QString MessagesPauseLiveLoadSound;
    int16_t WindowStateMinimizeStart = 0;
    int16_t WindowStateRestorePause = 1;
    int16_t WindowStateFocusPause = 1;
};

// An on/off option counts as on only when it equals 1.
inline bool isOn(int16_t v) {
    return v == 1;
}

extern SolverSettingsRecord SolverSettings;

struct SolverRunInfo {
    QDateTime StartTime; // date and time of the last "Solver start." row
    double MomentTotalMax = 0;
    double LoadLiveMax = 0;
};
extern SolverRunInfo gSolverRunInfo;

// Reads every key of section "Option" into SolverSettings, with the defaults above.
void fncSolverLoadSettings();

// Refuses settings that would make a run endless or meaningless: a curvature step of 0
// or below in any range, range ends that do not increase, "ConvergenceIterationMax"
// below 1. Returns the message naming the key, or an empty text when the settings serve.
QString fncSolverCheckSettings(const SolverSettingsRecord& s);

} // namespace kova::solver
