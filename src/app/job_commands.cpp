#include "app/job_commands.h"

#include "app/close_chain.h"
#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "app/enable_commands.h"
#include "frame/frame.h"
#include "app/run_sequence.h"
#include "platform/freed_memory.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/ports.h"

#include <exception>
#include <string>

namespace kova::app {

using namespace platform;

namespace {

const QString kCalculation = QStringLiteral("Calculation");
const QString kStatus = QStringLiteral("Status");

// The run of the job on the stack, if any.
bool gJobRunning = false;
// A close of the main window was put off until the run has unwound.
bool gCloseAfterRun = false;

class RunningScope {
public:
    RunningScope() { gJobRunning = true; }
    ~RunningScope() { gJobRunning = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

void setState(int16_t state) {
    gJobState = state;
    fncMdiEnableCommands();
}

// The job closes however its run ended (to the end, by End, or early). The active child
// window, activated while the job ran, offers its commands again for the ended state
// (Close All among them) without waiting for another activation.
void closeJob() {
    setStatusText(kCalculation, QStringLiteral("Edit"));
    setStatusText(kStatus, QStringLiteral("Idle"));
    setState(JobEnded);
    frame().refreshActiveChildCommands();
    // What the run's working memory freed goes back to the system, so that the next run
    // starts from what the results hold.
    platform::returnFreedMemory();
}

// A job begun by Start (state 1) or Next (state 2). The job closes however the run ended;
// an error passing out of the run is shown after that. A close of the main window that
// waited for the run is made now.
void beginJob(int16_t state) {
    setStatusText(kCalculation, QStringLiteral("Calculation"));
    setStatusText(kStatus, QStringLiteral("Start"));
    setState(state);
    std::exception_ptr failure;
    {
        const RunningScope running;
        try {
            fncMdiRunCalculation();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    closeJob();
    if (!gCloseAfterRun) {
        if (failure) std::rethrow_exception(failure);
        showRefusedCell();
        return;
    }
    gCloseAfterRun = false;
    if (failure)
        runCommand(itemLabel(QStringLiteral("mnuFileJob"), state == JobRunning ? 0 : 2),
                   [&] { std::rethrow_exception(failure); });
    frame().closeMainWindow();
}

// "End calculation ?": true after Yes.
bool askEnd() {
    return messageBox(QStringLiteral("End calculation ?"), Buttons::YesNo, Icon::Question, 1) ==
           Answer::Yes;
}

[[noreturn]] void unreachable(int16_t index, int16_t state) {
    raiseInternalError("mnuFileJob_Click: index " + std::to_string(index) + ", job state " +
                       std::to_string(state));
}

} // namespace

bool jobUnderWay() {
    return gJobRunning;
}

void fncMdiFileJob(int16_t index) {
    const int16_t state = gJobState;
    if (state < JobEdit || state > JobEnded) unreachable(index, state);
    switch (index) {
    case 0: // Start
        switch (state) {
        case JobEdit:
        case JobEnded:
            if (!gJobRunning) beginJob(JobRunning);
            return;
        case JobPaused:
            setStatusText(kStatus, QStringLiteral("Start"));
            setState(JobRunning);
            return;
        }
        break;
    case 1: // Pause
        if (state == JobRunning || state == JobSingleStep) {
            setStatusText(kStatus, QStringLiteral("Pause"));
            setState(JobPaused);
            return;
        }
        break;
    case 2: // Next
        if (state == JobEdit || state == JobEnded) {
            if (!gJobRunning) beginJob(JobSingleStep);
            return;
        }
        setStatusText(kStatus, QStringLiteral("Pause"));
        setState(JobSingleStep);
        return;
    case 3: // End
        if (state == JobEdit || state == JobEnded) break;
        if (askEnd()) setState(JobEnded);
        return;
    }
    unreachable(index, state);
}

bool stepBoxFocusByUser(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

void fncMdiStepBoxGotFocus() {
    switch (gJobState) {
    case JobRunning:
    case JobSingleStep:
        fncMdiFileJob(2);
        return;
    case JobEdit:
    case JobPaused:
    case JobEnded:
        return;
    }
    raiseInternalError("Combo1_GotFocus: job state " + std::to_string(gJobState));
}

bool fncMdiJobQueryClose() {
    if (!gJobRunning) return true;
    const int16_t state = gJobState;
    if (state == JobRunning || state == JobSingleStep || state == JobPaused) {
        if (!askEnd()) return false;
        setState(JobEnded);
    }
    // The solver stops at its next poll; the close is made again once the run is over.
    gCloseAfterRun = true;
    return false;
}

void registerJobCommands() {
    registerCommand(QStringLiteral("mnuFileJob"), [](const Command& c) { fncMdiFileJob(c.index); });
    registerCommand(QStringLiteral("mnuObjectSectionParameter"),
                    [](const Command&) { fncMdiSectionParameter(); });
    setCloseCheck(CloseCheck::RunningJob, fncMdiJobQueryClose);
}

} // namespace kova::app
