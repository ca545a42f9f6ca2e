// The job commands Start, Pause, Next and End: every state against every command, the
// commands arriving while a run pumps events (a scripted pump "clicks"), the start
// question cancelled, an error out of the run, the step box's focus, and closing the
// program during a run.
#include "app/batch_runs.h"
#include "app/close_chain.h"
#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "frame/frame.h"
#include "app/job_commands.h"
#include "frame/window_port.h"
#include "common/answer_book.h"
#include "model/members.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "run_fixture.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "util/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;
using platform::Answer;
using platform::gJobState;

namespace {

const QString kEndQuestion = QStringLiteral("End calculation ?");
const QString kStartQuestion =
    QStringLiteral("Curvature step for loading is Scheme.  Are you sure to start ?");

// A window port that records the job state when the run closes the child windows (its
// second step) and can fail at a chosen call.
class JobWindows final : public app::WindowPort {
public:
    QList<int> statesAtCloseAll;
    int shown = 0;
    std::function<void()> onShow; // called at every result window shown

    JobWindows() { app::installWindows(this); }
    ~JobWindows() override { app::installWindows(nullptr); }

    bool closeAllChildren() override {
        statesAtCloseAll << gJobState;
        return true;
    }
    platform::ChartData* showWindow(app::WindowClass, int) override {
        ++shown;
        if (onShow) onShow();
        return nullptr;
    }
};

// A frame whose close goes through the program's close checks and closing work, as the
// main window's close does.
class ClosingFrame final : public app::FramePort {
public:
    QStringList calls;
    // The job state and Status panel each time the active child sets its commands again.
    QStringList refreshes;
    int stepsAtClose = -1; // the Solver table's step rows when the close was made
    void refreshActiveChildCommands() override {
        refreshes << QString::number(gJobState) + " " + platform::statusText("Status");
    }
    void closeMainWindow() override {
        stepsAtClose = solver::solverTable().rows() - 4;
        calls << QStringLiteral("close asked: ") + platform::statusText("Calculation") + "/" +
                     platform::statusText("Status") + (app::jobUnderWay() ? " running" : "");
        if (app::fncMdiQueryClose()) app::fncMdiCloseProgram();
    }
    void endProgram() override { calls << QStringLiteral("end program"); }
};

class JobCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    app::MemoryCommandSurface surface;
    solver::ScriptedMainWindow mainWindow;
    JobWindows windows;
    ClosingFrame frame;
    AnswerBook answers; // after the scripted ports, in place of their boxes

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(useShortRunSettings(dir.path()));
        app::installCommands(&surface);
        app::installFrame(&frame);
        app::registerJobCommands();
        app::resetProgramEnding();
        app::gBatch = false;
        // A document without a working copy: a run stops at its first reading.
        app::gFilePath = dir.filePath("nothing.inp");
        gJobState = platform::JobEdit;
        solver::layoutSolverTable(); // no steps left from another test
    }
    void TearDown() override {
        solver::closeLogTable();
        app::unregisterCommand("mnuFileJob");
        app::unregisterCommand("mnuObjectSectionParameter");
        app::setCloseCheck(app::CloseCheck::RunningJob, {});
        app::installFrame(nullptr);
        app::installCommands(nullptr);
        util::setSettingsFolder(QString());
        app::gFilePath.clear();
        app::gBatch = false;
        app::resetProgramEnding();
        gJobState = platform::JobEdit;
    }

    // The texts written to the panels "Calculation" and "Status", in order.
    QStringList jobPanelWrites() const {
        QStringList out;
        for (const auto& [key, text] : ports.status.writes)
            if (key == "Calculation" || key == "Status") out << key + "=" + text;
        return out;
    }
    // Opens a copy of the fixture's input as the document.
    QString open(const char* fixture, const char* name = "input") {
        QString error;
        const QString input = buildFixtureInput(dir.path(), fixture, name, {}, &error);
        EXPECT_FALSE(input.isEmpty()) << error.toStdString();
        EXPECT_TRUE(openInputDocument(input, &error)) << error.toStdString();
        return input;
    }
    // The loading steps in the Solver table (3 header rows, an empty row for the next).
    static int steps() { return solver::solverTable().rows() - 4; }
    bool endAsked() const { return answers.prompts.contains(kEndQuestion); }
};

