// How often a pump of the event loop processes events. The solver pumps at every loading
// step and Newton iteration, thousands of times a second; processing the events each time
// repaints the open windows far more often than a screen can show them, and the run takes
// many times as long. During a run (running or single-stepped) a pump that comes within a
// frame of the end of the last one therefore does nothing; when processing the events took
// long (slow painting), the gap grows to twice that time, so that the events never take
// more than a third of the run, up to a limit that keeps Stop and Pause prompt. Outside a
// run, and when the run is paused, ended or back in edit, every pump processes events; the
// paused wait blocks in the loop and is never skipped. Long work outside a run can ask for
// the run's throttling for its duration (ThrottledPumps).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace kova::platform {

class PumpThrottle {
public:
    // A monotonic time in milliseconds.
    using Clock = std::function<int64_t()>;
    // About one refresh of a 60 Hz screen: the shortest gap.
    static constexpr int64_t kFrameMs = 16;
    // The longest gap, whatever the last pass took (a box answered inside it, say).
    static constexpr int64_t kMaxGapMs = 100;

    // Without a clock the system's steady clock is read.
    explicit PumpThrottle(Clock clock = {});

    int64_t now() const { return clock_(); }
    // True when a pump now, with the job in `jobState`, should process the events.
    bool due(int16_t jobState) const;
    // Tells that events were processed from `start` (a time of the clock) until now.
    void processed(int64_t start);

private:
    Clock clock_;
    std::optional<int64_t> last_; // the end of the last pass that processed events
    int64_t gap_ = kFrameMs;
};

// True in the job states whose pumps are throttled: the solver is computing.
bool throttledJobState(int16_t jobState);

// Long work outside a run that pumps between many small steps (a large paste writing its
// cells): while one of these lives, pumps are throttled as during a run.
class ThrottledPumps {
public:
    ThrottledPumps();
    ~ThrottledPumps();
    ThrottledPumps(const ThrottledPumps&) = delete;
    ThrottledPumps& operator=(const ThrottledPumps&) = delete;
};
// True while a ThrottledPumps lives or the job state is throttled.
bool pumpsThrottled(int16_t jobState);

} // namespace kova::platform
