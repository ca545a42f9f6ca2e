// The calculation job on the real main window, offscreen: a copy of the example
// reinforced-concrete beam run with the chart windows and the result tables, the
// toolbar's Start, Pause, Next and End clicked while the solver pumps events, the step
// box clicked during the run, the program closed during the run, the main window
// minimized for the run, Object > Section Parameter, and two examples from the command
// line; the Solver table following its newest row while running and at Next.
#include "../run_fixture.h"
#include "app/batch_runs.h"
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/document_commands.h"
#include "frame/gui/child_form.h"
#include "app/gui/mdi_main.h"
#include "app/job_commands.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/text_measure.h"
#include "common/answer_book.h"
#include "common/hooked_pump.h"
#include "common/main_window_session.h"
#include "common/title_bar.h"
#include "common/waits.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/qt_ports.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "model/records.h"
#include "sheets/gui/frm_grid.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

using namespace kova;
using namespace kova::app;
using kova::app::gui::MdiMain;
using platform::Answer;
using platform::gJobState;

namespace {

const QString kEndQuestion = QStringLiteral("End calculation ?");
const QByteArray kLeadingHeader = "Load Total\tLoad Live\tLoad Dead\tLoad PreLoading\t";

QString examplePath(const char* name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

using kova::testing::closeBoxOf;
using kova::testing::HookedPump;

class JobWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    kova::testing::AnswerBook answers;
    HookedPump pump;
    std::unique_ptr<MdiMain> w;
    QStringList ends; // the program's end, with the panels at that moment
    QString input;
    int started = 0; // the runs begun so far

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(kova::testing::useShortRunSettings(dir.path()));
        platform::Ports p = platform::ports();
        p.pump = &pump;
        platform::installPorts(p);
        gJobState = platform::JobEdit;
        resetProgramEnding();
        solver::layoutSolverTable(); // no steps left from another test

        // The loading follows the ranges of the settings ("Scheme"), not a fixed step.
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
        w = std::make_unique<MdiMain>();
        w->setEndProgram([this] {
            ends << platform::statusText("Calculation") + "/" + platform::statusText("Status");
        });
        ASSERT_TRUE(kova::testing::showMainWindow(*w));
        charts::gui::installChartWindows();
        tables::gui::installTableWindows();

        input = dir.filePath("rc-beam.inp");
        ASSERT_TRUE(QFile::copy(examplePath("rc-beam.inp"), input));
        ASSERT_TRUE(fncMdiOpenFile(input));
    }
    void TearDown() override {
        pump.hook = nullptr;
        kova::testing::closeMainWindow(w);
    }

    void option(const char* key, const char* value) {
        util::fncUtilIniWrite("Option", QString::fromLatin1(key), QString::fromLatin1(value));
    }
    static int steps() { return solver::solverTable().rows() - 4; }
    void click(const char* key) { w->button(QString::fromLatin1(key))->trigger(); }
    // The user goes on from a pause of the solver (the live load's, a watch's).
    void resumePause() {
        if (gJobState == platform::JobPaused) click("Start");
    }
    bool shown(const char* item, int16_t index, const char* key) const {
        const bool onMenu = w->item(QString::fromLatin1(item), index)->isVisible();
        const bool onBar = w->button(QString::fromLatin1(key))->isVisible();
        EXPECT_EQ(onMenu, onBar) << key;
        return onMenu && onBar;
    }
    // The open child windows in creation order, as "class tag".
    enum class Only { Any, Normal, Minimized };
    QStringList childWindows(Only only = Only::Any) const {
        QStringList out;
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
            if (s->isHidden()) continue;
            if (only == Only::Normal && s->isMinimized()) continue;
            if (only == Only::Minimized && !s->isMinimized()) continue;
            out << s->widget()->objectName() + " " + s->widget()->property("tag").toString();
        }
        return out;
    }
    QMdiSubWindow* subWindow(const QString& id) const {
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
            if (s->widget()->objectName() + " " + s->widget()->property("tag").toString() == id)
                return s;
        return nullptr;
    }
    QList<QMdiSubWindow*> normalWindows() const {
        QList<QMdiSubWindow*> out;
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (!s->isHidden() && !s->isMinimized()) out << s;
        return out;
    }
};