// Every command in every state. A job begun by Start or Next runs in state 1 or 2 (seen
// at the run's Close All) and ends in state 4 with "Edit"/"Idle"; the other cells change
// the state and the Status panel as the job table says, End asks first, and the cells the
// job never reaches are the internal error 51. The enabling follows: Start shows exactly
// when Pause hides, in states 0, 3 and 4; End is on in states 1 to 3.
TEST_F(JobCommands, EveryCommandInEveryState) {
    constexpr int kNoRun = -1;
    constexpr int kError = -2;
    struct Case {
        int16_t state;
        int16_t index; // 0 Start, 1 Pause, 2 Next, 3 End
        Answer answer; // to "End calculation ?"
        int runState;  // state during the run, or kNoRun, or kError (51, nothing changes)
        int16_t after;
        QStringList panels;
    };
    const QStringList job1 = {"Calculation=Calculation", "Status=Start", "Calculation=Edit",
                              "Status=Idle"};
    const Case cases[] = {
        {0, 0, Answer::No, 1, 4, job1},
        {0, 1, Answer::No, kError, 0, {}},
        {0, 2, Answer::No, 2, 4, job1},
        {0, 3, Answer::Yes, kError, 0, {}},
        {1, 0, Answer::No, kError, 1, {}},
        {1, 1, Answer::No, kNoRun, 3, {"Status=Pause"}},
        {1, 2, Answer::No, kNoRun, 2, {"Status=Pause"}},
        {1, 3, Answer::Yes, kNoRun, 4, {}},
        {1, 3, Answer::No, kNoRun, 1, {}},
        {2, 0, Answer::No, kError, 2, {}},
        {2, 1, Answer::No, kNoRun, 3, {"Status=Pause"}},
        {2, 2, Answer::No, kNoRun, 2, {"Status=Pause"}},
        {2, 3, Answer::Yes, kNoRun, 4, {}},
        {3, 0, Answer::No, kNoRun, 1, {"Status=Start"}},
        {3, 1, Answer::No, kError, 3, {}},
        {3, 2, Answer::No, kNoRun, 2, {"Status=Pause"}},
        {3, 3, Answer::Yes, kNoRun, 4, {}},
        {3, 3, Answer::No, kNoRun, 3, {}},
        {4, 0, Answer::No, 1, 4, job1},
        {4, 1, Answer::No, kError, 4, {}},
        {4, 2, Answer::No, 2, 4, job1},
        {4, 3, Answer::Yes, kError, 4, {}},
        // Outside the closed sets.
        {5, 0, Answer::No, kError, 5, {}},
        {-1, 2, Answer::No, kError, -1, {}},
        {1, 4, Answer::No, kError, 1, {}},
        {0, -1, Answer::No, kError, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("state %1, index %2, answer %3")
                         .arg(c.state)
                         .arg(c.index)
                         .arg(c.answer == Answer::Yes ? "Yes" : "No")
                         .toStdString());
        gJobState = c.state;
        ports.status.writes.clear();
        answers.clear();
        answers.add(kEndQuestion, {c.answer});
        windows.statesAtCloseAll.clear();
        surface.writes.clear();

        bool internalError = false;
        try {
            app::fncMdiFileJob(c.index);
        } catch (const platform::InternalError& e) {
            internalError = e.code() == 51;
        }
        EXPECT_EQ(internalError, c.runState == kError);
        EXPECT_EQ(gJobState, c.after);
        EXPECT_EQ(jobPanelWrites(), c.panels);
        if (c.runState >= 0)
            EXPECT_EQ(windows.statesAtCloseAll, QList<int>{c.runState});
        else
            EXPECT_TRUE(windows.statesAtCloseAll.isEmpty());

        const bool asked = c.index == 3 && c.runState == kNoRun;
        EXPECT_EQ(endAsked(), asked);
        if (asked) {
            const platform::MessageRequest& q = answers.shown.front();
            EXPECT_EQ(q.buttons, platform::Buttons::YesNo);
            EXPECT_EQ(q.icon, platform::Icon::Question);
            EXPECT_EQ(q.defaultButton, 1); // No
        }
        if (c.runState == kError || (c.index == 3 && c.answer == Answer::No)) {
            EXPECT_TRUE(surface.writes.isEmpty()); // nothing enabled anew
        } else {
            const bool running = c.after == 1 || c.after == 2;
            EXPECT_EQ(surface.itemVisible("mnuFileJob", 0), !running);
            EXPECT_EQ(surface.buttonVisible("Start"), !running);
            EXPECT_EQ(surface.itemVisible("mnuFileJob", 1), running);
            EXPECT_EQ(surface.buttonVisible("Pause"), running);
            EXPECT_EQ(surface.itemEnabled("mnuFileJob", 3), c.after >= 1 && c.after <= 3);
        }
    }
}

