// Validate-on-leave for the entry boxes of a dialog. A box whose text may not be left
// (no number, say) takes the focus back when the user tabs or clicks elsewhere in the
// dialog, without a message, and the click does nothing. A box that may be left runs its
// leave work (a range check, a limit with its message) once per visit and edit. Widgets
// marked exempt (Cancel, Help) take the focus without either. A command that acts as a
// focus move without moving the focus (OK taken by Enter, a tab change, a button that
// takes no focus on a click) asks leaveFocused() first.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QLineEdit;
class QWidget;

namespace kova::util {

class LeaveGuard final : public QObject {
    Q_OBJECT
public:
    // True when the box's present text may be left.
    using Accepts = std::function<bool()>;
    // The work on leaving an accepted text; true when it showed a message.
    using OnLeave = std::function<bool()>;

    explicit LeaveGuard(QWidget* dialog);

    void addBox(QLineEdit* box, Accepts accepts, OnLeave onLeave = {});
    void addExempt(QWidget* widget);

    // The leave handling of the guarded box that has the focus (the number test, then the
    // leave work). False when the box refuses; true when it let go or no guarded box has
    // the focus.
    bool leaveFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Outcome { Refused, Left, LeftWithMessage };
    struct Box {
        Accepts accepts;
        OnLeave onLeave;
        bool pending = true; // the leave work has not run since the box got the focus or changed
    };
    Outcome leave(QLineEdit* box);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool inDialog(const QWidget* widget) const;

    QPointer<QWidget> dialog_;
    QHash<QLineEdit*, Box> boxes_;
    QSet<QWidget*> exempt_;
    int lastFocusOutReason_ = 0;
    bool reverting_ = false;
    bool swallowPress_ = false; // the mouse press that moved the focus must do nothing
};

} // namespace kova::util