// With the default window settings, the run opens its windows in the order of its window
// table, the beam and section figures last (minimized); the Solver table and seven charts
// stay normal, tiled vertically (eight windows:
// four columns of two, filled from the top, in window order) above the row of icons, and
// every window opened while running has Close greyed. The Solver table shows the
// solver's grid, and with "FileSolver" 1 the solver text file begins with its header.
TEST_F(JobWindow, TheRunsWindows) {
    option("FileSolver", "1");
    bool checked = false;
    pump.hook = [&] {
        resumePause();
        if (checked || steps() < 2) return;
        checked = true;
        EXPECT_EQ(gJobState, platform::JobRunning);
        EXPECT_EQ(
            childWindows(),
            QStringList({"frmTable 5", "frmTable 7", "frmTable 1", "frmTable 0", "frmTable 6",
                         "frmChart 14", "frmChart 13", "frmChart 12", "frmChart 11", "frmChart 10",
                         "frmChart 9", "frmChart 8", "frmChart 7", "frmChart 6", "frmChart 5",
                         "frmChart 4", "frmChart 3", "frmChart 2", "frmChart 0", "frmChart 1"}));
        EXPECT_EQ(childWindows(Only::Normal),
                  QStringList({"frmTable 6", "frmChart 13", "frmChart 11", "frmChart 10",
                               "frmChart 6", "frmChart 4", "frmChart 3", "frmChart 2"}));
        const QList<QMdiSubWindow*> normal = normalWindows();
        ASSERT_EQ(normal.size(), 8);
        const QRect area = w->mdiArea()->viewport()->rect();
        int iconsTop = area.bottom();
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
            if (s->isMinimized()) iconsTop = std::min(iconsTop, s->geometry().top());
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const QRect g = normal[i]->geometry();
            const int column = i / 2;
            EXPECT_NEAR(g.left(), area.width() * column / 4, 1);
            EXPECT_NEAR(g.width(), area.width() / 4, 1);
            if (i % 2 == 1) {
                EXPECT_EQ(g.top(), normal[i - 1]->geometry().bottom() + 1);
            }
            EXPECT_LE(g.bottom(), iconsTop);
        }
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
            EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint)
                << s->windowTitle().toStdString();

        QMdiSubWindow* solverTable = normal.first();
        EXPECT_EQ(solverTable->windowTitle(), "Table - Solver");
        auto* form = qobject_cast<gui::ChildForm*>(solverTable->widget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->grid(), &solver::solverTable());
    };
    click("Start");
    ASSERT_TRUE(checked);
    const int rows = steps();
    EXPECT_EQ(rows, 10); // the ten steps of the settings
    QFile text(input + ".txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = text.readAll().split('\n');
    EXPECT_TRUE(lines.first().startsWith(kLeadingHeader));
    EXPECT_EQ(lines.size(), 1 + rows + 1); // the header, a line a step, nothing after CR LF
}

// A second run in the same session closes the first run's windows and opens them all
// again, the result tables among them, although the closed windows are only deleted
// later by the event loop.
TEST_F(JobWindow, ASecondRunOpensItsWindowsAgain) {
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    QList<QStringList> normal;
    bool tableLaidOut = false; // the Solver table of this run, not the last one's rows
    pump.hook = [&] {
        resumePause();
        if (steps() < 2) tableLaidOut = true;
        if (tableLaidOut && steps() >= 2 && normal.size() < started) {
            normal << childWindows(Only::Normal);
            tableLaidOut = false;
        }
    };
    started = 1;
    click("Start");
    started = 2;
    click("Start");
    ASSERT_EQ(normal.size(), 2);
    EXPECT_EQ(normal[0], normal[1]);
    EXPECT_EQ(normal[1].first(), "frmTable 6");
    EXPECT_EQ(childWindows().filter("frmTable"),
              QStringList({"frmTable 5", "frmTable 7", "frmTable 1", "frmTable 0", "frmTable 6"}));
}

