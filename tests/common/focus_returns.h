// The ways the focus comes back to a text box without the user entering it, as the desktop
// brings them about: a real message box over the box's window answered, another window
// taking the activation and the box's window activated again, and a command of the box's
// own context menu clicked. The window tests drive them on the real dialogs.
#pragma once

#include "common/waits.h"
#include "common/when_shown.h"
#include "platform/gui/qt_ports.h"
#include "platform/ports.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace kova::testing {

// While it lives, the program's boxes are real Qt message boxes over `parent`, which take
// the activation from their window as on the desktop. A WhenShown hook answers them.
class RealMessageBoxes {
public:
    explicit RealMessageBoxes(QWidget* parent) : real_(parent), previous_(platform::ports()) {
        platform::Ports p = previous_;
        p.messages = &real_;
        platform::installPorts(p);
    }
    ~RealMessageBoxes() { platform::installPorts(previous_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    platform::QtMessages real_;
    platform::Ports previous_;
};

// Whether the window is active again with the focus in the box, once the window that took
// the activation (a message box) is gone. The desktop's window manager gives the activation
// back to the window then; the offscreen platform has none, so the window is activated as
// the manager would.
inline bool focusBackIn(QWidget* window, QWidget* box) {
    if (!window->isActiveWindow()) window->activateWindow();
    return QTest::qWaitFor([&] { return window->isActiveWindow() && box->hasFocus(); }, kWaitMs);
}

// Another window takes the activation (another program, as far as the window can tell;
// owned by the window so that a modal dialog does not block it), then the user comes back
// to the window. True when the focus is back in the box.
inline bool anotherWindowInBetween(QWidget* window, QWidget* box) {
    {
        QWidget other(window, Qt::Window);
        other.setWindowTitle(QStringLiteral("Another program"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        // Not QTest::qWaitForWindowActive: a window owned by an active one counts as active.
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, kWaitMs) ||
            box->hasFocus())
            return false;
    }
    window->activateWindow();
    return focusBackIn(window, box);
}

// A right click in the box opens its context menu, and a click on the command whose text
// begins with `command` ("&Paste") chooses it, as a user does: the menu closes, then the
// command runs. True when the command was there and enabled and the focus is back.
inline bool contextMenuCommand(QLineEdit* box, const QString& command) {
    bool chosen = false;
    auto hook = whenFirstShown<QMenu>([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(command) && a->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                chosen = true;
                return;
            }
        menu->close();
    });
    // A right click, and the context menu event its window makes of it (QTest's clicks
    // reach the widget alone), right of the caret's place, which a right click leaves.
    const QPoint at(box->width() - 4, box->height() / 2);
    QTest::mouseClick(box, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menuEvent);
    const bool closed = QTest::qWaitFor(
        [&] { return hook->count() == 1 && !QApplication::activePopupWidget(); }, kWaitMs);
    return closed && chosen && focusBackIn(box->window(), box);
}

} // namespace kova::testing
