// The ports: headless defaults, scripted answers and recording, and the internal error.
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/scripted.h"

#include <gtest/gtest.h>

using namespace kova::platform;

TEST(Ports, HeadlessDefaultsAnswerWithTheDefaultButton) {
    EXPECT_EQ(messageBox("q", Buttons::YesNo, Icon::Question, 1), Answer::No);
    EXPECT_EQ(messageBox("q", Buttons::YesNo, Icon::Question, 0), Answer::Yes);
    EXPECT_EQ(messageBox("q", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(messageBox("q", Buttons::YesNoCancel, Icon::Question, 2), Answer::Cancel);
    EXPECT_FALSE(inputBox("value?").has_value());
    setStatusText("Status", "Idle");
    EXPECT_EQ(statusText("Status"), "Idle");
}

TEST(Ports, ScriptedAnswersAreUsedInOrderAndRecorded) {
    ScopedPorts p;
    p.messages.answers = {Answer::No, Answer::Cancel};
    p.messages.inputs = {QString("3"), std::nullopt};
    EXPECT_EQ(messageBox("End calculation ?", Buttons::YesNo, Icon::Question, 1), Answer::No);
    EXPECT_EQ(messageBox("Start ?", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(messageBox("Done.", Buttons::Ok), Answer::Ok); // queue empty: default button
    EXPECT_EQ(inputBox("Shape?"), QString("3"));
    EXPECT_FALSE(inputBox("Stress?").has_value());
    EXPECT_EQ(p.messages.prompts(), QStringList({"End calculation ?", "Start ?", "Done."}));
    EXPECT_EQ(p.messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(p.messages.asked.size(), 2u);

    setStatusText("Iteration", "1");
    setStatusText("Iteration", "2");
    EXPECT_EQ(statusText("Iteration"), "2");
    EXPECT_EQ(p.status.writes.size(), 2u);

    playSound("/nowhere/ding.wav");
    EXPECT_EQ(p.sound.played, QStringList({"/nowhere/ding.wav"}));
}

TEST(Ports, ScriptedPumpLetsATestChangeTheJobState) {
    ScopedPorts p;
    gJobState = JobRunning;
    p.pump.onPump = [](int call) {
        if (call == 3) gJobState = JobEnded;
    };
    int polls = 0;
    while (gJobState == JobRunning && polls < 10) {
        pumpEvents();
        ++polls;
    }
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(gJobState, JobEnded);
    gJobState = JobEdit;
}

TEST(Ports, ScopedPortsRestoreThePreviousSet) {
    StatusPort* before = ports().status;
    {
        ScopedPorts p;
        EXPECT_EQ(ports().status, &p.status);
    }
    EXPECT_EQ(ports().status, before);
}

TEST(InternalError, CarriesCode51AndWhere) {
    try {
        raiseInternalError("fncUtilColorPart: part 'Alpha'");
        FAIL();
    } catch (const InternalError& e) {
        EXPECT_EQ(e.code(), 51);
        EXPECT_EQ(e.where(), "fncUtilColorPart: part 'Alpha'");
        EXPECT_NE(std::string(e.what()).find("51"), std::string::npos);
    }
}
