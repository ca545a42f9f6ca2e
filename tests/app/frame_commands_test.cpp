// The frame's own commands over scripted ports: the bar toggles, the Window menu over
// fake children, Help and Home Page, the openers, the clipboard watch, the close chain,
// the unload and the frame's part of a new document.
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/new_document.h"
#include "frame/openers.h"
#include "frame/window_port.h"
#include "frame_fixture.h"
#include "platform/internal_error.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "util/help.h"
#include "util/recent_paths.h"

#include <QDir>
#include <QFile>

using namespace kova;
using namespace kova::app;

namespace {

class FrameCommands : public kova::testing::FrameTest {
protected:
    void TearDown() override {
        openers() = Openers{};
        setHomePageAddress(QString());
        setCloseCheck(CloseCheck::RunningJob, {});
        setCloseCheck(CloseCheck::UnsavedDocument, {});
        FrameTest::TearDown();
    }
};

} // namespace

// Each toggle inverts its check mark and shows or hides its bar to match; twice gives
// the bar back. Another index is internal error 51.
TEST_F(FrameCommands, BarTogglesFollowTheirCheckMarks) {
    fncMdiToolBarClick(0);
    fncMdiToolBarClick(1);
    EXPECT_FALSE(surface.itemChecked("mnuToolBar", 0));
    EXPECT_FALSE(surface.itemChecked("mnuToolBar", 1));
    fncMdiToolBarClick(0);
    fncMdiToolBarClick(1);
    EXPECT_TRUE(surface.itemChecked("mnuToolBar", 0));
    EXPECT_TRUE(surface.itemChecked("mnuToolBar", 1));
    EXPECT_EQ(frame.calls, (QStringList{"tool bar hidden", "tool bar shown"}));
    EXPECT_EQ(windows.calls, (QStringList{"status bar hidden", "status bar shown"}));
    EXPECT_THROW(fncMdiToolBarClick(2), platform::InternalError);
}

// Close All over three children, the second refusing: each is asked once, the refusing
// one stays open, and the report says not all closed. A child that closed meanwhile is
// not asked.
TEST_F(FrameCommands, CloseEachChildAsksEveryChildOnce) {
    QStringList log;
    auto a = child("A", &log);
    auto b = child("B", &log, true);
    auto c = child("C", &log);
    EXPECT_FALSE(closeEachChild({a, b, c}));
    EXPECT_EQ(log, (QStringList{"A close", "B close", "C close"}));
    EXPECT_FALSE(a->isOpen());
    EXPECT_TRUE(b->isOpen());
    EXPECT_FALSE(c->isOpen());

    log.clear();
    EXPECT_TRUE(closeEachChild({a, c}));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(closeEachChild({}));
}

// Minimize All and Restore All set each child's state, then arrange the icons; Close All
// goes through the window port; another index is 51.
TEST_F(FrameCommands, WindowAllActsOnTheChildrenListedAtTheStart) {
    QStringList log;
    frame.kids = {child("A", &log), child("B", &log)};
    fncMdiWindowAll(0);
    fncMdiWindowAll(1);
    EXPECT_EQ(log, (QStringList{"A state 1", "B state 1", "A state 0", "B state 0"}));
    fncMdiWindowAll(2);
    EXPECT_EQ(windows.calls, (QStringList{"arrange 3", "arrange 3", "close all"}));
    EXPECT_GE(ports.pump.pumps, 3);
    EXPECT_THROW(fncMdiWindowAll(3), platform::InternalError);
    EXPECT_THROW(fncMdiWindowAll(-1), platform::InternalError);
}

// The hidden "(Do nothing)" arrangement changes nothing; Arrange Icons is code 3.
TEST_F(FrameCommands, ArrangementIndexes) {
    for (int16_t i : {0, 1, 2, 3, 4})
        fncMdiWindowArrange(i);
    EXPECT_EQ(windows.calls, (QStringList{"arrange 0", "arrange 1", "arrange 2", "arrange 3"}));
    EXPECT_THROW(fncMdiWindowArrange(5), platform::InternalError);
}

// Resize takes the active child, or the main window when none is active.
TEST_F(FrameCommands, ResizeTakesTheActiveChildOrTheMainWindow) {
    QStringList log;
    fncMdiWindowResize();
    frame.active = child("Table - Solver", &log);
    fncMdiWindowResize();
    EXPECT_EQ(frame.calls, (QStringList{"resize main window", "resize Table - Solver"}));
}