// At the pause where the tension bars yield, Start is shown and Pause hidden in the menu
// and on the toolbar. Next then runs one step and pauses ("Pause", state 2, then 3); Start
// runs on ("Start", state 1, Pause shown again); End answered Yes ends the run at once.
TEST_F(JobWindow, PauseNextStartEnd) {
    answers.add(kEndQuestion, {Answer::Yes});
    QStringList seen;
    int stepsAtEnd = -1;
    pump.hook = [&] {
        const QString status = platform::statusText("Status");
        if (seen.isEmpty() && gJobState == platform::JobPaused && status != "Watch") {
            click("Start"); // the live load's pause comes first
        } else if (seen.isEmpty() && gJobState == platform::JobPaused) {
            seen << "paused " + status +
                        QString(" start %1 pause %2")
                            .arg(shown("mnuFileJob", 0, "Start"))
                            .arg(shown("mnuFileJob", 1, "Pause"));
            click("Next");
            seen << QString("Next %1 %2").arg(gJobState).arg(platform::statusText("Status"));
        } else if (seen.size() == 2 && gJobState == platform::JobPaused) {
            seen << "paused " + status;
            click("Start");
            seen << QString("Start %1 %2 pause %3")
                        .arg(gJobState)
                        .arg(platform::statusText("Status"))
                        .arg(shown("mnuFileJob", 1, "Pause"));
        } else if (seen.size() == 4 && stepsAtEnd < 0) {
            click("End");
            stepsAtEnd = steps();
            seen << QString("End %1").arg(gJobState);
        }
    };
    click("Start");

    EXPECT_EQ(seen, QStringList({"paused Watch start 1 pause 0", "Next 2 Pause", "paused Pause",
                                 "Start 1 Start pause 1", "End 4"}));
    EXPECT_EQ(steps(), stepsAtEnd);
    EXPECT_EQ(platform::statusText("Calculation"), "Edit");
    EXPECT_EQ(platform::statusText("Status"), "Idle");
    EXPECT_TRUE(shown("mnuFileJob", 0, "Start"));
    EXPECT_FALSE(w->item("mnuFileJob", 3)->isEnabled());
    EXPECT_FALSE(w->button("End")->isEnabled());
}

// Window > Close All, off in the active result window while the run goes on, is offered
// as soon as the run ends, without another click on a child window: after a run to its
// end, a run ended by End, and a run that ends early (cancelled at the start question,
// the Section Parameter table open and active).
TEST_F(JobWindow, CloseAllIsOfferedWhenTheRunEnds) {
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    QAction* closeAll = w->item("mnuWindowAll", 2);
    struct Way {
        const char* what;
        bool end;    // End at the second step
        bool cancel; // Cancel at the start question
    };
    const Way ways[] = {
        {"to its end", false, false}, {"ended by End", true, false}, {"ends early", false, true}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The step box names the curvature step in the question (a run may change it).
        const QString startQuestion = "Curvature step for loading is " +
                                      w->stepBox()->currentText() + ".  Are you sure to start ?";
        answers.clear();
        answers.add(startQuestion, {way.cancel ? Answer::Cancel : Answer::Ok});
        answers.add(kEndQuestion, {Answer::Yes});
        // While running, from the question on (every child window is then one the run
        // opened): the child window active at the question, and whether Close All was on.
        QString activeAtQuestion;
        bool offeredMeanwhile = false;
        answers.onBox = [&](const platform::MessageRequest& r) {
            if (r.prompt != startQuestion) return;
            const ChildPtr active = w->activeChild();
            activeAtQuestion = active ? active->className() + " " + active->tag() : "(none)";
            offeredMeanwhile = closeAll->isEnabled();
        };
        bool ended = false;
        pump.hook = [&] {
            if (activeAtQuestion.isEmpty() || ended) return;
            if (closeAll->isEnabled()) offeredMeanwhile = true;
            if (way.end && steps() >= 2) {
                ended = true;
                click("End");
            }
        };
        click("Start");
        pump.hook = nullptr;
        answers.onBox = nullptr;
        EXPECT_EQ(gJobState, platform::JobEnded);
        EXPECT_EQ(answers.prompts.count(kEndQuestion), way.end ? 1 : 0);
        EXPECT_EQ(activeAtQuestion, "frmTable 5"); // the Section Parameter table
        EXPECT_FALSE(offeredMeanwhile);
        const ChildPtr active = w->activeChild();
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(closeAll->isEnabled()) << active->caption().toStdString();
        if (way.cancel) EXPECT_EQ(childWindows(), QStringList{"frmTable 5"});
    }
}

