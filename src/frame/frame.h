// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The main window's frame as the core sees it: its child windows, its toolbar and
// caption, the window-size dialog, the shell, and its own end; plus the commands of the
// frame itself (Tool > Tool Bar / Status Bar, the Window menu, the Help menu, About,
// Options, the stress-strain editor, File > Exit and the clipboard watch), written
// against these ports so that they run and are tested without a display.
//
// Active child: the commands that act on the active child window (Edit, Print, Save As,
// Object > Chart, ...) ask `frame().activeChild()` and tell the child apart by its class
// name ("frmGrid", "frmTable", "frmChart"), its tag (the kind as decimal text) and, in a
// chart window, the name of its focused control ("MSChart1", "MSChart2", "VSFlexGrid1").
#pragma once

#include "platform/flexgrid.h"
#include "util/recent_paths.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kova::app {

// One child window of the main window.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;
    // The window class: "frmGrid", "frmTable", "frmChart".
    virtual QString className() const = 0;
    // The kind, as decimal text ("" when the window has none).
    virtual QString tag() const = 0;
    virtual QString caption() const = 0;
    // The object name of the control that has the focus inside the window ("" for none).
    virtual QString focusedControl() const = 0;
    // util::kWindowNormal, kWindowMinimized or kWindowMaximized.
    virtual int16_t windowState() const = 0;
    virtual void setWindowState(int16_t state) = 0;
    // Closes the window with its own closing work. False when the window refused and
    // stays open (an input sheet whose member could not be written).
    virtual bool close() = 0;
    // False once the window is gone.
    virtual bool isOpen() const = 0;
    // Gives the window the focus: it becomes the active child window.
    virtual void setFocus() {}
    // The grid of an input sheet or a result table ("VSFlexGrid1"); null for a window
    // without one.
    virtual platform::FlexGrid* grid() const { return nullptr; }
};

using ChildPtr = std::shared_ptr<ChildWindow>;
using ChildList = std::vector<ChildPtr>;

class FramePort {
public:
    virtual ~FramePort() = default;
    // The child windows, in window order, as they are now.
    virtual ChildList children() { return {}; }
    // The active child window; null when there is none.
    virtual ChildPtr activeChild() { return nullptr; }
    // The active child window sets the main window's commands again as its activation
    // does, for the job state as it is now.
    virtual void refreshActiveChildCommands() {}
    virtual void setToolBarVisible(bool visible) {}
    virtual void setCaption(const QString& caption) {}
    virtual QString caption() const { return {}; }
    // The File menu's recent items; the default shows nothing.
    virtual util::RecentPathMenu& recentPathMenu();
    // Window > Resize: the window-size dialog for the child, or for the main window when
    // the child is null.
    virtual void resizeWindow(const ChildPtr& child) {}
    // Hands a web address to the shell; the outcome is not examined.
    virtual void openAddress(const QString& address) {}
    // The main window's placement, written to the settings.
    virtual void savePlacement() {}
    // Starts the ordinary close of the main window (its close checks, closing work and
    // unload follow).
    virtual void closeMainWindow() {}
    // Ends the program at once: no close checks, no closing work, nothing written.
    virtual void endProgram() {}
};

FramePort& frame();
// Installs a port (null restores the silent default).
void installFrame(FramePort* port);

// Closes each child of the list once, in order; a child that refuses stays open and is
// not tried again. True when every child closed.
bool closeEachChild(const ChildList& children);

// The home page's address: none yet, so Help > Home Page says it is not available.
QString homePageAddress();
void setHomePageAddress(const QString& address);

// Tool > Tool Bar (0) and Tool > Status Bar (1): inverts the check mark and shows or
// hides the bar to match. Another index raises the internal error 51.
void fncMdiToolBarClick(int16_t index);
// Window > Minimize All (0), Restore All (1), Close All (2), over the children listed at
// the start; events are pumped after each. Another index raises 51.
void fncMdiWindowAll(int16_t index);
// Window > Resize...: the active child, or the main window when there is none.
void fncMdiWindowResize();
// Help > Help (0) and Home Page (1). Another index raises 51.
void fncMdiHelpHelp(int16_t index);
// Help > About...: the About box opener, on the page it chooses itself.
void fncMdiHelpAbout();
// Object > Stress-Strain File: the editor opener, in any job state.
void fncMdiStressStrainFile();
// Tool > Option...: the Options opener in job states 0 and 4; otherwise 51.
void fncMdiToolOption();
// While Edit > Cut is enabled, Edit > Paste and its button are enabled exactly when the
// clipboard holds text. Run whenever the clipboard or Cut's enabled state changes.
void fncMdiClipboardWatch();

// Registers the frame's own commands in the dispatcher.
void registerFrameCommands();

// True from the moment the program's closing work began (or the program ends without
// it): a child window then closes even when its closing work failed, since nothing can
// keep it open any longer. The close chain sets the mark.
bool programEnding();
void setProgramEnding();
// Forgets the ending mark (for tests that end the program more than once).
void resetProgramEnding();

} // namespace kova::app
