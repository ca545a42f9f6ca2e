// The event pump's throttle: during a run at most one pump a frame processes events,
// counted from the end of the last one; other job states pump every time.
#include "platform/job.h"
#include "platform/pump_throttle.h"

#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// A clock the test sets by hand.
struct FakeClock {
    int64_t now = 0;
    PumpThrottle::Clock clock() {
        return [this] { return now; };
    }
};

} // namespace

TEST(PumpThrottle, FirstPumpOfAnyStateProcessesEvents) {
    for (int16_t state : {JobEdit, JobRunning, JobSingleStep, JobPaused, JobEnded}) {
        FakeClock t;
        t.now = 5;
        const PumpThrottle throttle(t.clock());
        EXPECT_TRUE(throttle.due(state)) << "state " << state;
    }
}

TEST(PumpThrottle, RunningPumpsWaitAFrameAfterTheLastPumpEnded) {
    // The last pump began at 100 and ended at 130 (30 ms of painting): the next one that
    // processes events comes 16 ms after 130, whatever the state's name says about a run.
    struct Case {
        int16_t state;
        int64_t now;
        bool due;
    };
    const Case cases[] = {
        {JobRunning, 130, false},    // at once
        {JobRunning, 140, false},    // 10 ms after the end (and 40 after the start)
        {JobRunning, 145, false},    // 15 ms
        {JobRunning, 146, true},     // 16 ms: a frame
        {JobRunning, 1000, true},    // long step
        {JobSingleStep, 140, false}, // the step computes like a run
        {JobSingleStep, 146, true},
        {JobPaused, 131, true}, // the paused wait looks at every event
        {JobEnded, 131, true},
        {JobEdit, 131, true},
    };
    for (const Case& c : cases) {
        FakeClock t;
        PumpThrottle throttle(t.clock());
        t.now = 100;
        ASSERT_TRUE(throttle.due(JobRunning));
        t.now = 130;
        throttle.pumped();
        t.now = c.now;
        EXPECT_EQ(throttle.due(c.state), c.due) << "state " << c.state << " at " << c.now;
    }
}
