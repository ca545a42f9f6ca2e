/*
 * Puts each input sheet's model on screen as an FrmGrid child window and keeps one widget per kind
 * (0..5) in a static table of guarded pointers. The constructor and closeEvent write that table,
 * and sheetWindowWidget reads it. showSheetWindow loads the model when needed, builds the form,
 * adds it to the main window's child host and focuses its grid. installSheetWindows registers that
 * opener and the Type recolouring, and installs an application-wide event filter once. That filter
 * commits open cell editors before shortcuts, menu-bar and tool-button presses and the main
 * window's close. The form passes activation, deactivation and unload to its model through
 * app::runCommand.
 */
#include "sheets/gui/frm_grid.h"

#include "frame/frame.h"
#include "frame/dispatcher.h"
#include "frame/gui/child_host.h"
#include "frame/openers.h"
#include "platform/window_index.h"
#include "sheets/edit_join.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/sheet_colours.h"
#include "util/gui/window_control.h"
#include "util/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <array>

namespace kova::sheets::gui {

namespace {

// One slot per sheet kind. QPointer turns null by itself when its widget is destroyed, so a slot
// never points to a deleted form.
std::array<QPointer<FrmGrid>, 6>& widgets() {
    static std::array<QPointer<FrmGrid>, 6> w;
    return w;
}

// A hosted form's frame is its parent widget. This is null for a null form or one not inside a
// QMdiSubWindow, such as a form shown top-level.
QMdiSubWindow* subWindowOf(QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Stores the text of every open cell editor of the sheets (its check runs as for Enter)
// before the main window acts: a command chosen from a menu, the toolbar or a shortcut,
// and the main window's close, so that New, Open, Exit and the unsaved-changes question
// see what was typed. When a text is refused the editor stays open and the command does
// not run.
class PendingEdits final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event. A shortcut is swallowed only when some editor refused its
    // text. Other presses pass on untouched. The main window's close is ignored and swallowed when
    // a commit fails, so the window stays open.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Shortcut:
            return !commitAll();
        case QEvent::MouseButtonPress:
            // Only presses that start a command commit; presses inside the grid itself go on to
            // normal editing.
            if (reachesCommand(watched)) return !commitAll();
            return false;
        case QEvent::Close:
            // Only the host window's own close is guarded; child windows' closes reach their own
            // handlers.
            if (app::gui::ChildHost* main = app::gui::childHost();
                main && watched == main->hostWidget() && !commitAll()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // A press on the main window's menu bar or on a toolbar button.
    static bool reachesCommand(QObject* watched) {
        app::gui::ChildHost* main = app::gui::childHost();
        auto* w = qobject_cast<QWidget*>(watched);
        if (!main || !w) return false;
        if (w == main->hostMenuBar()) return true;
        // Any tool button under the host toolbar, nested ones included, counts; other toolbar
        // widgets do not.
        return qobject_cast<QToolButton*>(w) && main->hostToolBar() &&
               main->hostToolBar()->isAncestorOf(w);
    }

    // True when no editor stays open.
    static bool commitAll() {
        // While a paste is running, editors are left alone and the command goes ahead.
        if (fncFlexGridPasteRunning()) return true;
        bool all = true;
        // Visits every kind and does not stop at the first refusal, so each open editor gets its
        // check; one refusal makes the result false.
        for (int kind = 0; kind < 6; ++kind)
            if (SheetWindow* w = gGridForms.loaded(kind)) {
                platform::GridEdit& edit = w->VSFlexGrid1.edit();
                if (edit.isUserEdit() && !edit.commitBeforeCommand()) all = false;
            }
        return all;
    }
};

} // namespace

// A kind outside the table, such as -1 or 6, gives null instead of indexing past the end.
FrmGrid* sheetWindowWidget(int kind) {
    if (kind < 0 || kind >= static_cast<int>(widgets().size())) return nullptr;
    return widgets()[static_cast<size_t>(kind)];
}

FrmGrid::FrmGrid(SheetWindow& model, QWidget* parent)
    : ChildForm(kSheetClass, model.tag(), parent), model_(&model) {
    // Replaces any earlier entry for the kind; the kind indexes the table unchecked, so it must be
    // 0..5.
    widgets()[static_cast<size_t>(model.kind())] = this;
    // Qt deletes the form once a close is accepted, and the QPointer slot then clears itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(model.caption);
    resize(sizeHint());
    view_ = new platform::GridWidget(model.VSFlexGrid1, this);
    view_->setObjectName(kSheetGridName);
    view_->setToolTip(model.toolTip);
    view_->move(0, 0);
    // The model calls back into this form on a right press; closeEvent and the destructor clear
    // the hook so it never reaches a deleted form.
    model.events.onRightPress = [this] { popupEditMenu(); };
    setFocusProxy(view_);
}

FrmGrid::~FrmGrid() {
    // Also covers a form deleted without an accepted close event.
    if (model_) model_->events.onRightPress = nullptr;
}

void FrmGrid::resizeEvent(QResizeEvent* event) {
    ChildForm::resizeEvent(event);
    // With no layout, the grid is stretched over the client area after every resize.
    util::fncControlFillParent(view_);
}

void FrmGrid::activated() {
    // Skipped once the close has been accepted, so a closing window does not re-offer its sheet's
    // commands.
    if (!closed_) app::runCommand(QStringLiteral("frmGrid.Form_Activate"), [&] { model_->activate(); });
}

void FrmGrid::deactivated() {
    if (!closed_)
        app::runCommand(QStringLiteral("frmGrid.Form_Deactivate"), [&] { model_->deactivate(); });
}

void FrmGrid::closeEvent(QCloseEvent* event) {
    // A later close event after acceptance is accepted without asking the model again.
    if (closed_) {
        event->accept();
        return;
    }
    // Maximized is tested after minimized, so it wins if both are reported.
    int16_t state = util::kWindowNormal;
    if (QMdiSubWindow* sub = subWindowOf(this)) {
        if (sub->isMinimized()) state = util::kWindowMinimized;
        if (sub->isMaximized()) state = util::kWindowMaximized;
    }
    bool closed = false;
    app::runCommand(QStringLiteral("frmGrid.Form_Unload"), [&] { closed = model_->unload(state); });
    // A refused or unrun unload keeps the window open, unless the program is ending, when the
    // close goes ahead anyway.
    if (!closed && !app::programEnding()) {
        event->ignore();
        return;
    }
    // Set before accepting so later activation, deactivation and close events do nothing.
    closed_ = true;
    model_->events.onRightPress = nullptr;
    const size_t k = static_cast<size_t>(model_->kind());
    // Only clears its own entry; a newer form of the same kind keeps its slot.
    if (widgets()[k] == this) widgets()[k] = nullptr;
    event->accept();
}

void FrmGrid::popupEditMenu() {
    // The sheet is made active first so the menu pops up for this sheet.
    if (QMdiSubWindow* sub = subWindowOf(this))
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    view_->setFocus(Qt::MouseFocusReason);
    if (app::gui::ChildHost* main = app::gui::childHost()) main->popupEditMenu(QCursor::pos());
}

FrmGrid* showSheetWindow(int kind) {
    // gIdx is set before loading, so it holds the kind even when the load fails.
    platform::gIdx = static_cast<int16_t>(kind);
    SheetWindow& model = gGridForms[kind];
    FrmGrid* form = sheetWindowWidget(kind);
    QMdiSubWindow* sub = nullptr;
    // A new form is built when none is registered or the model is not loaded; otherwise the
    // existing form is shown again.
    if (!form || !model.isLoaded()) {
        if (!model.load()) return nullptr; // its member could not be read: no window
        form = new FrmGrid(model);
        if (app::gui::ChildHost* main = app::gui::childHost()) {
            sub = main->addChild(form);
            if (model.closeGreyed) util::fncUtilDisableCloseMenu(form);
            // The model's remembered maximized state is restored in the new frame.
            if (model.windowState == util::kWindowMaximized) sub->showMaximized();
        } else {
            form->show();
        }
    } else if ((sub = subWindowOf(form))) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
    } else {
        form->show();
    }
    // These steps run on every path: the frame becomes the active subwindow and the grid takes the
    // focus.
    if (sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    form->view()->setFocus();
    return form;
}

void installSheetWindows() {
    app::openers().inputSheet = [](int kind) { showSheetWindow(kind); };
    setSheetRecolour([](platform::FlexGrid& grid, int16_t kind) {
        fncMainSetTypeCellColors(grid, kind);
    });
    // The static pointer makes repeated calls install the filter only once; qApp owns it.
    static PendingEdits* guard = nullptr;
    if (!guard) {
        guard = new PendingEdits(qApp);
        qApp->installEventFilter(guard);
    }
}

} // namespace kova::sheets::gui