// A click into the step box while the run goes on switches it to single steps; the focus
// the box gets back when the main window is activated again changes nothing. The box
// takes no input method.
TEST_F(JobWindow, StepBoxClickedDuringTheRun) {
    option("MessagesPauseWatch", "0");
    QLineEdit* edit = w->stepBox()->lineEdit();
    QStringList seen;
    pump.hook = [&] {
        if (seen.isEmpty()) resumePause();
        if (!seen.isEmpty() || steps() < 2) return;
        w->setFocus(Qt::OtherFocusReason);
        edit->setFocus(Qt::ActiveWindowFocusReason);
        seen << QString("returned %1").arg(gJobState);
        w->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(edit, Qt::LeftButton);
        seen << QString("clicked %1 %2 ime %3")
                    .arg(gJobState)
                    .arg(platform::statusText("Status"))
                    .arg(edit->testAttribute(Qt::WA_InputMethodEnabled));
        answers.add(kEndQuestion, {Answer::Yes});
        click("End");
    };
    click("Start");
    EXPECT_EQ(seen, QStringList({"returned 1", "clicked 2 Pause ime 0"}));
}

// Every step of a Scheme run writes its range into the step box. The user clicks into the
// box (the run goes on by single steps) and puts the caret after "R": the Next steps that
// write the same "Range1" leave the caret and the selection where the user put them.
TEST_F(JobWindow, TheStepBoxKeepsItsCaretWhileTheRunWritesTheSameRange) {
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    option("WindowStateFocusPause", "0"); // a watch's mark leaves the focus where it is
    QLineEdit* edit = w->stepBox()->lineEdit();
    int clickedAt = -1;
    bool ended = false;
    QStringList seen; // the caret and whether text is selected, at each single step's pause
    const auto end = [&] {
        ended = true;
        answers.add(kEndQuestion, {Answer::Yes});
        click("End");
    };
    pump.hook = [&] {
        if (ended) return;
        if (clickedAt < 0) {
            if (steps() < 1) return;
            QTest::mouseClick(edit, Qt::LeftButton);
            clickedAt = steps();
            return;
        }
        if (gJobState != platform::JobPaused) return;
        if (!edit->hasFocus() || edit->text() != "Range1") return end();
        if (seen.isEmpty()) {
            edit->setCursorPosition(1);
            seen << "put";
        } else {
            seen << QString("%1 %2").arg(edit->cursorPosition()).arg(edit->hasSelectedText());
        }
        if (seen.size() < 4) return click("Next");
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        seen << "selected " + edit->selectedText();
        end();
    };
    click("Start");
    ASSERT_GE(clickedAt, 1);
    EXPECT_EQ(seen, QStringList({"put", "1 0", "1 0", "1 0", "selected R"}));
}

// The ways a user can close a child window: the close box on its title bar (normal or as
// an icon), Close on its system menu and its key (Ctrl+W here), Ctrl+F4 (here Object >
// PreTendon, which the frame's Close would otherwise claim) and Window > Close All.
enum class CloseWay { CloseBox, SystemMenu, CloseKey, CtrlF4, CloseAll };

