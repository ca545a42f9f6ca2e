// Which cells a grid shows merged. With a merge mode other than 0, neighbouring cells
// with equal, non-empty text merge across in a row whose merge flag is on; then equal
// runs of identical extent merge downward where every column of the run has its merge
// flag on, so every merged block is a rectangle. Data cells merge only in read-only
// grids (an editable grid merges its fixed cells only); fixed and scrollable cells never
// merge with each other.
#pragma once

namespace kova::platform {

class FlexGrid;

struct GridBlock {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool operator==(const GridBlock&) const = default;
    bool single() const { return row1 == row2 && col1 == col2; }
};

// Whether the cell may merge at all.
bool cellMergeable(const FlexGrid& grid, int row, int col);

// The merged block that holds the cell. The downward search stays within rows
// rowMin..rowMax (a view passes the rows it shows, so the search costs no more than
// they do); -1 for the whole grid.
GridBlock mergedBlock(const FlexGrid& grid, int row, int col, int rowMin = -1, int rowMax = -1);

} // namespace kova::platform
