#include "sheets/flexgrid_toolkit.h"

#include "platform/grid_edit.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"
#include "platform/grid_print.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/grid_command.h"

#include <algorithm>
#include <functional>

namespace kova::sheets {

using platform::FlexGrid;

void setHeaderLook(FlexGrid& grid, int row, int col, bool highlighted) {
    const bool bold = highlighted;
    const QColor back = highlighted ? kHeaderHighlightColor : grid.backColorFixed();
    const platform::GridCell& c = grid.cell(row, col);
    if (c.bold == bold && c.backColor == back) return;
    grid.updateCell(row, col, [bold, &back](platform::GridCell& w) {
        w.bold = bold;
        w.backColor = back;
    });
}

namespace {

constexpr int kDefaultColWidth = 800;

// The selection spans every data column, started from either side.
bool wholeWidth(const FlexGrid& grid) {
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
    const int step = grid.colSel() >= grid.col() ? 1 : -1;
    for (int c = grid.col();; c += step) {
        size(c);
        if (c == grid.colSel()) break;
    }
}

bool rowShown(const FlexGrid& g, int r) {
    return !g.rowHidden(r) && g.rowHeight(r) > 0;
}

// A cell that counts for the used area: text without a check box, or a ticked box.
bool usedCell(const FlexGrid& g, int r, int c) {
    const int state = g.cellChecked(r, c);
    return state == platform::CheckNone ? !g.textMatrix(r, c).isEmpty()
                                        : state == platform::CheckChecked;
}

// Row and column sizes put aside in the data slots while a print leaves them out.
void hideRow(FlexGrid& g, int r) {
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

void fncFlexGridSetIme(FlexGrid& grid, long open) {
    grid.setImeOpen(open != 0);
}

void fncFlexGridColumnWidthDefault(FlexGrid& grid) {
    sizeColumns(grid, [&grid](int c) { grid.setColWidth(c, kDefaultColWidth); });
}

void fncFlexGridColumnAutoSize(FlexGrid& grid) {
    sizeColumns(grid, [&grid](int c) { fitColumnWidth(grid, c); });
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

void fncFlexGridPrint(FlexGrid& grid, const QString& documentName, bool keepRows,
                      bool keepCols) {
    if (!gridCommandMayRun(grid)) return;
    RedrawSuspended suspended(grid);
    platform::BusyCursor busy;
    const int highLight = grid.highLight();
    grid.setHighLight(0);
    const int top = grid.topRow(), left = grid.leftCol();
    const int fr = grid.fixedRows(), fc = grid.fixedCols();
    std::vector<int> rowsOut, colsOut;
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
        if (!keepRows)
            for (int r = grid.rows() - 1; r >= fr && rowEmpty(r); --r)
                rowsOut.push_back(r);
        if (!keepCols)
            for (int c = grid.cols() - 1; c >= fc && colEmpty(c); --c)
                colsOut.push_back(c);
    } else {
        const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
        const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
        for (int r = fr; r < grid.rows(); ++r)
            if (r < r1 || r > r2) rowsOut.push_back(r);
        for (int c = fc; c < grid.cols(); ++c)
            if (c < c1 || c > c2) colsOut.push_back(c);
    }
    for (int r : rowsOut)
        hideRow(grid, r);
    for (int c : colsOut)
        hideCol(grid, c);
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

} // namespace kova::sheets
