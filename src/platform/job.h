// The calculation job state, written by the job commands and the solver's pause and
// polled by the solver after every pump of the event loop.
#pragma once

#include <cstdint>

namespace kova::platform {

enum JobState : int16_t {
    JobEdit = 0,
    JobRunning = 1,
    JobSingleStep = 2,
    JobPaused = 3,
    JobEnded = 4,
};

extern int16_t gJobState;

// True while the calculation opens the windows it writes into (its tables, charts and
// figures), whether the job began with Start (state 1) or Next (state 2).
extern bool gJobOpensItsWindows;

// Whether a window loaded now keeps its Close greyed for its life: loaded while the job
// runs, or opened by the job itself, which needs it to the end of the run.
inline bool closeGreyedAtLoad() {
    return gJobState == JobRunning || gJobOpensItsWindows;
}

} // namespace kova::platform
