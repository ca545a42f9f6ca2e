/*
 * Moves a grid's cursor and selection for keys and mouse presses, using only FlexGrid's select and
 * showCell. Keys step with stepRow and stepCol, which count shown rows and columns and stay within
 * the data area. The mouse keeps in GridMouseSelection the kind of area its press hit, so a later
 * drag moves the far corner only along the directions that kind allows. Each select passes the
 * cursor cell first and the far corner second.
 */
#include "platform/grid_cursor.h"

#include "platform/flexgrid.h"
#include "platform/grid_edit.h"

#include <algorithm>

namespace kova::platform {

namespace {

bool rowShown(const FlexGrid& g, int r) {
    return !g.rowHidden(r) && g.rowHeight(r) > 0;
}
bool colShown(const FlexGrid& g, int c) {
    return !g.colHidden(c) && g.colWidth(c) > 0;
}

// The shown data row `steps` rows on from `from` (negative: up), stopping at the last
// shown one in that direction.
int stepRow(const FlexGrid& g, int from, int steps) {
    const int dir = steps < 0 ? -1 : 1;
    int r = from, left = std::abs(steps);
    // Only shown rows use up a step. If the edge comes first, r is left on the last shown row.
    // Example with 1 fixed row, from 5, steps -2, row 4 hidden: row 3 (left 1), row 2 (left 0),
    // result 2.
    for (int i = from + dir; left > 0 && i >= g.fixedRows() && i < g.rows(); i += dir)
        if (rowShown(g, i)) {
            r = i;
            --left;
        }
    return r;
}

// The column twin of stepRow: hidden or zero-width columns are skipped, and the walk stops at the
// last shown data column.
int stepCol(const FlexGrid& g, int from, int steps) {
    const int dir = steps < 0 ? -1 : 1;
    int c = from, left = std::abs(steps);
    for (int i = from + dir; left > 0 && i >= g.fixedCols() && i < g.cols(); i += dir)
        if (colShown(g, i)) {
            c = i;
            --left;
        }
    return c;
}

int clampDataRow(const FlexGrid& g, int r) {
    return std::clamp(r, g.fixedRows(), g.rows() - 1);
}
int clampDataCol(const FlexGrid& g, int c) {
    return std::clamp(c, g.fixedCols(), g.cols() - 1);
}

} // namespace

bool gridNavigate(FlexGrid& g, int keyCode, int shift, int pageRows) {
    // With no data row or no data column there is nowhere to go; the key is reported as not
    // handled.
    if (g.rows() <= g.fixedRows() || g.cols() <= g.fixedCols()) return false;
    // Tab never extends: Shift with Tab only reverses its direction.
    const bool extend = (shift & ShiftMask) && keyCode != gridkey::Tab;
    const bool ctrl = shift & CtrlMask;
    // The cell that moves: the far corner when extending, the cursor otherwise.
    int r = clampDataRow(g, extend ? g.rowSel() : g.row());
    int c = clampDataCol(g, extend ? g.colSel() : g.col());
    // More steps than there are rows or columns, so End reaches the last shown one.
    const int big = g.rows() + g.cols();
    switch (keyCode) {
    case gridkey::Left:
        c = stepCol(g, c, -1);
        break;
    case gridkey::Right:
        c = stepCol(g, c, 1);
        break;
    case gridkey::Up:
        r = stepRow(g, r, -1);
        break;
    case gridkey::Down:
        r = stepRow(g, r, 1);
        break;
    case gridkey::PageUp:
        r = stepRow(g, r, -std::max(1, pageRows));
        break;
    case gridkey::PageDown:
        r = stepRow(g, r, std::max(1, pageRows));
        break;
    case gridkey::Home:
        // Zero steps leave the first data column as it is; if it is hidden, the next shown one is
        // taken (and if none is shown, it stays put).
        c = stepCol(g, g.fixedCols(), 0);
        c = colShown(g, c) ? c : stepCol(g, c, 1);
        if (ctrl) r = rowShown(g, g.fixedRows()) ? g.fixedRows() : stepRow(g, g.fixedRows(), 1);
        break;
    case gridkey::End:
        c = stepCol(g, c, big);
        if (ctrl) r = stepRow(g, r, big);
        break;
    case gridkey::Tab:
        c = stepCol(g, c, (shift & ShiftMask) ? -1 : 1);
        break;
    default:
        return false;
    }
    // Extending keeps the cursor, clamped into the data area, as the anchor and moves only the far
    // corner.
    if (extend)
        g.select(clampDataRow(g, g.row()), clampDataCol(g, g.col()), r, c);
    else
        g.select(r, c, r, c);
    g.showCell(r, c);
    return true;
}

void GridMouseSelection::press(FlexGrid& g, int row, int col, bool extend) {
    kind_ = Kind::None;
    // kind_ is reset first, so after a press outside the cells or on a grid without data the drag
    // does nothing.
    if (row < 0 || col < 0 || g.rows() <= g.fixedRows() || g.cols() <= g.fixedCols()) return;
    const int lastRow = g.rows() - 1, lastCol = g.cols() - 1;
    const bool fixedRow = row < g.fixedRows(), fixedCol = col < g.fixedCols();
    if (fixedRow && fixedCol) {
        kind_ = Kind::All;
        g.select(g.fixedRows(), g.fixedCols(), lastRow, lastCol);
    } else if (fixedCol) {
        kind_ = Kind::Row;
        if (extend)
            g.select(clampDataRow(g, g.row()), g.fixedCols(), row, lastCol);
        else
            g.select(row, g.fixedCols(), row, lastCol);
    } else if (fixedRow) {
        // A fixed-row press selects whole data columns, from the cursor column when extending.
        kind_ = Kind::Column;
        if (extend)
            g.select(g.fixedRows(), clampDataCol(g, g.col()), lastRow, col);
        else
            g.select(g.fixedRows(), col, lastRow, col);
    } else {
        kind_ = Kind::Cell;
        if (extend)
            g.select(g.row(), g.col(), row, col);
        else
            g.select(row, col, row, col);
    }
}

void GridMouseSelection::drag(FlexGrid& g, int row, int col) {
    // A pointer outside on both axes changes nothing. On one axis only, Cell keeps that coordinate
    // of the current far corner.
    if (row < 0 && col < 0) return;
    switch (kind_) {
    case Kind::Cell:
        g.select(g.row(), g.col(), row < 0 ? g.rowSel() : clampDataRow(g, row),
                 col < 0 ? g.colSel() : clampDataCol(g, col));
        break;
    case Kind::Row:
        // A row drag moves only the far row; the columns stay as the press set them.
        if (row >= 0) g.select(g.row(), g.col(), clampDataRow(g, row), g.colSel());
        break;
    case Kind::Column:
        if (col >= 0) g.select(g.row(), g.col(), g.rowSel(), clampDataCol(g, col));
        break;
    case Kind::All:
    case Kind::None:
        break;
    }
}

} // namespace kova::platform
