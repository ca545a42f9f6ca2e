// The ports: headless defaults, scripted answers and recording, and the internal error.
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/scripted.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kova::platform;

// With no ScopedPorts in place the default ports answer: the last argument is the index of the
// default button (YesNo: 0 is Yes, 1 is No; YesNoCancel: 2 is Cancel), OkCancel without one
// answers Ok, an input box gives no value, and a status field reads back its last write.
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
    // Each queue is used front first, one answer per box of its kind; message answers and input
    // answers are kept apart.
    p.messages.answers = {Answer::No, Answer::Cancel};
    p.messages.inputs = {QString("3"), std::nullopt};
    EXPECT_EQ(messageBox("End calculation ?", Buttons::YesNo, Icon::Question, 1), Answer::No);
    EXPECT_EQ(messageBox("Start ?", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(messageBox("Done.", Buttons::Ok), Answer::Ok); // queue empty: default button
    EXPECT_EQ(inputBox("Shape?"), QString("3"));
    EXPECT_FALSE(inputBox("Stress?").has_value());
    // Every box is recorded, the one answered by default as well, so three prompts; `asked` holds
    // the two input boxes.
    EXPECT_EQ(p.messages.prompts(), QStringList({"End calculation ?", "Start ?", "Done."}));
    EXPECT_EQ(p.messages.shown[0].icon, Icon::Question);
    EXPECT_EQ(p.messages.asked.size(), 2u);

    setStatusText("Iteration", "1");
    setStatusText("Iteration", "2");
    EXPECT_EQ(statusText("Iteration"), "2");
    // Each write is recorded, not only the last, so two.
    EXPECT_EQ(p.status.writes.size(), 2u);

    playSound("/nowhere/ding.wav");
    EXPECT_EQ(p.sound.played, QStringList({"/nowhere/ding.wav"}));
}

TEST(Ports, ScriptedPumpLetsATestChangeTheJobState) {
    ScopedPorts p;
    gJobState = JobRunning;
    // The hook gets the number of the pump call; ending the job on the third call stops the loop
    // after three polls, and the bound of ten stops it if the hook never fires.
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
    // gJobState is a global seen by every later test, so it is put back to JobEdit.
    gJobState = JobEdit;
}

TEST(Ports, ScopedPortsRestoreThePreviousSet) {
    StatusPort* before = ports().status;
    {
        // ScopedPorts puts its own ports in place for its lifetime and puts the previous set back
        // when it is destroyed.
        ScopedPorts p;
        EXPECT_EQ(ports().status, &p.status);
    }
    EXPECT_EQ(ports().status, before);
}

TEST(InternalError, CarriesCode51AndWhere) {
    // FAIL() is reached only if raiseInternalError returns instead of throwing.
    try {
        raiseInternalError("fncUtilColorPart: part 'Alpha'");
        FAIL();
    } catch (const InternalError& e) {
        EXPECT_EQ(e.code(), 51);
        EXPECT_EQ(e.where(), "fncUtilColorPart: part 'Alpha'");
        EXPECT_NE(std::string(e.what()).find("51"), std::string::npos);
    }
}

TEST(Ports, BusyCursorEndsOnEveryWayOut) {
    ScopedPorts p;
    {
        // `depth` counts the BusyCursors alive and `begins` counts those ever made; the throw
        // destroys `inner`, so depth falls to 1 before `outer` ends.
        BusyCursor outer;
        try {
            BusyCursor inner;
            EXPECT_EQ(p.busy.depth, 2);
            throw std::runtime_error("x");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(p.busy.depth, 1);
    }
    EXPECT_EQ(p.busy.depth, 0);
    EXPECT_EQ(p.busy.begins, 2);
}

// The save dialog's questions: each row is the state of the chosen file, the answers
// given, and whether the dialog came back (the user chose again) before the result.
TEST(Ports, SaveDialogAsksBeforeReplacingOrCreatingAndRefusesReadOnlyFiles) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("a.inp");
    const QString readOnly = dir.filePath("r.inp");
    const QString fresh = dir.filePath("new.inp");
    for (const QString& f : {existing, readOnly}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Read-only for owner and user, so saving to it is refused with a box and the dialog comes
    // back.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser);

    struct Case {
        QString first;
        bool createPrompt;
        std::vector<Answer> answers;
        QString expected; // empty: cancelled
        int dialogs;
        int boxes;
    };
    // For example, the read-only case: the first dialog gives r.inp, one box refuses it, and the
    // second gives new.inp with no box because createPrompt is off, so two dialogs and one box.
    const std::vector<Case> cases = {
        {existing, false, {Answer::Yes}, existing, 1, 1},       // replace after Yes
        {existing, false, {Answer::No}, fresh, 2, 1},           // No: chosen again
        {readOnly, false, {}, fresh, 2, 1},                     // refused, chosen again
        {fresh, false, {}, fresh, 1, 0},                        // a new file, no question
        {fresh, true, {Answer::Yes}, fresh, 1, 1},              // create after Yes
        {fresh, true, {Answer::No}, QString(), 2, 1},           // No, then cancelled
    };
    for (const Case& c : cases) {
        ScopedPorts p;
        p.files.choose({c.first}, 2);
        // A second choice is queued only when the result differs from the first choice and is not
        // a cancel; in the last case nothing is queued, and the second dialog is expected to come
        // back cancelled.
        if (c.expected != c.first && !c.expected.isEmpty()) p.files.choose({c.expected}, 1);
        for (Answer a : c.answers)
            p.messages.answers.push_back(a);
        FileDialogRequest r;
        r.title = "Kova - Save As";
        r.createPrompt = c.createPrompt;
        const FileDialogResult res = chooseSaveFile(r);
        EXPECT_EQ(res.cancelled, c.expected.isEmpty()) << c.first.toStdString();
        if (!c.expected.isEmpty()) EXPECT_EQ(res.paths.value(0), c.expected);
        EXPECT_EQ(int(p.files.saved.size()), c.dialogs) << c.first.toStdString();
        EXPECT_EQ(int(p.messages.shown.size()), c.boxes) << c.first.toStdString();
        // The first dialog is answered with filter index 2 and the second with 1, yet the second
        // dialog opens with 2, the filter of the first answer.
        if (c.dialogs == 2) EXPECT_EQ(p.files.saved[1].filterIndex, 2); // the choice is kept
    }
}
