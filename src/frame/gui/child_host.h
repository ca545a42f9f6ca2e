// What the child windows and the dialogs need of the main window, declared below them so
// that they reach it without knowing it: the widget itself (as a dialog's owner), its
// menu bar and toolbar, adding a child window to its MDI area, and its Edit menu as a
// pop-up. The main window installs itself as it is made and takes itself out as it goes.
#pragma once

#include <QPoint>

class QMdiSubWindow;
class QMenuBar;
class QToolBar;
class QWidget;

namespace kova::app::gui {

class ChildHost {
public:
    virtual ~ChildHost() = default;
    // The main window as a widget.
    virtual QWidget* hostWidget() = 0;
    virtual QMenuBar* hostMenuBar() = 0;
    virtual QToolBar* hostToolBar() = 0;
    // Shows `form` as a child window (its object name is its class, its "tag" property its
    // kind) and returns its frame, which is deleted when it closes.
    virtual QMdiSubWindow* addChild(QWidget* form) = 0;
    // The Edit menu as a pop-up at a point on the screen.
    virtual void popupEditMenu(const QPoint& globalPos) = 0;
};

// The live main window; null when there is none.
ChildHost* childHost();
// Installs the main window (null: none).
void installChildHost(ChildHost* host);

// The main window as a widget; null when there is none.
QWidget* hostWidget();

} // namespace kova::app::gui