// Help without its file and Home Page without an address say so; with an address set,
// Home Page hands it to the shell; another index is 51.
TEST_F(FrameCommands, HelpAndHomePage) {
    ASSERT_FALSE(QFile::exists(util::helpFilePath()));
    fncMdiHelpHelp(0);
    fncMdiHelpHelp(1);
    EXPECT_EQ(ports.messages.prompts(),
              (QStringList{"Help is not available now.", "Home page is not available now."}));
    for (const auto& m : ports.messages.shown)
        EXPECT_EQ(m.icon, platform::Icon::Information);
    EXPECT_TRUE(ports.help.requests.isEmpty());

    setHomePageAddress("https://example.org/kova");
    fncMdiHelpHelp(1);
    EXPECT_EQ(frame.calls, QStringList{"open https://example.org/kova"});
    EXPECT_EQ(ports.messages.shown.size(), 2u);
    EXPECT_THROW(fncMdiHelpHelp(2), platform::InternalError);
}

// Options opens in states 0 and 4 only; the stress-strain editor and About in any state;
// empty slots do nothing.
TEST_F(FrameCommands, OpenersAndTheirStates) {
    fncMdiToolOption();
    fncMdiStressStrainFile();
    fncMdiHelpAbout();
    QStringList opened;
    openers().options = [&](bool fromChart) { opened << QString("options %1").arg(fromChart); };
    openers().stressStrainEditor = [&] { opened << "editor"; };
    openers().about = [&](const QString& tab) { opened << "about [" + tab + "]"; };
    for (int16_t state : {0, 1, 2, 3, 4}) {
        platform::gJobState = state;
        if (state == 0 || state == 4)
            EXPECT_NO_THROW(fncMdiToolOption()) << state;
        else
            EXPECT_THROW(fncMdiToolOption(), platform::InternalError) << state;
        fncMdiStressStrainFile();
    }
    fncMdiHelpAbout();
    EXPECT_EQ(opened, (QStringList{"options 0", "editor", "editor", "editor", "editor", "options 0",
                                   "editor", "about []"}));
}

// While Cut is enabled Paste and its button follow the clipboard; while Cut is disabled
// nothing changes.
TEST_F(FrameCommands, PasteFollowsTheClipboardWhileCutIsEnabled) {
    struct Step {
        bool cut;
        const char* clip;
        bool pasteBefore;
        bool pasteAfter;
    };
    const Step steps[] = {
        {true, "1.5\t2", false, true},
        {true, "", true, false},
        {false, "text", false, false},
        {false, "", true, true},
    };
    for (const Step& s : steps) {
        surface.setItemEnabled("mnuEditEdit", 0, s.cut);
        surface.setItemEnabled("mnuEditEdit", 2, s.pasteBefore);
        surface.setButtonEnabled("Paste", s.pasteBefore);
        ports.clipboard.setText(s.clip);
        fncMdiClipboardWatch();
        EXPECT_EQ(surface.itemEnabled("mnuEditEdit", 2), s.pasteAfter) << s.cut << s.clip;
        EXPECT_EQ(surface.buttonEnabled("Paste"), s.pasteAfter) << s.cut << s.clip;
    }
    // A picture on the clipboard is no text.
    surface.setItemEnabled("mnuEditEdit", 0, true);
    ports.clipboard.setImage(QImage(4, 4, QImage::Format_RGB32));
    fncMdiClipboardWatch();
    EXPECT_FALSE(surface.itemEnabled("mnuEditEdit", 2));
}

// The close checks run in their fixed order whatever the order of registration; the
// first that says no stops the close and the later ones are not asked.
TEST_F(FrameCommands, CloseChecksInOrder) {
    QStringList asked;
    bool jobAnswer = true;
    bool saveAnswer = true;
    setCloseCheck(CloseCheck::UnsavedDocument, [&] {
        asked << "unsaved";
        return saveAnswer;
    });
    setCloseCheck(CloseCheck::RunningJob, [&] {
        asked << "job";
        return jobAnswer;
    });
    EXPECT_TRUE(fncMdiQueryClose());
    EXPECT_EQ(asked, (QStringList{"job", "unsaved"}));
    asked.clear();
    saveAnswer = false;
    EXPECT_FALSE(fncMdiQueryClose());
    EXPECT_EQ(asked, (QStringList{"job", "unsaved"}));
    asked.clear();
    jobAnswer = false;
    EXPECT_FALSE(fncMdiQueryClose());
    EXPECT_EQ(asked, QStringList{"job"});
    setCloseCheck(CloseCheck::RunningJob, {});
    setCloseCheck(CloseCheck::UnsavedDocument, {});
    EXPECT_TRUE(fncMdiQueryClose());
}

