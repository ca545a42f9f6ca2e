#include "platform/gui/text_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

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

OneLineBox::OneLineBox(QWidget* parent) : QLineEdit(parent) {}

QString OneLineBox::firstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) return text.left(i);
    return text;
}

// A text of one line goes the box's own way (its undo step included); only a text with a
// line break is cut and put in here, where the box would have put it.
void OneLineBox::pasteFirstLine(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString line = firstLine(text);
    if (line == text) {
        paste();
        return;
    }
    insert(line);
}

void OneLineBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes the X11 selection under X11, as in every Qt box.
        const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        const QString text = QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                          : QClipboard::Clipboard);
        if (firstLine(text) != text) {
            insert(firstLine(text));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void OneLineBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // The menu's Paste, however Qt connected it, pastes the first line.
    for (QAction* action : menu->actions())
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
            disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this,
                    [this] { pasteFirstLine(QClipboard::Clipboard); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OneLineBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection()) {
        const QString text = clipboard->text(QClipboard::Selection);
        if (firstLine(text) != text) {
            deselect();
            insert(firstLine(text));
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void OneLineBox::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData() ? event->mimeData()->text() : QString();
    if (firstLine(text) == text) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The same drop with its first line only.
    QMimeData line;
    line.setText(firstLine(text));
    QDropEvent drop(event->position(), event->possibleActions(), &line, event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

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
