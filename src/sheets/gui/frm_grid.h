// The input sheet window "frmGrid" on the screen: a child window of the main window that
// shows its sheet's grid (a model of the registry, sheets/sheet_window.h) filling the
// client area, forwards activation and closing to the model, and pops up the main
// window's Edit menu on a right press in the grid.
#pragma once

#include "frame/gui/child_form.h"
#include "platform/gui/grid_widget.h"
#include "sheets/sheet_window.h"

#include <QPointer>

namespace kova::sheets::gui {

class FrmGrid final : public app::gui::ChildForm {
    Q_OBJECT
public:
    explicit FrmGrid(SheetWindow& model, QWidget* parent = nullptr);
    ~FrmGrid() override;

    SheetWindow& model() const { return *model_; }
    platform::GridWidget* view() const { return view_; }

    platform::FlexGrid* grid() const override { return &model_->VSFlexGrid1; }
    // The grid is the window's one control.
    QString focusedControl() const override { return kSheetGridName; }
    void activated() override;
    void deactivated() override;
    // The size a new sheet opens with in the main window's client area (the window has no
    // layout; the grid follows its size).
    QSize sizeHint() const override { return {800, 400}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window takes the focus and the main window's Edit menu pops up at the pointer.
    void popupEditMenu();

    SheetWindow* model_;
    platform::GridWidget* view_ = nullptr;
    bool closed_ = false;
};

// The open sheet window of a kind; null when none shows it.
FrmGrid* sheetWindowWidget(int kind);

// The opener of Object > Beam..External: the sheet of the kind (gIdx set to it), loaded
// and shown in the main window's client area when it is not open, then shown and given
// the focus. Null when the sheet's member cannot be read (the load said so).
FrmGrid* showSheetWindow(int kind);

// Registers the opener, the sheets' Type recolouring for the Edit commands, and the
// guard that stores what is typed in an open cell editor before a main-window command
// runs. Called once at start-up.
void installSheetWindows();

} // namespace kova::sheets::gui