// The program's end: children closed first, then the unload writes placement, recent
// paths, both check marks and the step text, then the program ends. The quick end
// writes nothing.
TEST_F(FrameCommands, CloseProgramClosesChildrenUnloadsAndEnds) {
    solver::ScriptedMainWindow main;
    main.stepText = "0.3";
    surface.setItemChecked("mnuToolBar", 0, false);
    util::gRecentPath[0] = "/work/a.inp";
    EXPECT_FALSE(programEnding());
    fncMdiCloseProgram();
    EXPECT_TRUE(programEnding());
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_EQ(frame.calls, (QStringList{"save placement", "end program"}));
    const QString ini = util::settingsFilePath();
    EXPECT_EQ(util::fncUtilProfileGetString("mdiMain", "ToolToolBar", "", ini), "False");
    EXPECT_EQ(util::fncUtilProfileGetString("mdiMain", "ToolStatusBar", "", ini), "True");
    EXPECT_EQ(util::fncUtilProfileGetString("mdiMain", "ToolToolBar_Step", "", ini), "0.3");
    EXPECT_EQ(util::fncUtilProfileGetString("RecentPath", "0", "", ini), "/work/a.inp");
    util::gRecentPath[0].clear();

    // What the next load reads back.
    const FrameSettings back = readFrameSettings();
    EXPECT_FALSE(back.toolBar);
    EXPECT_TRUE(back.statusBar);
    EXPECT_EQ(back.step, "0.3");

    QFile::remove(ini);
    resetProgramEnding();
    frame.calls.clear();
    endProgramWithoutClosingWork();
    EXPECT_TRUE(programEnding());
    EXPECT_EQ(frame.calls, QStringList{"end program"});
    EXPECT_FALSE(QFile::exists(ini));
}

// Without settings the bars show and the step is "0.01".
TEST_F(FrameCommands, FrameSettingsDefaults) {
    const FrameSettings f = readFrameSettings();
    EXPECT_TRUE(f.toolBar);
    EXPECT_TRUE(f.statusBar);
    EXPECT_EQ(f.step, "0.01");
}

// The frame's part of a new document: panels, job state and enabling, path and flags,
// caption, status bar reset (here with the status bar unchecked).
TEST_F(FrameCommands, NewDocumentResetsTheFrame) {
    platform::gJobState = platform::JobEnded;
    gFilePath = "/work/a.inp";
    gBatch = true;
    gSaved = false;
    surface.setItemEnabled("mnuEditEdit", 1, true);
    windows.statusBarCheck = false;
    ports.status.setText("Beam Height", "500");
    fncMdiNewDocument();
    EXPECT_EQ(platform::gJobState, platform::JobEdit);
    EXPECT_FALSE(surface.itemEnabled("mnuEditEdit", 1));
    EXPECT_EQ(ports.status.text("Calculation"), "Edit");
    EXPECT_EQ(ports.status.text("Status"), "Idle");
    EXPECT_EQ(ports.status.text("Beam Height"), "<- Beam Height ->");
    EXPECT_EQ(ports.status.text("Iteration Max."), "20");
    EXPECT_EQ(frame.title, "Kova - (New File)");
    EXPECT_TRUE(gFilePath.isEmpty());
    EXPECT_FALSE(gBatch);
    EXPECT_TRUE(gSaved);
    EXPECT_EQ(windows.calls, QStringList{"status bar hidden"});
}

// The registered frame commands answer to their item names.
TEST_F(FrameCommands, RegisteredUnderTheirItemNames) {
    registerFrameCommands();
    dispatchCommand("mnuToolBar", 0);
    dispatchCommand("mnuWindowArrange", 2);
    dispatchCommand("mnuWindowResize");
    dispatchCommand("mnuFileExit");
    EXPECT_EQ(frame.calls,
              (QStringList{"tool bar hidden", "resize main window", "close main window"}));
    EXPECT_EQ(windows.calls, QStringList{"arrange 2"});
    // Option in state 1: the internal error is shown and the program goes on.
    platform::gJobState = platform::JobRunning;
    EXPECT_FALSE(dispatchCommand("mnuToolOption"));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Internal error 51 in mnuToolOption_Click: job state 1."});
}

// A log file that cannot be written at Close All is reported once, naming the file, with
// the information icon; Close All goes on, and the next one has nothing left to write.
TEST_F(FrameCommands, CloseAllReportsALogFileItCannotWrite) {
    solver::logTable();                                // opened: no log file yet
    ASSERT_TRUE(QDir().mkpath(solver::logFilePath())); // a folder in the file's place
    EXPECT_TRUE(fncMdiWindowCloseAll());
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(ports.messages.shown[0].prompt.contains(solver::logFilePath()));
    EXPECT_TRUE(ports.messages.shown[0].prompt.endsWith("."));
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    fncMdiWindowCloseAll();
    EXPECT_EQ(ports.messages.shown.size(), 1u);
}
