// How often a pump of the event loop processes events. The solver pumps at every loading
// step and Newton iteration, thousands of times a second; processing the events each time
// repaints the open windows far more often than a screen can show them, and the run takes
// many times as long. During a run (running or single-stepped) a pump that comes within a
// frame of the end of the last one therefore does nothing; the user's Stop and Pause still
// arrive within a frame or a step. Outside a run, and when the run is paused, ended or back
// in edit, every pump processes events; the paused wait blocks in the loop and is never
// skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kova::platform {

class PumpThrottle {
public:
    // A monotonic time in milliseconds.
    using Clock = std::function<int64_t()>;
    // About one refresh of a 60 Hz screen.
    static constexpr int64_t kFrameMs = 16;

    // Without a clock the system's steady clock is read.
    explicit PumpThrottle(Clock clock = {});

    // True when a pump now, with the job in `jobState`, should process the events.
    bool due(int16_t jobState) const;
    // Tells that a pump has just processed the events.
    void pumped();

private:
    Clock clock_;
    std::optional<int64_t> last_; // the end of the last pump that processed events
};

// True in the job states whose pumps are throttled: the solver is computing.
bool throttledJobState(int16_t jobState);

} // namespace kova::platform
