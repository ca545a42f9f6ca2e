/*
 * Implements the commands that resize the selected columns and print the grid. Both width commands
 * hand a per-column action to sizeColumns, which walks from the cursor column to the far column in
 * either direction and also covers the fixed columns when the selection spans all data columns.
 * Printing hides rows and columns by setting their size to 0, keeping the old size in the row or
 * column data slot. It then prints through the print port and restores sizes, scroll position and
 * highlight afterwards.
 */
#include "sheets/flexgrid_toolkit.h"

#include "platform/grid_print.h"
#include "platform/ports.h"
#include "sheets/grid_command.h"

#include <algorithm>
#include <functional>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// The width fncFlexGridColumnWidthDefault gives each column it reaches.
constexpr int kDefaultColWidth = 800;

// The selection spans every data column, started from either side.
bool wholeWidth(const FlexGrid& grid) {
    // With 1 fixed column and 6 columns, a selection from column 5 back to column 1 gives a = 1
    // and b = 5, so it counts as whole width.
    const int a = std::min(grid.col(), grid.colSel()), b = std::max(grid.col(), grid.colSel());
    return a == grid.fixedCols() && b == grid.cols() - 1;
}

// Applies `size` to the fixed columns (whole-width selections) and to the selected ones.
void sizeColumns(FlexGrid& grid, const std::function<void(int)>& size) {
    if (!gridCommandMayRun(grid)) return;
    RedrawSuspended suspended(grid);
    if (wholeWidth(grid))
        for (int c = 0; c < grid.fixedCols(); ++c)
            size(c);
    // The loop runs at least once, stops on the far column, and never passes it; for example
    // cursor column 4 and colSel 2 size 4, 3, 2.
    const int step = grid.colSel() >= grid.col() ? 1 : -1;
    for (int c = grid.col();; c += step) {
        size(c);
        if (c == grid.colSel()) break;
    }
}

// A cell that counts for the used area: text without a check box, or a ticked box.
bool usedCell(const FlexGrid& g, int r, int c) {
    // An unticked box counts as unused even when the cell also holds text.
    const int state = g.cellChecked(r, c);
    return state == platform::CheckNone ? !g.textMatrix(r, c).isEmpty()
                                        : state == platform::CheckChecked;
}

// Row and column sizes put aside in the data slots while a print leaves them out.
void hideRow(FlexGrid& g, int r) {
    // The data slot is overwritten by the height, and showRow reads it back, so a row must be
    // hidden before it is shown.
    g.setRowData(r, g.rowHeight(r));
    g.setRowHeight(r, 0);
}
void showRow(FlexGrid& g, int r) {
    g.setRowHeight(r, g.rowData(r).toInt());
}
void hideCol(FlexGrid& g, int c) {
    g.setColData(c, g.colWidth(c));
    g.setColWidth(c, 0);
}
void showCol(FlexGrid& g, int c) {
    g.setColWidth(c, g.colData(c).toInt());
}

} // namespace

void fncFlexGridColumnWidthDefault(FlexGrid& grid) {
    sizeColumns(grid, [&grid](int c) { grid.setColWidth(c, kDefaultColWidth); });
}

void fncFlexGridColumnAutoSize(FlexGrid& grid) {
    sizeColumns(grid, [&grid](int c) { fitColumnWidth(grid, c); });
}

void fncFlexGridPrint(FlexGrid& grid, const QString& documentName, bool keepRows,
                      bool keepCols) {
    if (!gridCommandMayRun(grid)) return;
    RedrawSuspended suspended(grid);
    platform::BusyCursor busy;
    // The highlight is switched off for the print and set back at the end.
    const int highLight = grid.highLight();
    grid.setHighLight(0);
    const int top = grid.topRow(), left = grid.leftCol();
    const int fr = grid.fixedRows(), fc = grid.fixedCols();
    std::vector<int> rowsOut, colsOut;
    // A single selected cell means the used area is printed rather than a range.
    if (grid.row() == grid.rowSel() && grid.col() == grid.colSel()) {
        // The used area: empty rows from the bottom and empty columns from the right.
        const auto rowEmpty = [&](int r) {
            for (int c = fc; c < grid.cols(); ++c)
                if (usedCell(grid, r, c)) return false;
            return true;
        };
        const auto colEmpty = [&](int c) {
            for (int r = fr; r < grid.rows(); ++r)
                if (usedCell(grid, r, c)) return false;
            return true;
        };
        // The scan starts at the last row and stops at the first row with a used cell; with rows 7
        // to 9 empty in a 10-row grid, rowsOut holds 9, 8, 7.
        if (!keepRows)
            for (int r = grid.rows() - 1; r >= fr && rowEmpty(r); --r)
                rowsOut.push_back(r);
        if (!keepCols)
            for (int c = grid.cols() - 1; c >= fc && colEmpty(c); --c)
                colsOut.push_back(c);
    } else {
        const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
        const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
        // Fixed rows and columns are never hidden, because both loops start past them.
        for (int r = fr; r < grid.rows(); ++r)
            if (r < r1 || r > r2) rowsOut.push_back(r);
        for (int c = fc; c < grid.cols(); ++c)
            if (c < c1 || c > c2) colsOut.push_back(c);
    }
    for (int r : rowsOut)
        hideRow(grid, r);
    for (int c : colsOut)
        hideCol(grid, c);
    // The grid is scrolled to its first data row and column for the print; the old view is put
    // back after the sizes are restored.
    grid.setTopRow(fr);
    grid.setLeftCol(fc);
    platform::GridPrintRequest request;
    request.documentName = documentName;
    platform::gridPrintPort().print(grid, request);
    for (int r : rowsOut)
        showRow(grid, r);
    for (int c : colsOut)
        showCol(grid, c);
    grid.setTopRow(top);
    grid.setLeftCol(left);
    grid.setHighLight(highLight);
}

} // namespace kova::sheets
