#include "platform/gui/text_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace kova::platform {

namespace {

QLineEdit* textBoxOf(QObject* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

// The caret at the start, no selection: Qt scrolls the text to its first character.
void home(QLineEdit* box) {
    if (box) box->setCursorPosition(0);
}

// Whether the user's typing goes into the box: it has the focus, or it is the focus of its
// window while another window is active (a message box, another program), to which the
// user comes back.
bool typedIn(const QWidget* box) {
    if (box->hasFocus()) return true;
    const QWidget* window = box->window();
    return window->isVisible() && !window->isActiveWindow() && window->focusWidget() == box;
}

// The focus leaves a box only for a while when another window becomes active (a message
// box, another program) or a menu opens: it comes back to the box when that ends.
bool forAWhile(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// Set on a box while the focus is away from it only for a while.
constexpr char kAwayProperty[] = "kovaFocusAway";

class HomeOnLeave final : public QObject {
public:
    explicit HomeOnLeave(QWidget* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        // Another control of the window taking the focus (the program may move it while the
        // window is in the background) ends the while: the box is entered anew.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (away() && now && now != box_ && !box_->isAncestorOf(now) &&
                now->window() == box_->window())
                setAway(false);
        });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const bool awhile = forAWhile(static_cast<QFocusEvent*>(event)->reason());
            if (!awhile) home(textBoxOf(watched));
            setAway(awhile);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool away() const { return box_->property(kAwayProperty).toBool(); }
    void setAway(bool on) { box_->setProperty(kAwayProperty, on); }

    QWidget* box_;
};

} // namespace

void setBoxText(QLineEdit* box, const QString& text) {
    if (!box) return;
    const bool typing = typedIn(box);
    if (typing && box->text() == text) return; // the caret and the selection stay
    box->setText(text);                        // the caret after the text
    if (!typing) home(box);
}

void setBoxText(QComboBox* box, const QString& text) {
    if (!box) return;
    QLineEdit* edit = box->lineEdit();
    const bool typing = typedIn(box) || (edit && typedIn(edit));
    if (typing && box->currentText() == text) return; // the caret and the selection stay
    box->setEditText(text);
    if (edit && !typing) home(edit);
}

void homeOnLeave(QWidget* box) {
    if (box) new HomeOnLeave(box);
}

bool focusEntersBox(const QWidget* box, const QFocusEvent* event) {
    return !(box && event && forAWhile(event->reason()) && box->property(kAwayProperty).toBool());
}

} // namespace kova::platform
