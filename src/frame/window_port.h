// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// What the calculation run needs of the main window's child windows and frame: the
// status bar's visibility, Window > Close All, showing and minimizing the result windows
// by kind, the two figures and the arrangement. The main window fills the port in; tests
// and the headless runner record the calls; without one installed nothing happens.
// The grids and charts that the core owns headless (Section Parameter, Solver and Log
// tables, the convergence chart) are opened and closed here as well.
#pragma once

#include "platform/chartdata.h"

#include <QString>
#include <cstdint>

namespace kova::app {

// The two registries of result windows: tables by TableKind, charts by ChartKind.
enum class WindowClass { Table, Chart };

// Table kinds the run treats apart.
inline constexpr int kTableSection = 5;
inline constexpr int kTableSolver = 6;
inline constexpr int kTableLog = 7;
// Chart kinds of the figures (the chart windows are 2..14).
inline constexpr int kChartFigureBeam = 0;
inline constexpr int kChartFigureSection = 1;

class WindowPort {
public:
    virtual ~WindowPort() = default;
    // The check mark of Tool > Status Bar.
    virtual bool statusBarChecked() const { return true; }
    // Shows or hides the status bar (at its standard height).
    virtual void showStatusBar(bool visible) {}
    // Closes every child window, each once, listed at the start; an input sheet writes its
    // member into the working copy as it closes. False when a child refused and stayed
    // open.
    virtual bool closeAllChildren() { return true; }
    // Destroys the child windows that have closed but wait for the event loop to go (a
    // window closed inside a command goes once that command has returned), and hands the
    // memory they held back to the system. Only where none of them can be on the stack:
    // between the documents of a list of files.
    virtual void destroyClosedChildren() {}
    // Creates the window of the kind when its slot is empty and shows it (not modal).
    // A chart window returns the data of its first chart; null when it has none.
    virtual platform::ChartData* showWindow(WindowClass cls, int kind) { return nullptr; }
    virtual void minimizeWindow(WindowClass cls, int kind) {}
    // The beam and section figures from the records just read (chart windows 0 and 1).
    virtual void drawBeamFigure() {}
    virtual void drawSectionFigure() {}
    // The main window's arrangement of its children: 0 cascade, 1 tile horizontally,
    // 2 tile vertically, 3 arrange icons.
    virtual void arrangeChildren(int code) {}
};

WindowPort& windows();
// Installs a port (null restores the silent default).
void installWindows(WindowPort* port);

// The registries of result windows that the core keeps loaded without a widget close
// through these slots, in this order, at Window > Close All; each registry fills its slot
// as it is made.
enum class CoreWindows { Charts, Tables };
void setCoreWindowsCloser(CoreWindows which, void (*closeAll)());

// Resets the status bar: its visibility, the panels "Beam Top", "Beam Bottom",
// "Iteration", "Diff1", "Diff2" and "Moment-Total Max." showing their keys, "Beam Height"
// showing "<- Beam Height ->", and "Iteration Max." the iteration limit of the settings.
// "Calculation" and "Status" are left as they are.
void fncMdiInitStatusBar(bool visible);

// Window > Close All: every child window closes, with the core's own tables and chart
// (the Log table saves its file; the convergence chart and the Section Parameter table
// stop taking data); then pending events are processed. A log file that cannot be
// written is reported in a box. False when a child window stayed open: the commands that
// read the working copy next stop there.
bool fncMdiWindowCloseAll();

// Window > arrangement: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 nothing,
// 4 arrange icons; any other index is internal error 51.
void fncMdiWindowArrange(int16_t index);

} // namespace kova::app
