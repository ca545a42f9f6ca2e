#include "platform/gui/text_box.h"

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

class HomeOnLeave final : public QObject {
public:
    explicit HomeOnLeave(QWidget* box) : QObject(box) { box->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                home(textBoxOf(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void setBoxText(QLineEdit* box, const QString& text) {
    if (!box) return;
    box->setText(text); // the caret after the text
    if (!typedIn(box)) home(box);
}

void setBoxText(QComboBox* box, const QString& text) {
    if (!box) return;
    box->setEditText(text);
    QLineEdit* edit = box->lineEdit();
    if (edit && !typedIn(box) && !typedIn(edit)) home(edit);
}

void homeOnLeave(QWidget* box) {
    if (box) new HomeOnLeave(box);
}

} // namespace kova::platform
