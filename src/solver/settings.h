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
    double MomentTotalMax = 0; // the curve charts' marks; 0 at the start of every run
    double LoadLiveMax = 0;
};
extern SolverRunInfo gSolverRunInfo;

// Reads every key of section "Option" into SolverSettings, with the defaults above.
void fncSolverLoadSettings();

// True when the curvature-step box asks for the automatic steps of the three ranges.
bool isAutomaticCurvatureStep(const QString& stepBoxText);
// The curvature range (1, 2 or 3) whose step the automatic mode takes after the loading
// curvature c: the first whose bounds hold it (range 1 from 0 to its end, each later range
// from the end of the one before it to its own end); 0 when none does.
int curvatureRangeOf(const SolverSettingsRecord& s, double c);

// Refuses the settings that would make a run endless or leave the loading without a step
// to take: a maximum curvature ("CurvatureRange3To") that is not a finite number; with the
// automatic steps (a step box of "Scheme" or "Range1".."Range3"), a curvature from 0 up to
// the maximum that no range holds, and a step of 0 or below (or not a number) in a range
// the run can enter; and a "ConvergenceIterationMax" below 1. Range ends that do not rise
// only leave a range unused, and the range steps do not matter while the step box holds a
// number. Returns the message naming the key, or an empty text when the settings serve.
QString fncSolverCheckSettings(const SolverSettingsRecord& s, const QString& stepBoxText);

} // namespace kova::solver
