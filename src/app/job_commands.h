// The calculation job's commands: Start, Pause, Next and End from the File menu, the
// toolbar and the curvature-step box, over the job state platform::gJobState.
//
// Start or Next in the edit or ended state begins a job: the run (fncMdiRunCalculation)
// executes inside the command and the command returns when it has ended, however it
// ended; the job then closes with "Edit"/"Idle", state 4 and the enabling. While the run
// pumps events, the same commands arrive nested and only change the state, the panels
// "Calculation" and "Status" and the enabling; the solver polls the state.
//
// Closing the main window while a job is under way ends the run first: the close check
// asks "End calculation ?", and after Yes the close waits until the run has unwound, then
// goes on as an ordinary close.
#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>

namespace kova::app {

// File > Start (0), Pause (1), Next (2), End (3) in the current job state; an index
// outside 0..3, a state outside 0..4 and the cells the job never reaches (Start while
// running, Pause while idle or paused, End while idle) raise the internal error 51.
// Start and Next arriving in state 4 while the previous run is still unwinding do
// nothing.
void fncMdiFileJob(int16_t index);

// True while a job begun by Start or Next is under way (its run is on the stack), also
// after End while the run unwinds.
bool jobUnderWay();

// Whether the step box's focus was given by the user inside the program (a click, Tab,
// Backtab, a shortcut). The focus it gets back when the main window is activated again
// or a pop-up closes does not count.
bool stepBoxFocusByUser(Qt::FocusReason reason);

// The step box received the focus by the user: a running or single-stepped job goes to
// single steps (Next); in states 0, 3 and 4 nothing happens; another state raises 51.
void fncMdiStepBoxGotFocus();

// The close check of a running job, asked before any other when the main window closes.
// No job under way: the close goes on. Otherwise, in states 1 to 3 "End calculation ?"
// is asked (No: the close is refused and nothing changes; Yes: state 4 and the enabling);
// the close is then put off until the run has unwound, and made afresh after it.
bool fncMdiJobQueryClose();

// Registers File > Start..End, Object > Section Parameter and the close check.
void registerJobCommands();

} // namespace kova::app
