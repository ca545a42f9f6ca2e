// The ways a text reaches a one-line box past its key filter that the desktop brings
// about without the box's own keys: a drop from another program (the drag enters the
// box, moves over it and drops at a point; the box needs no focus for it) and a middle
// click, which pastes the X11 selection where the platform has one. The context menu's
// Paste is contextMenuCommand (focus_returns.h); Shift+Insert is a key click.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPoint>
#include <QTest>

namespace kova::testing {

// Points of a box where a drop or a click puts the caret before its first character and
// after its last (the box's text being narrower than the box, left- or right-aligned).
inline QPoint boxStart(const QLineEdit* box) {
    return {1, box->height() / 2};
}
inline QPoint boxEnd(const QLineEdit* box) {
    return {box->width() - 2, box->height() / 2};
}

// A text dragged from another program and dropped at `at` in the widget. True when the
// widget took the drop.
inline bool dropText(QWidget* widget, const QString& text, const QPoint& at) {
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// The text selected in another program, pasted with a middle click at `at`. False where
// the platform keeps no such selection (the offscreen platform): nothing is pasted then.
inline bool middleClickPaste(QLineEdit* box, const QString& selection, const QPoint& at) {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) return false;
    clipboard->setText(selection, QClipboard::Selection);
    QTest::mouseClick(box, Qt::MiddleButton, {}, at);
    return true;
}

} // namespace kova::testing
