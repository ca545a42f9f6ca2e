// The grid-option dialog ("Grid & Table") as the toolkit sees it: the state of its two
// pages, what OK and Cancel do, and the slot through which the window shows it. The sort
// fills the "Sort" page, the two-column choice the "Select 2 Cols" page; the page not in
// use keeps what a freshly loaded window holds (empty lists, no selection, "Ascending").
//
// Settings, section "FlexGrid": OK writes "SortKeyIndex", "SortOrder", "Select2ColX" and
// "Select2ColY", in that order, whichever page was in use (list positions: grid column
// minus fixed-column count, -1 for none).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kova::sheets {

inline const QString kFlexGridSection = QStringLiteral("FlexGrid");

class GridOptionForm {
public:
    enum Page : int { SortPage = 0, TwoColumnsPage = 1 };

    Page page = SortPage; // the tab selected when the dialog opens
    // "Sort": the key list (List01), its selection, the ticked order (0 ascending,
    // 1 descending).
    QStringList keys;
    int keyIndex = -1;
    int order = 0;
    // "Select 2 Cols": the X and Y lists (List11(0), List11(1)) and their selections.
    QStringList xColumns;
    QStringList yColumns;
    int xIndex = -1;
    int yIndex = -1;

    // OK: writes the four settings in order; result 0.
    int16_t ok();
    // Cancel and the close box: result 32755, nothing written.
    int16_t cancel();
    int16_t result() const { return result_; }

private:
    int16_t result_ = 32755;
};

// Shows the form modally and returns its result code. The GUI installs the window; until
// then (and in tests without one) the dialog counts as cancelled.
using GridOptionDialog = std::function<int16_t(GridOptionForm&)>;
void setGridOptionDialog(GridOptionDialog dialog);
int16_t showGridOptionDialog(GridOptionForm& form);

} // namespace kova::sheets
