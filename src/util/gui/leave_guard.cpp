/*
 * Validate-on-leave for a dialog's line edits, driven by the application's focusChanged signal and
 * an application-wide event filter. The filter notes why a guarded box lost the focus and marks a
 * box pending when it gains the focus. It also eats the click that moved the focus away when that
 * move was refused or ended in a message. onFocusChanged and leaveFocused both decide through
 * leave().
 */
#include "util/gui/leave_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace kova::util {

LeaveGuard::LeaveGuard(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    connect(qApp, &QApplication::focusChanged, this, &LeaveGuard::onFocusChanged);
    qApp->installEventFilter(this);
}

void LeaveGuard::addBox(QLineEdit* box, Accepts accepts, OnLeave onLeave) {
    if (!box) return;
    // Adding a box again replaces its entry; it starts pending so the first leave runs the work.
    boxes_.insert(box, {std::move(accepts), std::move(onLeave), true});
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        if (auto it = boxes_.find(box); it != boxes_.end()) it->pending = true;
    });
    // Drops the entry when the box dies, so the hash keeps no key for a deleted box.
    connect(box, &QObject::destroyed, this, [this, box] { boxes_.remove(box); });
}

void LeaveGuard::addExempt(QWidget* widget) {
    if (widget) exempt_.insert(widget);
}

bool LeaveGuard::inDialog(const QWidget* widget) const {
    return widget && dialog_ && widget->window() == dialog_;
}

LeaveGuard::Outcome LeaveGuard::leave(QLineEdit* box) {
    auto it = boxes_.find(box);
    if (it == boxes_.end()) return Outcome::Left;
    // The accept test runs on every leave, pending or not, and a refusal leaves the pending flag
    // as it was.
    if (it->accepts && !it->accepts()) return Outcome::Refused;
    if (!it->pending) return Outcome::Left;
    it->pending = false;
    // The work may change the text (a limit put in), which marks it pending again.
    const OnLeave work = it->onLeave;
    const bool message = work && work();
    // A fresh lookup instead of it, since the work may have changed the hash (a destroyed box
    // removes its entry).
    if (auto again = boxes_.find(box); again != boxes_.end()) again->pending = false;
    return message ? Outcome::LeftWithMessage : Outcome::Left;
}

bool LeaveGuard::leaveFocused() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || !boxes_.contains(box) || !inDialog(box)) return true;
    return leave(box) != Outcome::Refused;
}

void LeaveGuard::onFocusChanged(QWidget* old, QWidget* now) {
    // Set while the focus is put back below, so that move is not judged as another leave.
    if (reverting_) return;
    auto* box = qobject_cast<QLineEdit*>(old);
    if (!box || !boxes_.contains(box) || !inDialog(box)) return;
    // Moves out of the dialog (a message box, another window) and to exempt widgets
    // are no leaving.
    if (!inDialog(now) || exempt_.contains(now)) return;
    const bool byMouse = lastFocusOutReason_ == Qt::MouseFocusReason;
    switch (leave(box)) {
    case Outcome::Left:
        return;
    case Outcome::LeftWithMessage:
        swallowPress_ = byMouse; // the message took the click
        return;
    case Outcome::Refused:
        swallowPress_ = byMouse;
        reverting_ = true;
        box->setFocus(Qt::OtherFocusReason);
        reverting_ = false;
        return;
    }
}

bool LeaveGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        if (boxes_.contains(qobject_cast<QLineEdit*>(watched)))
            lastFocusOutReason_ = static_cast<QFocusEvent*>(event)->reason();
        break;
    case QEvent::FocusIn:
        if (auto it = boxes_.find(qobject_cast<QLineEdit*>(watched));
            it != boxes_.end() && !reverting_)
            it->pending = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Eats one press or double-click inside the dialog after a mouse-driven leave was refused
        // or showed a message; any key press clears the flag first.
        if (swallowPress_ && inDialog(qobject_cast<QWidget*>(watched))) {
            swallowPress_ = false;
            return true;
        }
        break;
    case QEvent::KeyPress:
        swallowPress_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kova::util
