/*
 * Inserts and deletes the rows of the ordered selection, each with redraw suspended and a busy
 * cursor. Each then highlights the headers, renumbers and reselects, and records one undo step
 * after redraw resumes. showHeaderRowsForMerge switches header-row visibility from the merge mode.
 */
#include "sheets/flexgrid_rows.h"

#include "platform/ports.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/grid_command.h"

#include <algorithm>

namespace kova::sheets {

using platform::FlexGrid;

void fncFlexGridRowsInsert(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    if (!gridCommandMayRun(grid)) return;
    {
        RedrawSuspended suspended(grid);
        const auto [r1, c1, r2, c2] = orderedSelection(grid);
        platform::BusyCursor busy;
        // Every insert goes at r1, pushing the rows inserted before it down. Selecting rows 5 to 7
        // inserts three rows at 5, and the old row 5 ends up at 8.
        for (int i = r1; i <= r2; ++i)
            grid.insertRow(r1);
        fncFlexGridHighlightHeaders(grid);
        fncFlexGridRenumber(grid, 255, false);
        grid.select(r1, c1, r2, c2);
    }
    fncFlexGridUndoSave(grid, level, redo, index);
}

void fncFlexGridRowsDelete(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    if (!gridCommandMayRun(grid)) return;
    {
        RedrawSuspended suspended(grid);
        const auto [r1, c1, r2, c2] = orderedSelection(grid);
        platform::BusyCursor busy;
        // Rows close up after each removal, so r1 is removed every time. With one fixed row and
        // rows 1-2 selected out of three, the second pass finds one data row left and appends an
        // empty one before removing.
        for (int i = r1; i <= r2; ++i) {
            if (grid.rows() - grid.fixedRows() == 1) grid.insertRow(grid.rows());
            if (r1 < grid.rows()) grid.removeRow(r1);
        }
        const int lastRow = grid.rows() - 1, lastCol = grid.cols() - 1;
        // The former coordinates are clamped, since the grid may now end before r2.
        const int rr1 = std::min(r1, lastRow), cc1 = std::min(c1, lastCol);
        const int rr2 = std::min(r2, lastRow), cc2 = std::min(c2, lastCol);
        grid.select(rr1, cc1, rr2, cc2);
        fncFlexGridHighlightHeaders(grid);
        fncFlexGridRenumber(grid, 255, false);
        grid.select(rr1, cc1, rr2, cc2);
    }
    fncFlexGridUndoSave(grid, level, redo, index);
}

void showHeaderRowsForMerge(FlexGrid& grid) {
    // Grids with fewer than three rows have no such header rows and are left alone.
    if (grid.rows() < 3) return;
    const bool merging = grid.mergeCells() != platform::MergeNever;
    grid.setRowHidden(0, !merging);
    grid.setRowHidden(1, !merging);
    grid.setRowHidden(2, merging);
}

} // namespace kova::sheets
