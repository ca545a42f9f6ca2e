/*
 * Sorts the selected rows on one key column, optionally after a sort dialog, and offers a dialog
 * that picks two data columns. Both dialogs list the caption-row texts of the data columns, so
 * their indices are list positions: grid column minus fixedCols. The two public sort overloads
 * share sortRows and differ only in whether History carries the undo counters; without it, no undo
 * step is recorded. After sorting, empty rows go to the block's end and rows are renumbered in the
 * direction they had.
 */
#include "sheets/flexgrid_sort.h"

#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/grid_command.h"
#include "sheets/grid_option_dialog.h"
#include "util/numtext.h"
#include "util/placement.h"
#include "util/settings.h"

#include <algorithm>
#include <optional>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// Holds pointers to the caller's undo counters so that fncFlexGridUndoSave can update them through
// the optional.
struct History {
    int16_t* level;
    int16_t* redo;
    int16_t index;
};

// The caption-row texts of the data columns: the entries of the dialog's lists.
QStringList columnCaptions(const FlexGrid& g, int32_t captionRow) {
    QStringList out;
    // A caption row outside the grid gives an empty list.
    if (captionRow < 0 || captionRow >= g.rows()) return out;
    for (int c = g.fixedCols(); c < g.cols(); ++c)
        out << g.textMatrix(captionRow, c);
    return out;
}

// A list position of a grid column; -1 (no selection) for a fixed column.
int listPosition(const FlexGrid& g, int col) {
    // With one fixed column, grid column 3 is position 2, and column 0 gives -1.
    return std::max(-1, col - g.fixedCols());
}

int16_t storedSortOrder() {
    const int16_t order = util::fncUtilIniGetInteger(kFlexGridSection, QStringLiteral("SortOrder"), 0);
    // Any stored value other than 1 reads as 0.
    return order == 1 ? 1 : 0;
}

// Moves a row with everything it holds to another place (rows between close up).
void moveRow(FlexGrid& g, int from, int to) {
    // `to` is an index counted after the removal. Only as many cells as both the record and the
    // grid have are restored.
    const platform::GridRow saved = g.rowRecord(from);
    g.removeRow(from);
    g.insertRow(to);
    for (int c = 0; c < g.cols() && c < static_cast<int>(saved.cells.size()); ++c)
        g.updateCell(to, c, [&saved, c](platform::GridCell& cell) { cell = saved.cells[c]; });
    g.setRowHeight(to, saved.height);
    g.setRowHidden(to, saved.hidden);
    g.setRowData(to, saved.data);
    g.setMergeRow(to, saved.merge);
}

int16_t sortRows(FlexGrid& grid, int32_t captionRow, int32_t keyColumn,
                 const std::optional<History>& history) {
    if (!gridCommandMayRun(grid)) return util::kDialogCancelled;
    // A key column of 0 asks through the dialog, and cancelling it returns kDialogCancelled
    // without sorting.
    if (keyColumn == 0) {
        GridOptionForm form;
        form.page = GridOptionForm::SortPage;
        form.keys = columnCaptions(grid, captionRow);
        form.keyIndex = listPosition(grid, grid.col());
        form.order = storedSortOrder();
        if (showGridOptionDialog(form) == util::kDialogCancelled) return util::kDialogCancelled;
    }
    // A selection within one row has nothing to sort, though the dialog has already run.
    if (grid.row() == grid.rowSel()) return 0;

    {
        RedrawSuspended suspended(grid);
        const auto [r1, c1, r2, c2] = orderedSelection(grid);
        platform::BusyCursor busy;
        bool descendingNumbers = false;
        // If the row-number column's first data cell is not 1, the numbers ran backwards, and
        // renumbering keeps that direction.
        if (grid.fixedCols() > 0 && grid.fixedRows() < grid.rows())
            descendingNumbers =
                util::parseNumber(grid.textMatrix(grid.fixedRows(), grid.fixedCols() - 1)) != 1.0;
        // Without a given column, the stored SortKeyIndex list position is turned back into a grid
        // column.
        const int key =
            keyColumn != 0
                ? keyColumn
                : grid.fixedCols() +
                      util::fncUtilIniGetLong(kFlexGridSection, QStringLiteral("SortKeyIndex"), 0);
        if (key < 0 || key >= grid.cols())
            platform::raiseInternalError("fncFlexGridSort: key column " + std::to_string(key));
        grid.sortRows(r1, r2, {{key, storedSortOrder() == 1, platform::SortCompare::Numeric}});
        // The block's empty rows to its end, in their order. (An empty row has an empty
        // key, but so may a row with other contents: both sort last.)
        if (!fncFlexGridRowsEmpty(grid, r1, r2)) {
            int end = r2;
            // Walking upward keeps the empty rows in their order. With block rows 1-5 and rows 3
            // and 5 empty, row 5 stays at 5, then row 3 moves to 4 as row 4 closes up.
            for (int r = r2; r >= r1; --r)
                if (fncFlexGridRowsEmpty(grid, r, r)) moveRow(grid, r, end--);
        }
        fncFlexGridHighlightHeaders(grid);
        fncFlexGridRenumber(grid, 255, descendingNumbers);
        grid.select(r1, c1, r2, c2);
    }
    if (history) fncFlexGridUndoSave(grid, *history->level, *history->redo, history->index);
    return 0;
}

} // namespace

int16_t fncFlexGridSort(FlexGrid& grid, int32_t captionRow, int32_t keyColumn, int16_t& level,
                        int16_t& redo, int16_t index) {
    return sortRows(grid, captionRow, keyColumn, History{&level, &redo, index});
}

int16_t fncFlexGridSort(FlexGrid& grid, int32_t captionRow, int32_t keyColumn) {
    return sortRows(grid, captionRow, keyColumn, std::nullopt);
}

TwoColumns fncFlexGridSelectTwoCols(FlexGrid& grid, int32_t captionRow, int32_t yColumn) {
    TwoColumns out;
    if (!gridCommandMayRun(grid)) return out;
    GridOptionForm form;
    form.page = GridOptionForm::TwoColumnsPage;
    form.xColumns = columnCaptions(grid, captionRow);
    form.yColumns = form.xColumns;
    form.xIndex = listPosition(grid, grid.col());
    const int fixed = grid.fixedCols();
    // yColumn 0 takes the cursor's column. A column past the grid becomes the last list position,
    // so six columns with one fixed give 4, and one below fixed-1 becomes 0.
    if (yColumn == 0)
        form.yIndex = listPosition(grid, grid.col());
    else if (yColumn > grid.cols() - 1)
        form.yIndex = grid.cols() - 1 - fixed;
    else if (yColumn < fixed - 1)
        form.yIndex = 0;
    else
        form.yIndex = yColumn - fixed;
    out.result = showGridOptionDialog(form);
    // The chosen positions are copied out only when the dialog returns 0. They stay list
    // positions, not grid columns.
    if (out.result == 0) {
        out.x = form.xIndex;
        out.y = form.yIndex;
    }
    return out;
}

} // namespace kova::sheets