// Start, then End while the solver runs: answered No the run goes on and the panels keep
// their texts; answered Yes the solver stops at its next poll and the job closes with
// "Edit"/"Idle" and state 4. Start and Next clicked while the ended run unwinds begin no
// second run inside it.
TEST_F(JobCommands, EndDuringTheRun) {
    open("rc-beam");
    answers.add(kEndQuestion, {Answer::No, Answer::Yes});
    int rowsAtNo = -1;
    int rowsAtYes = -1;
    QStringList panelsBeforeNo;
    QStringList panelsAfterNo;
    ports.pump.onPump = [&](int) {
        if (gJobState == platform::JobPaused) gJobState = platform::JobRunning;
        if (rowsAtNo < 0 && steps() >= 4) {
            panelsBeforeNo << platform::statusText("Calculation") << platform::statusText("Status");
            app::dispatchCommand("mnuFileJob", 3);
            rowsAtNo = steps();
            panelsAfterNo << platform::statusText("Calculation") << platform::statusText("Status");
            EXPECT_EQ(gJobState, platform::JobRunning);
        } else if (rowsAtYes < 0 && rowsAtNo >= 0 && steps() >= rowsAtNo + 3) {
            app::dispatchCommand("mnuFileJob", 3);
            rowsAtYes = steps();
            EXPECT_EQ(gJobState, platform::JobEnded);
            app::dispatchCommand("mnuFileJob", 0);
            app::dispatchCommand("mnuFileJob", 2);
        }
    };
    app::dispatchCommand("mnuFileJob", 0);

    ASSERT_GE(rowsAtNo, 0);
    ASSERT_GE(rowsAtYes, 0);
    ASSERT_EQ(panelsBeforeNo.size(), 2);
    EXPECT_FALSE(panelsBeforeNo.contains("Edit"));
    EXPECT_EQ(panelsAfterNo, panelsBeforeNo);
    EXPECT_EQ(steps(), rowsAtYes); // no step after the Yes
    EXPECT_EQ(answers.prompts.count(kEndQuestion), 2);
    EXPECT_EQ(windows.statesAtCloseAll, QList<int>{1}); // one run only
    EXPECT_EQ(platform::statusText("Calculation"), "Edit");
    EXPECT_EQ(platform::statusText("Status"), "Idle");
    EXPECT_EQ(gJobState, platform::JobEnded);
    EXPECT_FALSE(app::jobUnderWay());
    EXPECT_TRUE(surface.itemVisible("mnuFileJob", 0));
    EXPECT_TRUE(surface.itemEnabled("mnuFileJob", 2));
}

// Next from the edit state runs in single steps: state 2, and the solver pauses at the
// end of each stage and after each loading step (state 3, Status "Pause"). Next gives
// Status "Pause" and state 2 up to the next step, exactly one step further; Start gives
// Status "Start" and state 1, and the run goes on to its end.
TEST_F(JobCommands, SingleStepsThenRunning) {
    open("rc-beam");
    QString firstPoll;
    QStringList seen;
    int stepPauses = 0;
    ports.pump.onPump = [&](int) {
        if (firstPoll.isEmpty())
            firstPoll = QString("%1 %2").arg(gJobState).arg(platform::statusText("Status"));
        if (gJobState != platform::JobPaused) return;
        const QString status = platform::statusText("Status");
        if (status != "Pause") { // the end of a stage before the loading
            app::dispatchCommand("mnuFileJob", 2);
            return;
        }
        ++stepPauses;
        seen << QString("paused at %1").arg(steps());
        const int16_t click = stepPauses == 1 ? 2 : 0; // Next, then Start
        app::dispatchCommand("mnuFileJob", click);
        seen << QString("%1 %2 %3")
                    .arg(click == 2 ? "Next" : "Start")
                    .arg(gJobState)
                    .arg(platform::statusText("Status"));
    };
    app::dispatchCommand("mnuFileJob", 2);

    EXPECT_EQ(firstPoll, "2 Start");
    // The loading's first step is a row of the table; Next adds exactly one more.
    EXPECT_EQ(seen, QStringList({"paused at 1", "Next 2 Pause", "paused at 2", "Start 1 Start"}));
    EXPECT_GT(steps(), 5); // the run went on after Start
    EXPECT_EQ(gJobState, platform::JobEnded);
    EXPECT_EQ(platform::statusText("Status"), "Idle");
}

