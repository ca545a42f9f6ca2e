#include "platform/grid_merge.h"

#include "platform/flexgrid.h"
#include "platform/grid_edit.h"

#include <algorithm>

namespace kova::platform {

namespace {

// Cells of one region (fixed or scrollable) along a row, and along a column.
bool sameColRegion(const FlexGrid& g, int c1, int c2) {
    return (c1 < g.fixedCols()) == (c2 < g.fixedCols());
}
bool sameRowRegion(const FlexGrid& g, int r1, int r2) {
    return (r1 < g.fixedRows()) == (r2 < g.fixedRows());
}

// The run of equal cells across row `row` that holds column `col`.
std::pair<int, int> runAcross(const FlexGrid& g, int row, int col) {
    if (!g.mergeRow(row)) return {col, col};
    const QString& text = g.cell(row, col).text;
    int c1 = col, c2 = col;
    while (c1 - 1 >= 0 && sameColRegion(g, c1 - 1, col) && cellMergeable(g, row, c1 - 1) &&
           g.cell(row, c1 - 1).text == text)
        --c1;
    while (c2 + 1 < g.cols() && sameColRegion(g, c2 + 1, col) && cellMergeable(g, row, c2 + 1) &&
           g.cell(row, c2 + 1).text == text)
        ++c2;
    return {c1, c2};
}

// Whether row `other` holds the same run c1..c2 with the same text as row `row`.
bool sameRun(const FlexGrid& g, int row, int other, int c1, int c2) {
    if (!sameRowRegion(g, row, other) || !cellMergeable(g, other, c1)) return false;
    if (g.cell(other, c1).text != g.cell(row, c1).text) return false;
    return runAcross(g, other, c1) == std::pair<int, int>(c1, c2);
}

} // namespace

bool cellMergeable(const FlexGrid& grid, int row, int col) {
    if (grid.mergeCells() == MergeNever) return false;
    if (!grid.isFixedCell(row, col) && grid.edit().editable() != EditNone) return false;
    return !grid.cell(row, col).text.isEmpty();
}

GridBlock mergedBlock(const FlexGrid& grid, int row, int col, int rowMin, int rowMax) {
    GridBlock b{row, col, row, col};
    if (!cellMergeable(grid, row, col)) return b;
    const auto [c1, c2] = runAcross(grid, row, col);
    b.col1 = c1;
    b.col2 = c2;
    for (int c = c1; c <= c2; ++c)
        if (!grid.mergeCol(c)) return b;
    const int lo = rowMin < 0 ? 0 : rowMin;
    const int hi = rowMax < 0 ? grid.rows() - 1 : std::min(rowMax, grid.rows() - 1);
    while (b.row1 - 1 >= lo && sameRun(grid, row, b.row1 - 1, c1, c2))
        --b.row1;
    while (b.row2 + 1 <= hi && sameRun(grid, row, b.row2 + 1, c1, c2))
        ++b.row2;
    return b;
}

} // namespace kova::platform
