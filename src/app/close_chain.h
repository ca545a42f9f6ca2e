// How the program ends. Closing the main window (File > Exit, the close box) asks the
// close checks in a fixed order, each able to stop the close; then every child window
// closes with its own closing work, the main window writes its settings (the unload),
// and the program ends. The About box's "Clean" ends the program without any of that.
//
// The checks are slots, filled by the code that owns each check:
//     app::setCloseCheck(app::CloseCheck::RunningJob, [] { return endRunBeforeClosing(); });
//     app::setCloseCheck(app::CloseCheck::UnsavedDocument, [] { return askToSaveChanges(); });
// A check returns true to let the close go on. An empty slot lets it go on.
#pragma once

#include "frame/frame.h" // programEnding()

#include <QString>
#include <functional>

namespace kova::app {

enum class CloseCheck {
    RunningJob,      // asked first: a calculation still under way
    UnsavedDocument, // then: the unsaved-changes question
};

void setCloseCheck(CloseCheck which, std::function<bool()> check);

// Asks the checks in order; false as soon as one stops the close.
bool fncMdiQueryClose();

// After the checks passed: closes every child window with its closing work (and the
// core's tables: the Log table saves its file), runs the unload and ends the program.
void fncMdiCloseProgram();

// The unload: the main window's placement, the recent paths, and in section "mdiMain"
// "ToolToolBar" and "ToolStatusBar" ("True" or "False", the check marks of Tool > Tool
// Bar and Tool > Status Bar) and "ToolToolBar_Step" (the step box's text).
void fncMdiUnload();

// Ends the program at once: no close checks, no closing work, no settings written.
void endProgramWithoutClosingWork();

// The main window's own settings as read at load, with their defaults.
struct FrameSettings {
    bool toolBar = true;
    bool statusBar = true;
    QString step = QStringLiteral("0.01");
};
FrameSettings readFrameSettings();

} // namespace kova::app
