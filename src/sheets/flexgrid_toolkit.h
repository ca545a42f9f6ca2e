// The grid toolkit's row and header services that every grid of the program shares:
// the empty-row test and used-row count, the header highlight of the selection, the row
// mark, the renumbering and the merge set-up. Stateless: everything lives in the grid.
#pragma once

#include "platform/flexgrid.h"

#include <QColor>
#include <QString>

namespace kova::sheets {

// Back colour of the header cells beside and above the selection.
inline const QColor kHeaderHighlightColor = QColor(184, 184, 184);

// Switches the grid's redrawing off for a scope and restores the former setting.
class RedrawSuspended {
public:
    explicit RedrawSuspended(platform::FlexGrid& grid) : grid_(grid), was_(grid.redraw()) {
        grid_.setRedraw(false);
    }
    ~RedrawSuspended() { grid_.setRedraw(was_); }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    platform::FlexGrid& grid_;
    bool was_;
};

// True when every data-column cell of rows row1..row2 (row2 0: row1 alone) is empty: its
// text is empty, or it has text and an unchecked check box (state 2 or 4). A check-box
// state outside 0..5 met on a cell with text is internal error 51.
bool fncFlexGridRowsEmpty(const platform::FlexGrid& grid, int row1, int row2);

// The index after the last row that is not empty, scanning up from the last row with the
// fixed rows included; 0 when every row is empty.
int fncFlexGridUsedRows(platform::FlexGrid& grid);

// Header cells back to normal (not bold, the fixed back colour), then the fixed-row cells
// above the selected columns and the fixed-column cells beside the selected rows bold on
// the highlight colour. The grid needs at least one fixed row and one fixed column.
void fncFlexGridHighlightHeaders(platform::FlexGrid& grid);

// Marks the cursor row: the cursor cell bold on the fixed back colour, the text in
// column 0 of that row in place of its number; then the header highlight.
void fncFlexGridMarkRow(platform::FlexGrid& grid, const QString& text);

// Every data row gets the height (twips) and its number in column 0 (ascending: 1 on the
// first data row; descending: 1 on the last row), and every data column's data cells take
// the fore colour of that column's cell in row 0.
void fncFlexGridRenumber(platform::FlexGrid& grid, int rowHeight, bool descending);

// Every column may merge downward; of the fixed rows only `row` may merge across (the
// others keep their setting); no data row merges across.
void fncFlexGridMergeSetup(platform::FlexGrid& grid, int row);

} // namespace kova::sheets
