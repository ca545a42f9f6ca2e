#include "sheets/flexgrid_toolkit.h"

#include "platform/internal_error.h"

#include <algorithm>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// Sets bold and back colour, telling the views only about cells that change.
void setHeaderLook(FlexGrid& grid, int row, int col, bool bold, const QColor& back) {
    const platform::GridCell& c = grid.cell(row, col);
    if (c.bold == bold && c.backColor == back) return;
    platform::GridCell& w = grid.cellRef(row, col);
    w.bold = bold;
    w.backColor = back;
}

} // namespace

bool fncFlexGridRowsEmpty(const FlexGrid& grid, int row1, int row2) {
    if (row2 == 0) row2 = row1;
    for (int r = row1; r <= row2; ++r) {
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
            if (grid.textMatrix(r, c).isEmpty()) continue;
            switch (grid.cellChecked(r, c)) {
            case platform::CheckUnchecked:
            case platform::CheckTSUnchecked:
                continue; // a cleared check box counts as empty
            case platform::CheckNone:
            case platform::CheckChecked:
            case platform::CheckTSChecked:
            case platform::CheckTSGrayed:
                return false;
            default:
                platform::raiseInternalError("fncFlexGridRowsEmpty: check-box state " +
                                             std::to_string(grid.cellChecked(r, c)));
            }
        }
    }
    return true;
}

int fncFlexGridUsedRows(FlexGrid& grid) {
    RedrawSuspended suspended(grid);
    for (int r = grid.rows() - 1; r >= 0; --r)
        if (!fncFlexGridRowsEmpty(grid, r, r)) return r + 1;
    return 0;
}

void fncFlexGridHighlightHeaders(FlexGrid& grid) {
    if (grid.fixedRows() < 1 || grid.fixedCols() < 1)
        throw platform::GridRangeError("header highlight needs a fixed row and a fixed column");
    const QColor normal = grid.backColorFixed();
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            setHeaderLook(grid, r, c, false, normal);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, false, normal);

    const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = c1; c <= c2; ++c)
            setHeaderLook(grid, r, c, true, kHeaderHighlightColor);
    const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
    for (int r = r1; r <= r2; ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, true, kHeaderHighlightColor);
}

void fncFlexGridMarkRow(FlexGrid& grid, const QString& text) {
    {
        RedrawSuspended suspended(grid);
        grid.showCell(grid.row(), grid.col());
        platform::GridCell& cell = grid.cellRef(grid.row(), grid.col());
        cell.bold = true;
        cell.backColor = grid.backColorFixed();
        grid.setTextMatrix(grid.row(), 0, text);
    }
    fncFlexGridHighlightHeaders(grid);
}

void fncFlexGridRenumber(FlexGrid& grid, int rowHeight, bool descending) {
    RedrawSuspended suspended(grid);
    const int fixed = grid.fixedRows();
    for (int r = fixed; r < grid.rows(); ++r) {
        grid.setRowHeight(r, rowHeight);
        const int number = descending ? grid.rows() - r : r - fixed + 1;
        grid.setTextMatrix(r, 0, QString::number(number));
    }
    if (fixed >= grid.rows()) return; // no data rows
    for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
        const QColor header = grid.cellForeColor(0, c);
        for (int r = fixed; r < grid.rows(); ++r)
            grid.setCellForeColor(r, c, header);
    }
}

void fncFlexGridMergeSetup(FlexGrid& grid, int row) {
    for (int c = 0; c < grid.cols(); ++c)
        grid.setMergeCol(c, true);
    if (row >= 0 && row < grid.fixedRows()) grid.setMergeRow(row, true);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        grid.setMergeRow(r, false);
}

} // namespace kova::sheets
