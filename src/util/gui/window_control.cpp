/*
 * Window handling on Qt widgets. fncUtilDisableCloseMenu marks the frame with a property, greys
 * the Close items, drops the close hint and installs CloseRefusal. WidgetWindow adapts a form to
 * PlacedWindow and reads state and geometry from the QMdiSubWindow around it when there is one, so
 * the placement arithmetic of util/placement.h runs through the forwarding save, restore and
 * resize functions. ActionRecentPathMenu keeps QPointers to menu actions and writes recent-path
 * captions into them.
 */
#include "util/gui/window_control.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace kova::util {

namespace {

// Dynamic property set on the frame once it is disabled, making a second call return at once.
constexpr const char* kCloseDisabled = "kovaCloseDisabled";

// Refuses closing requested by the window system; closing by the program passes.
class CloseRefusal final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Closes from the window system arrive as spontaneous events; close() called by the
        // program is not spontaneous and passes.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The frame is the widget itself when it is a QMdiSubWindow, else its direct parent when that is
// one; null otherwise.
QMdiSubWindow* subWindowOf(QWidget* w) {
    if (!w) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

// Matched by Ctrl+F4, the platform's Close keys, or the text "Close" once mnemonic ampersands are
// dropped ("&Close" matches).
bool isCloseAction(const QAction* a) {
    return a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4) ||
           a->shortcut() == QKeySequence(QKeySequence::Close) ||
           a->text().remove(QLatin1Char('&')) == QLatin1String("Close");
}

QScreen* screenOf(const QWidget* w) {
    QScreen* s = w ? w->screen() : nullptr;
    // Falls back to the primary screen for a null widget or one with no screen.
    return s ? s : QGuiApplication::primaryScreen();
}

} // namespace

void fncUtilDisableCloseMenu(QWidget* window) {
    if (!window) return;
    QMdiSubWindow* sub = subWindowOf(window);
    // A child form is changed through its sub window, any other widget through its top-level
    // window().
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : window->window();
    if (frame->property(kCloseDisabled).toBool()) return;
    frame->setProperty(kCloseDisabled, true);

    if (sub && sub->systemMenu())
        for (QAction* a : sub->systemMenu()->actions())
            if (isCloseAction(a)) a->setEnabled(false);

    // Without the close-button hint the title bar shows no close box; the other buttons
    // have to be named once the hints are customised.
    Qt::WindowFlags flags = frame->windowFlags();
    // CustomizeWindowHint switches off the default title-bar buttons, so the title, menu and
    // min/max hints are set with it the first time; hints already customised are kept.
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint;
    flags &= ~Qt::WindowCloseButtonHint;
    // A child window's title bar shows its close box with the system-menu hint and
    // closes the window from it whatever the other hints say: the hint goes, and with
    // it the menu button (the menu stays on the title bar's context menu).
    if (sub) flags &= ~Qt::WindowSystemMenuHint;
    const bool visible = frame->isVisible();
    const Qt::WindowStates state = frame->windowState();
    frame->setWindowFlags(flags);
    if (visible) { // changing the flags hides a window, an icon comes back normal
        frame->setWindowState(state);
        frame->show();
    }

    // The filter is a child of the frame and lives as long as it does.
    frame->installEventFilter(new CloseRefusal(frame));
}

// ---- Placement of widgets.

WidgetWindow::WidgetWindow(QWidget* form) : form_(form) {}

// Null once the form is deleted, since form_ is a QPointer.
QWidget* WidgetWindow::frame() const {
    if (QMdiSubWindow* sub = subWindowOf(form_)) return sub;
    return form_;
}

QString WidgetWindow::className() const {
    return form_ ? form_->objectName() : QString();
}

QString WidgetWindow::tag() const {
    return form_ ? form_->property(kTagProperty).toString() : QString();
}

std::optional<bool> WidgetWindow::isMdiChild() const {
    if (!form_) return std::nullopt;
    if (subWindowOf(form_)) return true;
    if (form_->isWindow()) return false;
    return std::nullopt; // embedded somewhere else: cannot be told
}

int16_t WidgetWindow::windowState() const {
    const QWidget* f = frame();
    if (!f) return kWindowNormal;
    // Minimized is tested first: a window minimized from maximized carries both flags and counts
    // as minimized.
    if (f->windowState() & Qt::WindowMinimized) return kWindowMinimized;
    if (f->windowState() & Qt::WindowMaximized) return kWindowMaximized;
    return kWindowNormal;
}

void WidgetWindow::setWindowState(int16_t state) {
    QWidget* f = frame();
    if (!f) return;
    // Other state bits such as WindowActive are kept; a state value other than the two named gives
    // normal.
    Qt::WindowStates s =
        f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == kWindowMinimized) s |= Qt::WindowMinimized;
    if (state == kWindowMaximized) s |= Qt::WindowMaximized;
    f->setWindowState(s);
}