const char* closeWayName(CloseWay way) {
    switch (way) {
    case CloseWay::CloseBox:
        return "close box";
    case CloseWay::SystemMenu:
        return "system menu";
    case CloseWay::CloseKey:
        return "Close key";
    case CloseWay::CtrlF4:
        return "Ctrl+F4";
    case CloseWay::CloseAll:
        return "Close All";
    }
    return "";
}

// The solver text file the headless runner writes for a copy of `input` with the
// settings file of the test's folder.
QByteArray runnerSolverText(const QString& input, const QString& folder) {
    const QString runDir = QDir(folder).filePath("runner");
    QDir().mkpath(runDir);
    const QString copy = QDir(runDir).filePath(QFileInfo(input).fileName());
    QFile::remove(copy);
    QFile::remove(copy + ".txt");
    if (!QFile::copy(input, copy)) return {};
    QProcess p;
    p.start(QStringLiteral(KOVA_RUNNER_PATH),
            {"--step", "Scheme", copy, QDir(folder).filePath("Kova.ini")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    QFile text(copy + ".txt");
    return text.open(QIODevice::ReadOnly) ? text.readAll() : QByteArray();
}

// A job begun with Next keeps the windows it opened, as one begun with Start does: at the
// pause after its first step, every way of closing the Solver table, the Log, the other
// tables, a live chart and both figures leaves them open (the close box is gone, the
// system menu's Close and Close All are off). Start then takes the run to its end, and
// its solver text file is byte for byte the headless runner's; Close All closes them
// once the run has ended.
TEST_F(JobWindow, ANextBegunRunKeepsTheWindowsItOpened) {
    option("FileSolver", "1");
    // The Solver table, the Log, the Section Parameter and Solid tables, a live chart (Moment
    // - Curvature) and both figures.
    const QStringList opened{"frmTable 6", "frmTable 7", "frmTable 5", "frmTable 0",
                             "frmChart 2", "frmChart 1", "frmChart 0"};
    const QByteArray expected = runnerSolverText(input, dir.path());
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_EQ(expected.count('\n'), 1 + 10);
    for (const CloseWay way : {CloseWay::CloseBox, CloseWay::SystemMenu, CloseWay::CloseKey,
                               CloseWay::CtrlF4, CloseWay::CloseAll}) {
        SCOPED_TRACE(closeWayName(way));
        answers.clear();
        QFile::remove(input + ".txt"); // the last way's, which would be asked about
        QStringList left;              // the windows closed at the pause
        bool tried = false;
        pump.hook = [&] {
            if (gJobState != platform::JobPaused) return;
            if (!tried) {
                tried = true;
                for (const QString& id : opened) {
                    QMdiSubWindow* sub = subWindow(id);
                    if (!sub) {
                        left << id + " (not open)";
                        continue;
                    }
                    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint)
                        << id.toStdString();
                    EXPECT_TRUE(closeBoxOf(sub).isEmpty()) << id.toStdString();
                    switch (way) {
                    case CloseWay::CloseBox: {
                        // Where a window that can be closed has its close box.
                        const QRect box =
                            closeBoxOf(sub, sub->windowFlags() | Qt::WindowCloseButtonHint |
                                                Qt::WindowSystemMenuHint);
                        ASSERT_FALSE(box.isEmpty());
                        kova::testing::clickTitleBar(sub, box.center());
                        break;
                    }
                    case CloseWay::SystemMenu:
                        for (QAction* a : sub->systemMenu()->actions())
                            if (a->text().remove('&') == QLatin1String("Close")) {
                                EXPECT_FALSE(a->isEnabled()) << id.toStdString();
                                a->trigger();
                            }
                        break;
                    case CloseWay::CloseKey:
                        w->mdiArea()->setActiveSubWindow(sub);
                        QTest::keySequence(sub->widget(), QKeySequence::Close);
                        break;
                    case CloseWay::CtrlF4:
                        w->mdiArea()->setActiveSubWindow(sub);
                        QTest::keyClick(sub->widget(), Qt::Key_F4, Qt::ControlModifier);
                        break;
                    case CloseWay::CloseAll:
                        w->mdiArea()->setActiveSubWindow(sub);
                        EXPECT_FALSE(w->item("mnuWindowAll", 2)->isEnabled());
                        w->item("mnuWindowAll", 2)->trigger();
                        break;
                    }
                    QApplication::processEvents();
                }
                for (const QString& id : opened)
                    if (!subWindow(id) || subWindow(id)->isHidden()) left << id;
            }
            click("Start");
        };
        click("Next");
        pump.hook = nullptr;
        EXPECT_TRUE(tried);
        EXPECT_EQ(left.join(", ").toStdString(), "");
        EXPECT_EQ(gJobState, platform::JobEnded);
        EXPECT_EQ(answers.prompts.filter("Unexpected error").join(" | ").toStdString(), "");
        EXPECT_EQ(steps(), 10);
        QFile text(input + ".txt");
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll() == expected);
        // Once the run has ended, Close All closes them.
        const QList<QMdiSubWindow*> open = w->mdiArea()->subWindowList();
        if (!open.isEmpty()) w->mdiArea()->setActiveSubWindow(open.first());
        EXPECT_TRUE(w->item("mnuWindowAll", 2)->isEnabled());
        w->item("mnuWindowAll", 2)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(childWindows().join(", ").toStdString(), "");
    }
}

