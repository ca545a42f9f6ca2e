// The sort of a grid's selected rows and the choice of two columns, both through the
// grid-option dialog (grid_option_dialog.h).
#pragma once

#include "platform/flexgrid.h"

#include <cstdint>

namespace kova::sheets {

// Sorts the rows of the selection by one key column. keyColumn 0 asks for the key and
// the order on the dialog's "Sort" page (the list holds the caption-row texts of the
// data columns, the cursor column preselected, the order as last chosen); Cancel or the
// close box give 32755 and change nothing. A selection within one row sorts nothing.
// Otherwise the rows move whole by the key column's text ("SortOrder" 0 ascending,
// 1 descending; another stored value reads as 0): texts that read as numbers by value and
// before other texts (after them when descending), which compare without regard to case
// first; empty keys last; rows with equal keys keep their order. The block's empty rows
// (fncFlexGridRowsEmpty) then move to its end. The rows are renumbered in the direction they had (ascending when the first data
// row was numbered 1, otherwise descending), the headers highlighted, the selection
// selected again, and one undo step recorded. Result 0.
int16_t fncFlexGridSort(platform::FlexGrid& grid, int32_t captionRow, int32_t keyColumn,
                        int16_t& level, int16_t& redo, int16_t index);

// The same without an undo step: for grids that keep no history (the Log table) and for
// sorts that must not record one (the stress-strain editor's sort by strain).
int16_t fncFlexGridSort(platform::FlexGrid& grid, int32_t captionRow, int32_t keyColumn);

// The choice of an X and a Y column on the dialog's "Select 2 Cols" page: both lists hold
// the caption-row texts of the data columns; X preselects the cursor column; Y the column
// yColumn (0: the cursor column; beyond the last column: the last data column; below
// fixed-column count - 1: the first data column; fixed-column count - 1: none). On OK
// "Select2ColX" and "Select2ColY" hold the chosen list positions, which are also returned.
struct TwoColumns {
    int16_t result = 32755; // 0 OK, 32755 cancelled
    int32_t x = -1;         // list positions: grid column - fixed-column count; -1 none
    int32_t y = -1;
};
TwoColumns fncFlexGridSelectTwoCols(platform::FlexGrid& grid, int32_t captionRow,
                                    int32_t yColumn);

} // namespace kova::sheets
