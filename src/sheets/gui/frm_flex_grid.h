// The grid-option dialog "Grid & Table": the "Sort" page (key list, ascending or
// descending) and the "Select 2 Cols" page (X and Y lists), OK and Cancel. It shows a
// GridOptionForm and hands the user's choice back to it; OK and Cancel are the form's.
// Ctrl+Tab selects the next page (the first after the last) wherever the focus is; a
// page's first list takes the focus when its tab is chosen; the tab bar itself stays out
// of the Tab order. The position is kept in section "frmFlexGrid" (centred the first time).
#pragma once

#include "sheets/grid_option_dialog.h"

#include <QDialog>
#include <array>

class QListWidget;
class QRadioButton;
class QTabBar;

namespace kova::sheets::gui {

class frmFlexGrid final : public QDialog {
    Q_OBJECT
public:
    explicit frmFlexGrid(GridOptionForm& form, QWidget* parent = nullptr);
    // Shows the dialog modally; the form's result code (0 OK, 32755 Cancel / close box).
    int16_t run();

    QTabBar* tabStrip() const { return tabs_; }
    QWidget* page(int i) const { return pages_[static_cast<size_t>(i)]; }

    void done(int r) override;
    void reject() override; // Esc and the close box act as Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabClicked();
    void ok();

    GridOptionForm& form_;
    QTabBar* tabs_ = nullptr;
    std::array<QWidget*, 2> pages_{};
    QListWidget* keyList_ = nullptr;
    std::array<QRadioButton*, 2> order_{};
    std::array<QListWidget*, 2> xyLists_{};
};

// The list position of a list: its selected row, -1 without a selection.
int selectedPosition(const QListWidget* list);

} // namespace kova::sheets::gui
