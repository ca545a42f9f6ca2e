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

} // namespace kova::platform
