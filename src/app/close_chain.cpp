/*
 * Keeps the two close-check slots and runs them in enum order, stopping at the first that refuses
 * the close. fncMdiCloseProgram marks the program as ending, closes every window, writes the main
 * window's settings and ends the frame. endProgramWithoutClosingWork skips all of that except the
 * ending mark. readFrameSettings reads back the three "mdiMain" keys the unload writes.
 */
#include "app/close_chain.h"

#include "frame/command_surface.h"
#include "frame/frame.h"
#include "app/job_commands.h"
#include "frame/window_port.h"
#include "platform/job.h"
#include "solver/runcontrol.h"
#include "util/recent_paths.h"
#include "util/settings.h"

#include <array>

namespace kova::app {

namespace {

// One slot for each CloseCheck value, indexed by the enum, so setting a check again replaces it.
std::array<std::function<bool()>, 2>& checks() {
    static std::array<std::function<bool()>, 2> c;
    return c;
}

const QString kSection = QStringLiteral("mdiMain");

QString trueFalse(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void setCloseCheck(CloseCheck which, std::function<bool()> check) {
    checks()[static_cast<size_t>(which)] = std::move(check);
}

bool fncMdiQueryClose() {
    // An empty slot is skipped, so it lets the close go on.
    for (const auto& check : checks())
        if (check && !check()) return false;
    return true;
}

void fncMdiCloseProgram() {
    // Marked before any window closes, so a file list that polls programEnding() stops after its
    // current run.
    setProgramEnding();
    fncMdiWindowCloseAll();
    fncMdiUnload();
    frame().endProgram();
}

void fncMdiUnload() {
    frame().savePlacement();
    util::fncControlRecentPathSave();
    // Item 0 of "mnuToolBar" is the tool bar's check mark and item 1 the status bar's.
    const CommandSurface& s = commands();
    // The main window's tag is empty: the keys stand without a prefix.
    util::fncUtilIniWrite(kSection, QStringLiteral("ToolToolBar"),
                          trueFalse(s.itemChecked(QStringLiteral("mnuToolBar"), 0)));
    util::fncUtilIniWrite(kSection, QStringLiteral("ToolStatusBar"),
                          trueFalse(s.itemChecked(QStringLiteral("mnuToolBar"), 1)));
    util::fncUtilIniWrite(kSection, QStringLiteral("ToolToolBar_Step"),
                          solver::mainWindow().stepBoxText());
}

void endProgramWithoutClosingWork() {
    setProgramEnding();
    // A run on the stack stops at the solver's next poll instead of computing on behind
    // the closed window.
    if (jobUnderWay()) platform::gJobState = platform::JobEnded;
    frame().endProgram();
}

FrameSettings readFrameSettings() {
    FrameSettings f;
    f.toolBar = util::fncUtilIniGetBoolean(kSection, QStringLiteral("ToolToolBar"), true);
    f.statusBar = util::fncUtilIniGetBoolean(kSection, QStringLiteral("ToolStatusBar"), true);
    // A missing key gives the same default as FrameSettings.
    f.step = util::fncUtilIniGetString(kSection, QStringLiteral("ToolToolBar_Step"),
                                       QStringLiteral("0.01"));
    return f;
}

} // namespace kova::app