// The job closes however the run ended: cancelled at the start question, or an error
// passing out of the run after the solver text file was opened. The error is shown after
// the job closed, and the file is closed.
TEST_F(JobCommands, JobClosesOnCancelAndOnError) {
    open("rc-beam");
    util::fncUtilIniWrite("Option", "FileSolver", "1");

    answers.add(kStartQuestion, {Answer::Cancel});
    app::dispatchCommand("mnuFileJob", 0);
    EXPECT_EQ(answers.prompts, QStringList{kStartQuestion});
    EXPECT_EQ(jobPanelWrites().mid(jobPanelWrites().size() - 2),
              QStringList({"Calculation=Edit", "Status=Idle"}));
    EXPECT_EQ(gJobState, platform::JobEnded);
    EXPECT_EQ(windows.shown, 1); // the Section Parameter table only, before the question

    // The first result window fails: the solver text file is open by then.
    gJobState = platform::JobEdit;
    windows.shown = 0;
    bool fileOpenAtError = false;
    windows.onShow = [&] {
        if (windows.shown != 2) return;
        fileOpenAtError = solver::solverTextFile().isOpen();
        platform::raiseInternalError("test window");
    };
    // The box of the error tells what the panels, the state and the file were then.
    QString atError;
    answers.onBox = [&](const platform::MessageRequest& r) {
        if (r.icon == platform::Icon::Critical)
            atError = r.prompt + " | " + platform::statusText("Calculation") + "/" +
                      platform::statusText("Status") + " " + QString::number(gJobState) +
                      (solver::solverTextFile().isOpen() ? " file open" : " file closed");
    };
    const bool ok = app::dispatchCommand("mnuFileJob", 0);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(fileOpenAtError);
    EXPECT_EQ(atError, "Internal error 51 in test window. | Edit/Idle 4 file closed");
    EXPECT_EQ(gJobState, platform::JobEnded);
    EXPECT_FALSE(app::jobUnderWay());
    EXPECT_TRUE(surface.itemVisible("mnuFileJob", 0)); // Start is offered again
}

// However a job's run ends (to its end, ended by the user, cancelled at the start
// question), the active child window sets its commands again once, after the job has
// closed in state 4, so that it offers what the ended state allows (Close All).
TEST_F(JobCommands, TheActiveChildSetsItsCommandsAgainWhenTheJobCloses) {
    open("rc-beam");
    answers.add(kEndQuestion, {Answer::Yes});
    answers.add(kStartQuestion, {Answer::Ok, Answer::Ok, Answer::Cancel});
    bool end = false;
    QStringList meanwhile; // refreshes while the run went on
    ports.pump.onPump = [&](int) {
        if (gJobState == platform::JobPaused) gJobState = platform::JobRunning;
        meanwhile << frame.refreshes;
        if (end && steps() >= 2) {
            end = false;
            app::dispatchCommand("mnuFileJob", 3);
        }
    };
    const char* ways[] = {"to its end", "ended by End", "cancelled at the start question"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        frame.refreshes.clear();
        meanwhile.clear();
        end = QString(way).contains("End");
        app::dispatchCommand("mnuFileJob", 0);
        EXPECT_TRUE(meanwhile.isEmpty());
        EXPECT_EQ(frame.refreshes, QStringList{"4 Idle"});
    }
    EXPECT_EQ(answers.prompts.count(kEndQuestion), 1);
    EXPECT_EQ(answers.prompts.count(kStartQuestion), 3);
}