Placement WidgetWindow::placement() const {
    const QWidget* f = frame();
    if (!f) return {};
    return {float(f->x()), float(f->y()), float(f->width()), float(f->height())};
}

void WidgetWindow::setPlacement(const Placement& p) {
    QWidget* f = frame();
    if (!f) return;
    // qRound rounds to the nearest whole pixel: 10.5 becomes 11, 10.4 becomes 10.
    f->move(qRound(p.left), qRound(p.top));
    f->resize(qRound(p.width), qRound(p.height));
}

QSizeF WidgetWindow::screenSize() const {
    const QScreen* s = screenOf(frame());
    // The full screen geometry, not its available area.
    return s ? QSizeF(s->geometry().size()) : QSizeF();
}

QSizeF WidgetWindow::mainClientSize() const {
    // A child window's position is measured in the MDI area's viewport.
    if (QMdiSubWindow* sub = subWindowOf(form_); sub && sub->mdiArea())
        return QSizeF(sub->mdiArea()->viewport()->size());
    // Empty for a top-level window or for one whose sub window sits in no MDI area.
    return {};
}

// Each wrapper builds a WidgetWindow on the stack and forwards to the PlacedWindow overload of the
// same name.
void fncControlWindowSave(QWidget* window) {
    WidgetWindow w(window);
    fncControlWindowSave(w);
}
void fncControlWindowSaveFile(QWidget* window, const QString& file) {
    WidgetWindow w(window);
    fncControlWindowSaveFile(w, file);
}
void fncControlWindowRestore(QWidget* window) {
    WidgetWindow w(window);
    fncControlWindowRestore(w);
}
void fncControlWindowRestoreFile(QWidget* window, const QString& file) {
    WidgetWindow w(window);
    fncControlWindowRestoreFile(w, file);
}
void fncControlDialogSave(QWidget* dialog) {
    WidgetWindow w(dialog);
    fncControlDialogSave(w);
}
void fncControlDialogSaveFile(QWidget* dialog, const QString& file) {
    WidgetWindow w(dialog);
    fncControlDialogSaveFile(w, file);
}
void fncControlDialogRestore(QWidget* dialog) {
    WidgetWindow w(dialog);
    fncControlDialogRestore(w);
}
void fncControlDialogRestoreFile(QWidget* dialog, const QString& file) {
    WidgetWindow w(dialog);
    fncControlDialogRestoreFile(w, file);
}
void fncControlWindowResize(QWidget* window) {
    WidgetWindow w(window);
    fncControlWindowResize(w);
}
void fncControlWindowResizeFile(QWidget* window, const QString& file) {
    WidgetWindow w(window);
    fncControlWindowResizeFile(w, file);
}

void fncControlRestoreWindow(QWidget* window) {
    if (!window) return;
    // Acts on the top-level window, so for a form inside an MDI area it is the main window that is
    // restored.
    QWidget* w = window->window();
    const Qt::WindowStates s = w->windowState();
    if (s & Qt::WindowMinimized)
        w->setWindowState(s & ~Qt::WindowMinimized); // back to what it was before
    else
        w->setWindowState(s & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    w->show();
    w->activateWindow();
}

void fncControlFillParent(QWidget* control) {
    if (!control || !control->parentWidget()) return;
    const QSize inner = control->parentWidget()->contentsRect().size();
    const auto width = fillParentExtent(inner.width(), control->x());
    const auto height = fillParentExtent(inner.height(), control->y());
    // value_or keeps the present size for a dimension that fillParentExtent rejects.
    control->resize(width.value_or(control->width()), height.value_or(control->height()));
}

// ---- The recent paths on the File menu.

ActionRecentPathMenu::ActionRecentPathMenu(QAction* separator, const QList<QAction*>& items)
    : separator_(separator) {
    // Stored as QPointers, so an action deleted later reads as null and setItem skips it.
    for (QAction* a : items)
        items_ << a;
}

void ActionRecentPathMenu::setSeparatorVisible(bool visible) {
    if (separator_) separator_->setVisible(visible);
}

void ActionRecentPathMenu::setItem(int index, const QString& caption, bool visible) {
    if (index < 0 || index >= items_.size() || !items_[index]) return;
    QAction* a = items_[index];
    // Doubling every '&' stops Qt reading one as a mnemonic: "A&B" shows as A&B, not as AB with B
    // underlined.
    a->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    // The data keeps the caption with its single ampersands.
    a->setData(caption);
    a->setVisible(visible);
}

} // namespace kova::util
