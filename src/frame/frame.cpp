/*
 * Implements the frame's own commands against the installed FramePort and command surface, so they
 * act on whatever window code src/app installs, or on no-op defaults in tests. A file-static
 * silent port stands in until installFrame is called. The home page address and the program-ending
 * flag are process-wide statics read and written through small accessors. Each indexed handler
 * checks its index first and raises the internal error for other values; it then reads or flips
 * state on the command surface and forwards the result to the frame or window port.
 */
#include "frame/frame.h"
#include "util/version.h"

#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/openers.h"
#include "frame/window_port.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "util/help.h"
#include "util/placement.h"

#include <QFileInfo>
#include <string>

namespace kova::app {

namespace {

// The default port: its virtuals do nothing or return empty values, so commands run without a
// window.
FramePort silent;
FramePort* installed = &silent;

// Initialised from util::kHomePage on the first call; setHomePageAddress overwrites it for the
// rest of the run.
QString& homePage() {
    static QString address = util::kHomePage;
    return address;
}

void information(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

// A recent-path menu that shows nothing: the list itself is kept all the same.
class NoRecentPathMenu final : public util::RecentPathMenu {
public:
    void setSeparatorVisible(bool) override {}
    void setItem(int, const QString&, bool) override {}
};

} // namespace

// One shared instance, used by every port that does not override recentPathMenu.
util::RecentPathMenu& FramePort::recentPathMenu() {
    static NoRecentPathMenu none;
    return none;
}

FramePort& frame() {
    return *installed;
}

void installFrame(FramePort* port) {
    // Null falls back to the silent port, so frame() always refers to a port.
    installed = port ? port : &silent;
}

bool closeEachChild(const ChildList& children) {
    bool all = true;
    for (const ChildPtr& c : children) {
        // Checked before each close because closing one child may close others in the list; a null
        // or already closed entry counts as closed, not as a refusal.
        if (!c || !c->isOpen()) continue; // closed meanwhile by another's closing work
        if (!c->close()) all = false;
    }
    return all;
}

QString homePageAddress() {
    return homePage();
}

void setHomePageAddress(const QString& address) {
    homePage() = address;
}

void fncMdiToolBarClick(int16_t index) {
    const QString item = QStringLiteral("mnuToolBar");
    if (index != 0 && index != 1)
        platform::raiseInternalError("mnuToolBar_Click: index " + std::to_string(index));
    CommandSurface& s = commands();
    // The state is read back from the surface after the flip, so the bar follows what the item
    // actually shows.
    s.setItemChecked(item, index, !s.itemChecked(item, index));
    const bool visible = s.itemChecked(item, index);
    // Index 0 drives the toolbar through the frame port, index 1 the status bar through the window
    // port.
    if (index == 0)
        frame().setToolBarVisible(visible);
    else
        windows().showStatusBar(visible);
}

void fncMdiWindowAll(int16_t index) {
    if (index < 0 || index > 2)
        platform::raiseInternalError("mnuWindowAll_Click: index " + std::to_string(index));
    // Close All returns early: it neither sets window states nor arranges the children.
    if (index == 2) {
        fncMdiWindowCloseAll(); // pumps events itself
        return;
    }
    // Only 0 and 1 reach here: 0 minimises each open child, 1 restores it to the normal state.
    const int16_t state = index == 0 ? util::kWindowMinimized : util::kWindowNormal;
    for (const ChildPtr& c : frame().children())
        if (c && c->isOpen()) c->setWindowState(state);
    windows().arrangeChildren(3);
    platform::pumpEvents();
}

void fncMdiWindowResize() {
    frame().resizeWindow(frame().activeChild());
}

void fncMdiHelpHelp(int16_t index) {
    switch (index) {
    case 0: {
        const QString file = util::helpFilePath();
        // The file is checked first, so a missing help file gives an information box instead of a
        // call to the help port.
        if (QFileInfo::exists(file))
            platform::ports().help->showHelp(file, QString());
        else
            information(QStringLiteral("Help is not available now."));
        return;
    }
    case 1:
        // An empty address gives the information box and is never handed to the shell.
        if (!homePageAddress().isEmpty())
            frame().openAddress(homePageAddress());
        else
            information(QStringLiteral("Home page is not available now."));
        return;
    }
    // Reached only by indexes other than 0 and 1, since both cases return.
    platform::raiseInternalError("mnuHelpHelp_Click: index " + std::to_string(index));
}

void fncMdiHelpAbout() {
    // Without an opener nothing happens; the empty page text lets the About box choose its page.
    if (openers().about) openers().about(QString());
}

void fncMdiStressStrainFile() {
    if (openers().stressStrainEditor) openers().stressStrainEditor();
}

void fncMdiToolOption() {
    using namespace platform;
    // Only the edit and ended job states pass; any other state raises before the opener is looked
    // at.
    if (gJobState != JobEdit && gJobState != JobEnded)
        raiseInternalError("mnuToolOption_Click: job state " + std::to_string(gJobState));
    if (openers().options) openers().options(false);
}

void fncMdiClipboardWatch() {
    const QString edit = QStringLiteral("mnuEditEdit");
    // With Cut disabled nothing is written, so Paste and its button keep the state they had.
    if (!commands().itemEnabled(edit, 0)) return;
    // Paste is item 2 of mnuEditEdit; the mirror also gives the Paste button the value read back
    // from the item.
    setEnabledMirrored(edit, 2, platform::ports().clipboard->hasText(), QStringLiteral("Paste"));
}

void registerFrameCommands() {
    registerCommand("mnuToolBar", [](const Command& c) { fncMdiToolBarClick(c.index); });
    registerCommand("mnuWindowArrange", [](const Command& c) { fncMdiWindowArrange(c.index); });
    registerCommand("mnuWindowResize", [](const Command&) { fncMdiWindowResize(); });
    registerCommand("mnuWindowAll", [](const Command& c) { fncMdiWindowAll(c.index); });
    registerCommand("mnuHelpHelp", [](const Command& c) { fncMdiHelpHelp(c.index); });
    registerCommand("mnuHelpAbout", [](const Command&) { fncMdiHelpAbout(); });
    registerCommand("mnuObjectStressStrainFile", [](const Command&) { fncMdiStressStrainFile(); });
    registerCommand("mnuToolOption", [](const Command&) { fncMdiToolOption(); });
    // Only starts the ordinary close; the close checks and the unload are the port's work.
    registerCommand("mnuFileExit", [](const Command&) { frame().closeMainWindow(); });
}

namespace {

// Set by the close chain through setProgramEnding; only resetProgramEnding clears it.
bool gEnding = false;

} // namespace

bool programEnding() {
    return gEnding;
}

void setProgramEnding() {
    gEnding = true;
}

void resetProgramEnding() {
    gEnding = false;
}

} // namespace kova::app
