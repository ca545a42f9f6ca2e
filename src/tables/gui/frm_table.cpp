/*
 * Puts a table-window model on the screen as a child window whose only control is a grid view
 * filling it. A registry of live widgets, one slot per kind, lets the opener find a window already
 * open; the constructor fills its slot and onUnloading empties it. Activation, deactivation and
 * closing are passed to the model as named commands. When the model unloads first, the window
 * closes itself on a queued call. On its first showing the window follows the grid's header
 * changes until control returns to the event loop, so sizes set by the opening command still reach
 * the frame.
 */
#include "tables/gui/frm_table.h"

#include "frame/dispatcher.h"
#include "frame/gui/child_host.h"
#include "platform/gui/grid_widget.h"
#include "util/gui/window_control.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

namespace kova::tables::gui {

namespace {

// QPointer slots become null when their widget is destroyed, so a slot never hands out a deleted
// window.
std::array<QPointer<FrmTable>, kTableSlots>& widgets() {
    static std::array<QPointer<FrmTable>, kTableSlots> w;
    return w;
}

} // namespace

FrmTable* tableWindowWidget(int kind) {
    // A kind out of range gives null instead of an index past the array.
    if (kind < 0 || kind >= kTableSlots) return nullptr;
    return widgets()[static_cast<size_t>(kind)];
}

FrmTable::FrmTable(TableWindow& model, QWidget* parent)
    : ChildForm(kTableClass, model.tag(), parent), model_(&model), kind_(model.kind()) {
    // Overwrites whatever the slot held, so the newest window of a kind is the one found.
    widgets()[static_cast<size_t>(kind_)] = this;
    // The widget is deleted once closed, and its QPointer slot then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(model.caption);
    setToolTip(kTableToolTip);

    view_ = new platform::GridWidget(model.grid(), this);
    view_->setObjectName(kTableGridName);
    view_->setScrollTrack(true);
    view_->setWordWrap(true);
    // The grid fills the client area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    connect(&model, &TableWindow::editMenuWanted, this, &FrmTable::popupEditMenu);
    connect(&model, &TableWindow::unloading, this, &FrmTable::onUnloading);
    resize(sizeHint());
}

void FrmTable::showEvent(QShowEvent* event) {
    ChildForm::showEvent(event);
    if (shown_ || !model_) return;
    shown_ = true;
    // The opening command may lay the table out after showing the window (the Section
    // Parameter table's fitted columns and taller rows): until that command has ended,
    // the window keeps the opening size of the table's widths and heights.
    const QMetaObject::Connection follow = connect(
        &model_->grid(), &QAbstractItemModel::headerDataChanged, this, &FrmTable::fitToTable);
    // The disconnect is queued, so it runs only after the current command returns to the event
    // loop. Header changes made while the window is being opened resize the frame; later ones do
    // not.
    QMetaObject::invokeMethod(this, [follow] { disconnect(follow); }, Qt::QueuedConnection);
}

void FrmTable::fitToTable() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Leaves minimised or maximised windows, and windows outside an MDI area, at the size they
    // have.
    if (!sub || !model_ || sub->isMinimized() || sub->isMaximized() || !sub->mdiArea()) return;
    // Bounded by the viewport, so a wide or long table never makes the frame larger than the
    // visible area.
    sub->resize(sub->sizeHint().boundedTo(sub->mdiArea()->viewport()->size()));
}

QSize FrmTable::sizeHint() const {
    if (!model_) return ChildForm::sizeHint();
    const QSize twips = tableOpeningTwips(model_->grid());
    // Twice the view's frame width, one for each side.
    const int frame = 2 * view_->frameWidth();
    // One scroll bar extent is added in each direction, whether or not the bar shows.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    return {view_->widthPx(twips.width()) + frame + bar,
            view_->heightPx(twips.height()) + frame + bar};
}

FrmTable::~FrmTable() = default;

platform::FlexGrid* FrmTable::grid() const {
    return model_ ? &view_->grid() : nullptr;
}

void FrmTable::activated() {
    if (model_)
        app::runCommand(QStringLiteral("frmTable.Form_Activate"), [this] { model_->activate(); });
}

void FrmTable::deactivated() {
    if (model_)
        app::runCommand(QStringLiteral("frmTable.Form_Deactivate"),
                        [this] { model_->deactivate(); });
}

void FrmTable::closeEvent(QCloseEvent* event) {
    // Set before the unload command, so an unloading signal raised during this close does not
    // queue a second close.
    closing_ = true;
    if (model_) {
        // Read before the unload so that the registry is given the window state as it was when
        // closed.
        const int16_t state = util::WidgetWindow(this).windowState();
        const int kind = kind_;
        app::runCommand(QStringLiteral("frmTable.Form_Unload"),
                        [&] { gTableForms.unload(kind, state); });
    }
    event->accept();
}

void FrmTable::onUnloading() {
    // With the model gone, activation, grid() and sizeHint() fall back to doing nothing or to the
    // default.
    model_ = nullptr;
    // Clears the slot only while it still points here, so a newer window of the same kind keeps
    // its entry.
    if (widgets()[static_cast<size_t>(kind_)] == this)
        widgets()[static_cast<size_t>(kind_)] = nullptr;
    if (closing_) return;
    // Closed by the program: the window goes too.
    QWidget* frame =
        qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : static_cast<QWidget*>(this);
    // Closes the MDI frame rather than the inner form when there is one. The call is queued so the
    // model's signal handling ends first.
    QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

void FrmTable::popupEditMenu(double xTwips, double yTwips) {
    // The window takes the focus first, then the menu opens at the pointer.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    view_->setFocus(Qt::MouseFocusReason);
    // Lets the pending activation and focus events be handled before the menu appears.
    QCoreApplication::processEvents();
    // The pointer's position in twips is converted to pixels and moved by the contents rectangle,
    // which lies inside the view's frame.
    const QPoint inView(view_->widthPx(int(xTwips)), view_->heightPx(int(yTwips)));
    const QPoint global = view_->mapToGlobal(inView + view_->contentsRect().topLeft());
    if (app::gui::ChildHost* main = app::gui::childHost()) main->popupEditMenu(global);
}

} // namespace kova::tables::gui
