#include "platform/flexgrid_toolkit.h"

#include "platform/grid_edit.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"
#include "platform/internal_error.h"

#include <algorithm>

namespace kova::platform {

void setHeaderLook(FlexGrid& grid, int row, int col, bool highlighted) {
    const bool bold = highlighted;
    const QColor back = highlighted ? kHeaderHighlightColor : grid.backColorFixed();
    if (grid.cellBold(row, col) == bold && grid.cellBackColor(row, col) == back) return;
    grid.updateCell(row, col, [bold, &back](platform::GridCell& w) {
        w.bold = bold;
        w.backColor = back;
    });
}

namespace {

bool rowShown(const FlexGrid& g, int r) {
    return !g.rowHidden(r) && g.rowHeight(r) > 0;
}

} // namespace

void fncFlexGridSetIme(FlexGrid& grid, long open) {
    grid.setImeOpen(open != 0);
}

void fitColumnWidth(FlexGrid& grid, int col) {
    using namespace platform;
    const GridViewLink* view = grid.viewLink();
    int widest = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        if (!rowShown(grid, r)) continue;
        const GridBlock block = mergedBlock(grid, r, col, r, r);
        if (block.col1 != block.col2) continue; // merged across: shared with its neighbours
        const GridCell& cell = grid.cell(r, col);
        const int state = grid.cellChecked(r, col);
        const bool boxAlone = state != CheckNone && r >= grid.fixedRows() &&
                              grid.colDataType(col) == ColDataType::Boolean;
        int width = 0;
        if (!boxAlone && !cell.text.isEmpty())
            width = view ? view->textWidthTwips(cell.text, cell.bold)
                         : estimateTextWidthTwips(cell.text);
        if (state != CheckNone) width += kCheckBoxTwips + (width > 0 ? kCheckGapTwips : 0);
        widest = std::max(widest, width);
    }
    grid.setColWidth(col, widest + 2 * kCellMarginTwips);
}

int fncFlexGridComboFind(const FlexGrid& grid, const QString& text) {
    const platform::GridEdit& edit = grid.edit();
    const int col = edit.isOpen() ? edit.editCol() : grid.col();
    if (col < 0 || col >= grid.cols()) return -1;
    return static_cast<int>(edit.list(col).values.indexOf(text));
}

void fncFlexGridScrollStep(FlexGrid& grid, int oldTopRow, int newTopRow) {
    constexpr int kExtension = 3;
    RedrawSuspended suspended(grid);
    if (newTopRow - oldTopRow == 1)
        grid.setTopRow(grid.topRow() + kExtension);
    else if (newTopRow - oldTopRow == -1)
        grid.setTopRow(grid.topRow() - kExtension);
}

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
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            setHeaderLook(grid, r, c, false);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, false);

    const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = c1; c <= c2; ++c)
            setHeaderLook(grid, r, c, true);
    const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
    for (int r = r1; r <= r2; ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, true);
}

void fncFlexGridMarkRow(FlexGrid& grid, const QString& text) {
    {
        RedrawSuspended suspended(grid);
        grid.showCell(grid.row(), grid.col());
        const QColor back = grid.backColorFixed();
        grid.updateCell(grid.row(), grid.col(), [&back](platform::GridCell& cell) {
            cell.bold = true;
            cell.backColor = back;
        });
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

} // namespace kova::platform
