/*
 * Gives a child window its class as its object name and its kind as a "tag" property, adds result
 * forms to the main window's MDI area, and adapts an MDI frame to the core's ChildWindow view.
 * SubWindowChild holds its frame through a QPointer, so once the frame is deleted each accessor
 * returns empty text, a normal state, false from isOpen or a null grid.
 */
#include "frame/gui/child_form.h"

#include "frame/gui/child_host.h"

#include "util/gui/window_control.h"
#include "util/placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kova::app::gui {

ChildForm::ChildForm(const QString& className, const QString& tag, QWidget* parent)
    : QWidget(parent) {
    setObjectName(className);
    // A dynamic property, so SubWindowChild::tag reads it from any hosted widget, whether or not
    // it is a ChildForm.
    setProperty(util::kTagProperty, tag);
}

QString ChildForm::tag() const {
    return property(util::kTagProperty).toString();
}

QString ChildForm::focusedControl() const {
    const QWidget* f = focusWidget();
    return f && isAncestorOf(f) ? f->objectName() : QString();
}

void showChildForm(ChildForm* form, bool isNew, bool closeGreyed, bool maximized) {
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ChildHost* main = childHost();
    // A form shown before, or one with no main window to host it, is only shown again; showing its
    // MDI frame rather than the bare form keeps it inside the area.
    if (!isNew || !main) {
        frame ? frame->show() : form->show();
        return;
    }
    QMdiSubWindow* sub = main->addChild(form);
    // The Close and maximise flags apply only to a newly added child.
    if (closeGreyed) util::fncUtilDisableCloseMenu(form);
    if (maximized) sub->showMaximized();
}

SubWindowChild::SubWindowChild(QMdiSubWindow* sub) : sub_(sub) {}

QWidget* SubWindowChild::form() const {
    return sub_ ? sub_->widget() : nullptr;
}

QString SubWindowChild::className() const {
    const QWidget* f = form();
    return f ? f->objectName() : QString();
}

QString SubWindowChild::tag() const {
    const QWidget* f = form();
    return f ? f->property(util::kTagProperty).toString() : QString();
}

QString SubWindowChild::caption() const {
    return sub_ ? sub_->windowTitle() : QString();
}

QString SubWindowChild::focusedControl() const {
    QWidget* f = form();
    if (!f) return {};
    if (auto* c = qobject_cast<ChildForm*>(f)) return c->focusedControl();
    const QWidget* w = f->focusWidget();
    return w && f->isAncestorOf(w) ? w->objectName() : QString();
}

int16_t SubWindowChild::windowState() const {
    if (!sub_) return util::kWindowNormal;
    // Minimised is tested first, so a frame that is both minimised and maximised reports
    // minimised.
    if (sub_->isMinimized()) return util::kWindowMinimized;
    if (sub_->isMaximized()) return util::kWindowMaximized;
    return util::kWindowNormal;
}

void SubWindowChild::setWindowState(int16_t state) {
    if (!sub_) return;
    if (state == util::kWindowMinimized)
        sub_->showMinimized();
    else if (state == util::kWindowMaximized)
        sub_->showMaximized();
    else
        sub_->showNormal();
}

bool SubWindowChild::close() {
    // A deleted frame counts as closed; otherwise the result is false when the form ignores its
    // close event.
    return !sub_ || sub_->close();
}

platform::FlexGrid* SubWindowChild::grid() const {
    auto* c = qobject_cast<ChildForm*>(form());
    return c ? c->grid() : nullptr;
}

void SubWindowChild::setFocus() {
    if (!sub_) return;
    if (QMdiArea* area = sub_->mdiArea()) area->setActiveSubWindow(sub_);
    sub_->widget()->setFocus();
}

bool SubWindowChild::isOpen() const {
    return sub_ && !sub_->isHidden();
}

} // namespace kova::app::gui
