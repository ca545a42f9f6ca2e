// Run control: poll and wait on the job state, the solver's pause, and the main window's
// restore and focus before a pause.
#include "solver/runcontrol.h"

#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "solver/presentation.h"
#include "solver/settings.h"

#include <string>

namespace kova::solver {

using platform::gJobState;
using platform::JobEdit;
using platform::JobEnded;
using platform::JobPaused;
using platform::JobRunning;
using platform::JobSingleStep;

namespace {

// Keeps the main window's values in memory when no window is installed.
class HeadlessMainWindow final : public MainWindowPort {
public:
    void setJobItemVisible(int index, bool visible) override {
        if (index >= 0 && index < 4) visible_[index] = visible;
    }
    bool jobItemVisible(int index) const override {
        return index >= 0 && index < 4 ? visible_[index] : false;
    }
    bool isMinimized() const override { return minimized_; }
    void minimize() override { minimized_ = true; }
    void restore() override { minimized_ = false; }
    void focus() override {}
    QString stepBoxText() const override { return QStringLiteral("Scheme"); }
    void setStepBoxFirstEntry(const QString&) override {}

private:
    bool visible_[4] = {true, true, true, true};
    bool minimized_ = false;
};

HeadlessMainWindow headless;
MainWindowPort* installed = &headless;

// Longest single block while paused; the state is read again after it in any case.
constexpr int kWaitSliceMs = 100;

// The job state as the solver reads it while waiting: a state of 0 (the job was reset to
// Edit behind the run's back) ends the run instead of keeping it waiting for ever.
int16_t readJobState() {
    return gJobState == JobEdit ? int16_t(JobEnded) : gJobState;
}

// First look at the events once without blocking; while the job stays paused, block
// until the next event arrives instead of spinning.
void pumpOrWait(bool first) {
    auto* pump = platform::ports().pump;
    if (first)
        pump->pump();
    else
        pump->waitForEvents(kWaitSliceMs);
}

// Once the run is paused, before it first pumps or waits, the windows take the last
// state reported (what waits for the screen's next frame is shown now).
class PauseShowsLastState {
public:
    void operator()() {
        if (shown_ || readJobState() != JobPaused) return;
        shown_ = true;
        fncSolverShowPending();
    }

private:
    bool shown_ = false;
};

// Entered while running: returns as soon as the state is 1, 2 or 4 again.
int16_t pollRunning() {
    PauseShowsLastState show;
    for (bool first = true;; first = false) {
        show();
        pumpOrWait(first);
        const int16_t s = readJobState();
        if (s == JobRunning || s == JobSingleStep || s == JobEnded) return s;
    }
}

// Entered single-stepped, paused or ended: 2 and 4 return at once; a resume to Running
// minimizes the main window again when the option asks for it.
int16_t waitResumed() {
    PauseShowsLastState show;
    for (bool first = true;; first = false) {
        show();
        pumpOrWait(first);
        const int16_t s = readJobState();
        if (s == JobSingleStep || s == JobEnded) return s;
        if (s == JobRunning) {
            if (isOn(SolverSettings.WindowStateMinimizeStart)) mainWindow().minimize();
            return readJobState();
        }
    }
}

} // namespace

MainWindowPort& mainWindow() {
    return *installed;
}

void installMainWindow(MainWindowPort* port) {
    installed = port ? port : &headless;
}

int16_t fncSolverWaitJobState() {
    switch (gJobState) {
    case JobRunning:
        return pollRunning();
    case JobSingleStep:
    case JobPaused:
    case JobEnded:
        return waitResumed();
    default:
        platform::raiseInternalError("fncSolverWaitJobState: job state " +
                                     std::to_string(gJobState));
    }
}

int16_t fncSolverPause(const QString& text) {
    MainWindowPort& w = mainWindow();
    w.setJobItemVisible(0, true);  // "Sta&rt"
    w.setJobItemVisible(1, false); // "Pa&use"
    platform::setStatusText(QStringLiteral("Status"), text);
    gJobState = JobPaused;
    return fncSolverWaitJobState();
}

void fncSolverAttractAttention() {
    MainWindowPort& w = mainWindow();
    if (isOn(SolverSettings.WindowStateRestorePause) && w.isMinimized()) w.restore();
    if (isOn(SolverSettings.WindowStateFocusPause)) w.focus();
}

} // namespace kova::solver
