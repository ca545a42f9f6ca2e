// The result table window "frmTable" on the screen: a thin view over a table-window model
// of the registry (tables/table_window.h). Its one control, the grid view "VSFlexGrid1",
// fills the client area and shows the model's grid read-only; keys, mouse and scrolling
// reach the model through the grid's handler. The window forwards its activation and its
// closing to the model, and pops up the main window's Edit menu when the model asks.
#pragma once

#include "frame/gui/child_form.h"
#include "tables/table_window.h"

namespace kova::platform {
class GridWidget;
}

namespace kova::tables::gui {

class FrmTable final : public app::gui::ChildForm {
    Q_OBJECT
public:
    explicit FrmTable(TableWindow& model, QWidget* parent = nullptr);
    ~FrmTable() override;

    // The model shown; null once it has closed.
    TableWindow* model() const { return model_; }
    int kind() const { return kind_; }
    platform::GridWidget* view() const { return view_; }

    platform::FlexGrid* grid() const override;
    void activated() override;
    void deactivated() override;
    // The size the window opens at: the first columns and rows of its table
    // (tableOpeningTwips) with the view's frame and scroll bars; the MDI area bounds it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onUnloading();
    // The frame takes the opening size of the table as it is now.
    void fitToTable();
    void popupEditMenu(double xTwips, double yTwips);

    TableWindow* model_;
    int kind_;
    platform::GridWidget* view_ = nullptr;
    bool closing_ = false;
    bool shown_ = false;
};

// The open window of a kind, or null.
FrmTable* tableWindowWidget(int kind);

} // namespace kova::tables::gui
