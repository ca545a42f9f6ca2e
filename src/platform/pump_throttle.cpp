/*
 * Decides whether a pump processes events. Throttling applies while any ThrottledPumps lives or
 * the job is running or single-stepped; a pump is then due only once the gap since the last
 * processed pass has passed, and processed() records each pass and sets the next gap.
 */
#include "platform/pump_throttle.h"

#include "platform/job.h"

#include <algorithm>
#include <chrono>

namespace kova::platform {

namespace {

int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

PumpThrottle::PumpThrottle(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)) {}

bool throttledJobState(int16_t jobState) {
    return jobState == JobRunning || jobState == JobSingleStep;
}

namespace {
int throttledWork = 0; // ThrottledPumps alive
} // namespace

ThrottledPumps::ThrottledPumps() {
    ++throttledWork;
}

ThrottledPumps::~ThrottledPumps() {
    --throttledWork;
}

bool pumpsThrottled(int16_t jobState) {
    return throttledWork > 0 || throttledJobState(jobState);
}

bool PumpThrottle::due(int16_t jobState) const {
    // With no pass recorded yet, the first pump is always due.
    if (!pumpsThrottled(jobState) || !last_) return true;
    return clock_() - *last_ >= gap_;
}

void PumpThrottle::processed(int64_t start) {
    const int64_t end = clock_();
    last_ = end;
    // The gap is twice the last pass, held between 16 and 100 ms. A pass from 1000 to 1030 gives
    // 60; a pass of 5 ms gives 16; one of 80 ms gives 100.
    gap_ = std::clamp(2 * (end - start), kFrameMs, kMaxGapMs);
}

} // namespace kova::platform
