// Run control: the solver's contact with the job commands while it computes. It pumps
// the event loop, hands back the job state, stops in the paused state until a command
// resumes or ends the run, and brings the main window forward for a pause.
#pragma once

#include <QString>
#include <cstdint>

namespace kova::solver {

// What run control and the loading need of the main window: its job menu and toolbar
// items, its window state and focus, and the curvature-step box. The real main window
// fills it in; tests script it. Without one installed, a headless default keeps the
// values in memory (step box text "Scheme").
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;
    // File menu job item (0 Start, 1 Pause) visibility, mirrored on the toolbar buttons
    // "Start" and "Pause".
    virtual void setJobItemVisible(int index, bool visible) = 0;
    virtual bool jobItemVisible(int index) const = 0;
    virtual bool isMinimized() const = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void focus() = 0;
    // The curvature-step box: its text, and its first list entry.
    virtual QString stepBoxText() const = 0;
    virtual void setStepBoxFirstEntry(const QString& text) = 0;
};

MainWindowPort& mainWindow();
// Installs a port (null restores the headless default).
void installMainWindow(MainWindowPort* port);

// Returns 1, 2 or 4. Pumps at least once; while paused it waits. Entered with a state
// outside 1..4 it raises the internal error 51.
int16_t fncSolverWaitJobState();
// Enters the paused state showing `text` in the panel "Status" and waits.
int16_t fncSolverPause(const QString& text);
void fncSolverAttractAttention();

} // namespace kova::solver
