// The event pump's throttle: during a run at most one pump a frame processes events,
// counted from the end of the last one, and a slow pass spaces the next one out; other
// job states pump every time, unless long work outside a run asks for the throttling.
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

// The last pass began at 100 and ended at 105 (5 ms of painting): the next one that
// processes events comes a frame (16 ms) after 105.
TEST(PumpThrottle, RunningPumpsWaitAFrameAfterTheLastPassEnded) {
    struct Case {
        int16_t state;
        int64_t now;
        bool due;
    };
    const Case cases[] = {
        {JobRunning, 105, false},    // at once
        {JobRunning, 116, false},    // 11 ms after the end (and 16 after the start)
        {JobRunning, 120, false},    // 15 ms
        {JobRunning, 121, true},     // 16 ms: a frame
        {JobRunning, 1000, true},    // after a long step
        {JobSingleStep, 116, false}, // the step computes like a run
        {JobSingleStep, 121, true},
        {JobPaused, 106, true}, // the paused wait looks at every event
        {JobEnded, 106, true},
        {JobEdit, 106, true},
    };
    for (const Case& c : cases) {
        FakeClock t;
        PumpThrottle throttle(t.clock());
        t.now = 100;
        ASSERT_TRUE(throttle.due(JobRunning));
        const int64_t start = throttle.now();
        t.now = 105;
        throttle.processed(start);
        t.now = c.now;
        EXPECT_EQ(throttle.due(c.state), c.due) << "state " << c.state << " at " << c.now;
    }
}

// The gap after a pass is twice the time the pass took, at least a frame (16 ms) and at
// most 100 ms; the next pass sets it again.
TEST(PumpThrottle, ASlowPassSpacesTheNextOneOut) {
    struct Case {
        int64_t took; // ms the pass took
        int64_t gap;  // ms after its end until the next one
    };
    const Case cases[] = {
        {0, 16}, {8, 16}, {9, 18}, {30, 60}, {50, 100}, {400, 100},
    };
    for (const Case& c : cases) {
        FakeClock t;
        PumpThrottle throttle(t.clock());
        t.now = 1000;
        throttle.processed(t.now - c.took);
        t.now = 1000 + c.gap - 1;
        EXPECT_FALSE(throttle.due(JobRunning)) << "took " << c.took;
        t.now = 1000 + c.gap;
        EXPECT_TRUE(throttle.due(JobRunning)) << "took " << c.took;
    }
    // A quick pass after a slow one brings the frame back.
    FakeClock t;
    PumpThrottle throttle(t.clock());
    t.now = 1000;
    throttle.processed(950); // 50 ms: gap 100
    t.now = 1100;
    throttle.processed(1099); // 1 ms: gap 16
    t.now = 1116;
    EXPECT_TRUE(throttle.due(JobRunning));
}

// Long work outside a run asks for the run's throttling while it lasts; nested scopes
// keep it until the outer one ends, and every state pumps at once again afterwards.
TEST(PumpThrottle, ThrottledWorkSpacesPumpsInAnyStateWhileItLasts) {
    FakeClock t;
    PumpThrottle throttle(t.clock());
    t.now = 100;
    throttle.processed(100); // a quick pass ending at 100: a frame until 116
    t.now = 110;
    EXPECT_TRUE(throttle.due(JobEdit));
    {
        const ThrottledPumps work;
        EXPECT_TRUE(pumpsThrottled(JobEdit));
        for (int16_t state : {JobEdit, JobPaused, JobEnded})
            EXPECT_FALSE(throttle.due(state)) << "state " << state;
        {
            const ThrottledPumps inner;
        }
        EXPECT_FALSE(throttle.due(JobEdit)); // the outer work still lasts
        t.now = 116;
        EXPECT_TRUE(throttle.due(JobEdit));
        t.now = 110;
    }
    EXPECT_FALSE(pumpsThrottled(JobEdit));
    EXPECT_TRUE(throttle.due(JobEdit));
    EXPECT_TRUE(pumpsThrottled(JobRunning));
}