// Closing the main window during the run: No keeps the run going; Yes ends it, the solver
// text file is closed with the steps done, and then the program closes as ever (the
// unload writes its settings) once the job shows "Edit"/"Idle".
TEST_F(JobWindow, ClosingDuringTheRun) {
    option("FileSolver", "1");
    answers.add(kEndQuestion, {Answer::No, Answer::Yes});
    int stage = 0;
    int stepsAtYes = -1;
    pump.hook = [&] {
        resumePause();
        if (stage == 0 && steps() >= 2) {
            ++stage;
            w->close();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(gJobState, platform::JobRunning);
        } else if (stage == 1 && steps() >= 4) {
            ++stage;
            w->close();
            EXPECT_TRUE(w->isVisible()); // the close waits for the run
            EXPECT_EQ(gJobState, platform::JobEnded);
            stepsAtYes = steps();
        }
    };
    click("Start");

    EXPECT_EQ(answers.prompts.count(kEndQuestion), 2);
    EXPECT_EQ(ends, QStringList{"Edit/Idle"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(solver::solverTextFile().isOpen());
    QFile text(input + ".txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll().count('\n'), 1 + stepsAtYes);
    EXPECT_EQ(util::fncUtilIniGetString("mdiMain", "ToolToolBar_Step", "(none)"),
              w->stepBox()->currentText());
}

// "WindowStateMinimizeStart" 1: the main window is minimized while the solver runs and
// restored when it returns.
TEST_F(JobWindow, MainWindowMinimizedForTheRun) {
    option("WindowStateMinimizeStart", "1");
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    option("WindowStateRestorePause", "0");
    QList<bool> minimized;
    pump.hook = [&] {
        if (steps() >= 1) minimized << w->isMinimized();
    };
    click("Start");
    ASSERT_FALSE(minimized.isEmpty());
    EXPECT_FALSE(minimized.contains(false));
    EXPECT_FALSE(w->isMinimized());
}

// Object > Section Parameter opens the Section Parameter table alone, normal, and asks
// nothing; the job state and the panels stay.
TEST_F(JobWindow, SectionParameterOpensItsTableAlone) {
    const QString calculation = platform::statusText("Calculation");
    const QString status = platform::statusText("Status");
    w->item("mnuObjectSectionParameter")->trigger();
    EXPECT_EQ(childWindows(), QStringList{"frmTable 5"});
    EXPECT_EQ(childWindows(Only::Normal), QStringList{"frmTable 5"});
    EXPECT_TRUE(answers.prompts.isEmpty());
    EXPECT_EQ(gJobState, platform::JobEdit);
    EXPECT_EQ(platform::statusText("Calculation"), calculation);
    EXPECT_EQ(platform::statusText("Status"), status);
}

// Both examples given on the command line run one after the other, each writes its
// solver text file, and the batch mark is cleared afterwards.
TEST_F(JobWindow, TwoExamplesFromTheCommandLine) {
    const QString second = dir.filePath("pretensioned-beam.inp");
    ASSERT_TRUE(QFile::copy(examplePath("pretensioned-beam.inp"), second));
    QList<bool> batch;
    pump.hook = [&] {
        resumePause();
        if (batch.isEmpty() || batch.last() != gBatch) batch << gBatch;
    };
    processCommandLine({input, second});
    EXPECT_EQ(batch, QList<bool>{true});
    EXPECT_FALSE(gBatch);
    // Each document brings its own curvature step into the step box.
    EXPECT_EQ(answers.prompts.filter(QStringLiteral("Are you sure to start ?")),
              QStringList({"Curvature step for loading is Scheme.  Are you sure to start ?",
                           "Curvature step for loading is Range3.  Are you sure to start ?"}));
    for (const QString& file : {input, second}) {
        QFile text(file + ".txt");
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = text.readAll();
        EXPECT_TRUE(bytes.startsWith(kLeadingHeader));
        EXPECT_GT(bytes.count('\n'), 1);
    }
}

} // namespace

// The tension bars' Depth cleared with the Delete key in the Bar sheet: Start refuses the
// row with the sheet's message after the sheet's name, the run's only box, and no solver
// runs (the bars would otherwise sit at depth 0). After the job the Bar sheet, which
// Start closed, is open again and active with the cleared cell current, and can be
// closed as any sheet opened outside a run.
TEST_F(JobWindow, AClearedDepthIsRefusedAtStartWithItsMessageAlone) {
    sheets::gui::installSheetWindows();
    dispatchCommand(QStringLiteral("mnuObjectSetting"), int16_t(model::KindBar));
    sheets::gui::FrmGrid* f = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(f, nullptr);
    platform::FlexGrid& g = *f->grid();
    const int row = g.fixedRows(), col = g.colIndex(QStringLiteral("Depth"));
    ASSERT_EQ(g.textMatrix(row, col), "540"); // the example's tension bars, data row 1
    g.select(row, col, row, col);
    f->view()->setFocus();
    QTest::keyClick(f->view(), Qt::Key_Delete);
    ASSERT_EQ(g.textMatrix(row, col), "");
    answers.clear();
    click("Start");
    EXPECT_EQ(answers.prompts,
              QStringList{"Bar sheet: Numeric expression is required (1, Depth)."});
    ASSERT_FALSE(answers.shown.empty());
    EXPECT_EQ(answers.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(steps(), 0);

    EXPECT_EQ(gJobState, platform::JobEnded);
    f = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* sheet = w->mdiArea()->activeSubWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->widget(), f);
    EXPECT_TRUE(sheet->windowFlags() & Qt::WindowCloseButtonHint);
    const platform::FlexGrid& shown = *f->grid();
    EXPECT_EQ(shown.row(), row);
    EXPECT_EQ(shown.col(), col);
    EXPECT_EQ(shown.textMatrix(row, col), "");
}

// The tension bars' Diameter cleared (their Area, worked out from it, clears with it):
// Start refuses the Area, and after the job the Bar sheet has the Diameter current, where
// the user types the new diameter and the Area follows (pi 19^2 / 4 = 283.5287 mm2).
TEST_F(JobWindow, ARefusedAreaOpensTheBarSheetAtItsDiameter) {
    sheets::gui::installSheetWindows();
    dispatchCommand(QStringLiteral("mnuObjectSetting"), int16_t(model::KindBar));
    sheets::gui::FrmGrid* f = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(f, nullptr);
    platform::FlexGrid& g = *f->grid();
    const int row = g.fixedRows();
    const int diameter = g.colIndex(QStringLiteral("Diameter"));
    const int area = g.colIndex(QStringLiteral("Area"));
    g.select(row, diameter, row, diameter);
    f->view()->setFocus();
    QTest::keyClick(f->view(), Qt::Key_Delete);
    ASSERT_EQ(g.textMatrix(row, diameter), "");
    ASSERT_EQ(g.textMatrix(row, area), "");
    answers.clear();
    click("Start");
    EXPECT_EQ(answers.prompts, QStringList{"Bar sheet: Numeric expression is required (1, Area)."});
    EXPECT_EQ(steps(), 0);

    EXPECT_EQ(gJobState, platform::JobEnded);
    f = sheets::gui::sheetWindowWidget(model::KindBar);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(w->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->widget(), f);
    platform::FlexGrid& shown = *f->grid();
    EXPECT_EQ(shown.row(), row);
    EXPECT_EQ(shown.col(), diameter);
    f->view()->setFocus();
    QTest::keyClicks(f->view(), QStringLiteral("19"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.textMatrix(row, diameter) == "19"; }, 10000))
        << shown.textMatrix(row, diameter).toStdString();
    EXPECT_NEAR(shown.textMatrix(row, area).toDouble(), 283.528736986479, 1e-9);
}

// The Solver table follows its newest row (the current one, framed) one row a step, in
// the default layout of the run's windows at the toolbar's step 0.002. While the run goes
// on, the grid's top row stays the same number of rows above the newest row at every
// step the hook sees; paused, each Next moves the top row by one row, and the view, once
// it has taken the step, shows the newest row whole in the same place.
TEST_F(JobWindow, TheSolverTableFollowsItsNewestRowOneRowAStep) {
    option("MessagesPauseWatch", "0");
    option("MessagesPauseLiveLoad", "0");
    w->stepBox()->setCurrentText("0.002");
    const platform::FlexGrid& g = solver::solverTable();
    platform::GridWidget* view = nullptr;
    std::set<int> runningOffsets; // newest row - top row, at the steps seen while running
    struct Paused {
        int top, row, y;
    };
    std::vector<Paused> paused;
    bool pauseClicked = false;
    int nexts = 0;
    pump.hook = [&] {
        if (!view) {
            for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
                if (s->windowTitle() == "Table - Solver")
                    view = s->findChild<platform::GridWidget*>();
            if (!view) return;
        }
        if (gJobState == platform::JobRunning) {
            if (steps() >= 100) runningOffsets.insert(g.row() - g.topRow());
            if (steps() >= 300 && !pauseClicked) {
                pauseClicked = true;
                click("Pause");
            }
            return;
        }
        if (gJobState != platform::JobPaused) return;
        // The view has taken the step: it shows the grid's top row at its edge.
        if (view->rowAt(0) != g.topRow()) return;
        const int y = view->rowViewportPosition(g.row());
        EXPECT_LE(y + view->rowHeight(g.row()), view->viewport()->height()) << "row " << g.row();
        // The first Next after Pause ends the step the run was in, which adds no row.
        if (paused.empty() || paused.back().row != g.row())
            paused.push_back({g.topRow(), g.row(), y});
        if (paused.size() < 11 && ++nexts < 20) {
            click("Next");
        } else {
            answers.add(kEndQuestion, {Answer::Yes});
            click("End");
        }
    };
    click("Start");
    ASSERT_NE(view, nullptr);
    ASSERT_GT(g.row() - g.topRow(), 3); // the view was full
    EXPECT_EQ(runningOffsets.size(), 1u);
    ASSERT_EQ(paused.size(), 11u);
    for (size_t i = 1; i < paused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paused[i].row, paused[i - 1].row + 1);
        EXPECT_EQ(paused[i].top, paused[i - 1].top + 1);
        EXPECT_EQ(paused[i].y, paused[i - 1].y);
    }
}
