// A child window's title bar as a user meets it: where the style puts its close box, and
// a click there with the pointer first moved onto it (the title bar acts on the control
// the pointer hovers).
#pragma once

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace kova::testing {

// Where the style puts the close box on the window's title bar with the given flags (its
// own by default); empty when the title bar has none.
inline QRect closeBoxOf(QMdiSubWindow* sub, Qt::WindowFlags flags) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.titleBarFlags = flags;
    opt.titleBarState = int(sub->windowState());
    opt.subControls = QStyle::SC_All;
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    opt.rect = QRect(0, 0, sub->width(), height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton,
                                        sub);
}
inline QRect closeBoxOf(QMdiSubWindow* sub) {
    return closeBoxOf(sub, sub->windowFlags());
}

// Moves the pointer onto `at` of the title bar and clicks there.
inline void clickTitleBar(QMdiSubWindow* sub, const QPoint& at) {
    QMouseEvent move(QEvent::MouseMove, at, sub->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(sub, &move);
    QTest::mouseClick(sub, Qt::LeftButton, {}, at);
}

} // namespace kova::testing