// The step box's focus: only the user's own focus (click, Tab, Backtab, shortcut) counts,
// and it switches a running or single-stepped job to single steps; in states 0, 3 and 4
// nothing changes; another state is the internal error 51.
TEST_F(JobCommands, StepBoxFocus) {
    struct Reason {
        Qt::FocusReason reason;
        bool counts;
    };
    const Reason reasons[] = {
        {Qt::MouseFocusReason, true},         {Qt::TabFocusReason, true},
        {Qt::BacktabFocusReason, true},       {Qt::ShortcutFocusReason, true},
        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
        {Qt::OtherFocusReason, false},        {Qt::MenuBarFocusReason, false},
    };
    for (const Reason& r : reasons)
        EXPECT_EQ(app::stepBoxFocusByUser(r.reason), r.counts) << int(r.reason);

    struct Case {
        int16_t state;
        int16_t after;
        QStringList panels;
        bool error;
    };
    const Case cases[] = {
        {0, 0, {}, false},
        {1, 2, {"Status=Pause"}, false},
        {2, 2, {"Status=Pause"}, false},
        {3, 3, {}, false},
        {4, 4, {}, false},
        {5, 5, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        gJobState = c.state;
        ports.status.writes.clear();
        bool error = false;
        try {
            app::fncMdiStepBoxGotFocus();
        } catch (const platform::InternalError&) {
            error = true;
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(gJobState, c.after);
        EXPECT_EQ(jobPanelWrites(), c.panels);
    }
}

// Closing the program during a run: No keeps the run going; Yes ends it, and the close is
// made again once the job has closed ("Edit"/"Idle", no run on the stack), with its
// closing work. Without a run the check lets the close go on unasked. The About box's
// "Clean" during a run stops the solver at its next poll.
TEST_F(JobCommands, ClosingDuringARun) {
    EXPECT_TRUE(app::fncMdiJobQueryClose());
    EXPECT_TRUE(answers.prompts.isEmpty());

    open("rc-beam");
    util::fncUtilIniWrite("Option", "FileSolver", "1");
    answers.add(kEndQuestion, {Answer::No, Answer::Yes});
    int step = 0;
    int rowsAtYes = -1;
    ports.pump.onPump = [&](int) {
        if (gJobState == platform::JobPaused) gJobState = platform::JobRunning;
        if (step == 0 && steps() >= 3) {
            ++step;
            EXPECT_FALSE(app::fncMdiJobQueryClose()); // No
            EXPECT_EQ(gJobState, platform::JobRunning);
        } else if (step == 1 && steps() >= 6) {
            ++step;
            EXPECT_FALSE(app::fncMdiJobQueryClose()); // Yes: the close waits
            EXPECT_EQ(gJobState, platform::JobEnded);
            EXPECT_TRUE(solver::solverTextFile().isOpen());
            rowsAtYes = steps();
        }
    };
    app::dispatchCommand("mnuFileJob", 0);

    EXPECT_EQ(answers.prompts.count(kEndQuestion), 2);
    EXPECT_EQ(frame.stepsAtClose, rowsAtYes);
    EXPECT_EQ(solver::solverTable().rows(), 0); // closed with its window
    EXPECT_FALSE(solver::solverTextFile().isOpen());
    EXPECT_EQ(frame.calls, QStringList({"close asked: Edit/Idle", "end program"}));
    EXPECT_TRUE(app::programEnding());

    // "Clean" in the About box while the solver runs.
    app::resetProgramEnding();
    frame.calls.clear();
    open("rc-beam"); // the closing work above closed the document
    util::fncUtilIniWrite("Option", "FileSolver", "0");
    gJobState = platform::JobEdit;
    solver::layoutSolverTable();
    int rowsAtClean = -1;
    ports.pump.onPump = [&](int) {
        if (gJobState == platform::JobPaused) gJobState = platform::JobRunning;
        if (rowsAtClean < 0 && steps() >= 3) {
            app::endProgramWithoutClosingWork();
            rowsAtClean = steps();
        }
    };
    app::dispatchCommand("mnuFileJob", 0);
    EXPECT_EQ(steps(), rowsAtClean);
    EXPECT_EQ(frame.calls, QStringList({"end program"}));
}

// A list of files stops when the program was closed during one of its runs.
TEST_F(JobCommands, ClosingDuringABatchEndsTheList) {
    const QString first = open("rc-beam", "first");
    const QString second = open("rc-beam", "second");
    int closes = 0;
    ports.pump.onPump = [&](int) {
        if (gJobState == platform::JobPaused) gJobState = platform::JobRunning;
        if (closes == 0 && steps() >= 3) {
            ++closes;
            answers.add(kEndQuestion, {Answer::Yes});
            app::fncMdiJobQueryClose();
        }
    };
    app::processCommandLine({first, second});
    EXPECT_TRUE(app::programEnding());
    EXPECT_EQ(app::gFilePath, first); // the second was never opened
    EXPECT_TRUE(QFile::exists(first + ".txt"));
    EXPECT_FALSE(QFile::exists(second + ".txt"));
    EXPECT_FALSE(app::gBatch);
}

} // namespace
