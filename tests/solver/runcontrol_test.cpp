// Run control: the job-state answers of the poll and the wait under a scripted event
// pump, the pause's menu, toolbar and panel, and the main window's restore and focus.
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/runcontrol.h"
#include "solver/scripted_mainwindow.h"
#include "solver/settings.h"

#include <gtest/gtest.h>

#include <map>

using namespace kova::solver;
using namespace kova::platform;
using WindowState = ScriptedMainWindow::WindowState;

namespace {

// A wait that never ends would hang the test: end the job after far too many events.
void stopRunaway(int call) {
    if (call > 1000) {
        ADD_FAILURE() << "the wait did not return";
        gJobState = JobEnded;
    }
}

struct RunControlFixture : ::testing::Test {
    ScopedPorts ports;
    ScriptedMainWindow window;
    void SetUp() override { SolverSettings = SolverSettingsRecord{}; }
    void TearDown() override {
        gJobState = JobEdit;
        SolverSettings = SolverSettingsRecord{};
    }
    // The job commands the user chooses: at pump call n the state becomes the value.
    void script(std::map<int, int16_t> commands) {
        ports.pump.onPump = [commands](int call) {
            auto it = commands.find(call);
            if (it != commands.end()) gJobState = it->second;
            stopRunaway(call);
        };
    }
};

using WaitJobState = RunControlFixture;

// The pause answers as Part of the job commands: Start 1, Next 2, End (Yes) 4, Pause 3.
TEST_F(WaitJobState, AnswersTheCommandsChosenWhileItPumps) {
    struct Case {
        const char* name;
        int16_t entry;
        std::map<int, int16_t> commands;
        int16_t minimizeStart;
        int16_t result;
        int pumps; // non-blocking looks at the queue
        int waits; // blocking waits for the next event
        bool minimized;
    };
    const Case cases[] = {
        {"poll, nothing chosen", JobRunning, {}, 1, JobRunning, 1, 0, false},
        {"poll, Next", JobRunning, {{1, JobSingleStep}}, 1, JobSingleStep, 1, 0, false},
        {"poll, End", JobRunning, {{1, JobEnded}}, 1, JobEnded, 1, 0, false},
        // Pause during an iteration, Start three events later: no minimizing.
        {"poll, Pause then Start",
         JobRunning,
         {{1, JobPaused}, {4, JobRunning}},
         1,
         JobRunning,
         1,
         3,
         false},
        {"pause, Start, minimize on", JobPaused, {{2, JobRunning}}, 1, JobRunning, 1, 1, true},
        {"pause, Start, minimize off", JobPaused, {{2, JobRunning}}, 0, JobRunning, 1, 1, false},
        {"pause, Start, minimize -1", JobPaused, {{2, JobRunning}}, -1, JobRunning, 1, 1, false},
        {"pause, Next", JobPaused, {{3, JobSingleStep}}, 1, JobSingleStep, 1, 2, false},
        {"pause, End answered Yes", JobPaused, {{1, JobEnded}}, 1, JobEnded, 1, 0, false},
        // End answered No leaves the state at 3: the wait goes on until Start.
        {"pause, End answered No, then Start",
         JobPaused,
         {{6, JobRunning}},
         0,
         JobRunning,
         1,
         5,
         false},
        {"single step returns after one pump", JobSingleStep, {}, 1, JobSingleStep, 1, 0, false},
        {"ended returns after one pump", JobEnded, {}, 1, JobEnded, 1, 0, false},
        // A job reset to Edit while the run waits ends the run instead of waiting for ever.
        {"pause, state 0", JobPaused, {{3, JobEdit}}, 1, JobEnded, 1, 2, false},
        {"poll, Pause then state 0",
         JobRunning,
         {{1, JobPaused}, {2, JobEdit}},
         1,
         JobEnded,
         1,
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ports.pump.pumps = ports.pump.waits = 0;
        window.state = WindowState::Normal;
        SolverSettings.WindowStateMinimizeStart = c.minimizeStart;
        gJobState = c.entry;
        script(c.commands);
        EXPECT_EQ(fncSolverWaitJobState(), c.result);
        EXPECT_EQ(ports.pump.pumps, c.pumps);
        EXPECT_EQ(ports.pump.waits, c.waits);
        EXPECT_EQ(window.isMinimized(), c.minimized);
    }
}

TEST_F(WaitJobState, EnteredOutsideTheRunningStatesIsInternalError51) {
    for (int16_t state : {int16_t(0), int16_t(-1), int16_t(5)}) {
        SCOPED_TRACE(state);
        gJobState = state;
        try {
            fncSolverWaitJobState();
            ADD_FAILURE() << "no internal error";
        } catch (const InternalError& e) {
            EXPECT_EQ(e.code(), 51);
        }
        EXPECT_EQ(ports.pump.pumps + ports.pump.waits, 0);
    }
}

TEST_F(RunControlFixture, PauseShowsStartHidesPauseSetsTheStatusAndWaits) {
    for (const char* text :
         {"Watch", "Live", "Pause", "End (N)", "End (MN/MM)", "End (N), (MN/MM)"}) {
        SCOPED_TRACE(text);
        window.menuVisible[0] = false; // as while running: Start hidden, Pause shown
        window.menuVisible[1] = true;
        ports.pump.pumps = ports.pump.waits = 0;
        gJobState = JobRunning;
        int16_t stateSeenAtFirstPump = -1;
        ports.pump.onPump = [&](int call) {
            if (call == 1) stateSeenAtFirstPump = gJobState;
            if (call == 2) gJobState = JobSingleStep; // Next
            stopRunaway(call);
        };
        EXPECT_EQ(fncSolverPause(text), JobSingleStep);
        EXPECT_EQ(stateSeenAtFirstPump, JobPaused);
        EXPECT_TRUE(window.menuVisible[0]);
        EXPECT_FALSE(window.menuVisible[1]);
        EXPECT_TRUE(window.toolButtonVisible.value("Start"));
        EXPECT_FALSE(window.toolButtonVisible.value("Pause", true));
        EXPECT_EQ(ports.status.panels.value("Status"), QString(text));
    }
    // The other job items are not touched.
    EXPECT_TRUE(window.menuVisible[2]);
    EXPECT_TRUE(window.menuVisible[3]);
}

TEST_F(RunControlFixture, AttractAttentionRestoresOnlyAMinimizedWindowAndFocusesOnRequest) {
    struct Case {
        WindowState before;
        int16_t restorePause;
        int16_t focusPause;
        WindowState after;
        int focusCalls;
    };
    const Case cases[] = {
        {WindowState::Minimized, 1, 1, WindowState::Normal, 1},
        {WindowState::Maximized, 1, 1, WindowState::Maximized, 1},
        {WindowState::Normal, 1, 0, WindowState::Normal, 0},
        {WindowState::Minimized, 0, 1, WindowState::Minimized, 1},
        {WindowState::Minimized, -1, 2, WindowState::Minimized, 0}, // only 1 is on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        window.state = c.before;
        window.focusCalls = 0;
        SolverSettings.WindowStateRestorePause = c.restorePause;
        SolverSettings.WindowStateFocusPause = c.focusPause;
        fncSolverAttractAttention();
        EXPECT_EQ(window.state, c.after);
        EXPECT_EQ(window.focusCalls, c.focusCalls);
    }
}

} // namespace
