// Merged blocks of equal cells, and the cursor and selection under keys and mouse.
#include "platform/flexgrid.h"
#include "platform/grid_cursor.h"
#include "platform/grid_edit.h"
#include "platform/grid_merge.h"

#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// 2 header rows over 4 data rows; column 0 fixed. Header row 0 merges across; every
// column merges downward.
//        0     1      2      3      4
//   0    No    Grp    Grp    Grp    Solo
//   1    No    a      b      Grp    Solo
//   2    1     x      x      q      
//   3    2     x      x      q
//   4    3     y      x      
//   5    4     y      z      z
void table(FlexGrid& g, int mergeMode) {
    g.setRows(6);
    g.setCols(5);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* cells[6][5] = {{"No", "Grp", "Grp", "Grp", "Solo"}, {"No", "a", "b", "Grp", "Solo"},
                               {"1", "x", "x", "q", ""},            {"2", "x", "x", "q", ""},
                               {"3", "y", "x", "", ""},              {"4", "y", "z", "z", ""}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            g.setTextMatrix(r, c, cells[r][c]);
    // Every column may merge downward but only row 0 may merge across, so equal neighbours in a
    // data row, such as "z" and "z" in row 5, stay apart.
    for (int c = 0; c < 5; ++c)
        g.setMergeCol(c, true);
    g.setMergeRow(0, true);
    g.setMergeCells(mergeMode);
}

} // namespace

// A GridBlock reads {top row, left column, bottom row, right column}. For example, (4,2) lies in
// column 2's run "x", "x", "x" over rows 2..4, bounded by "b" in header row 1 and "z" in row 5, so
// its block is {2, 2, 4, 2}.
TEST(GridMerge, BlocksAreRectanglesOfEqualCells) {
    FlexGrid g;
    table(g, MergeFree);
    struct Case {
        int row, col;
        GridBlock block;
        const char* why;
    } const cases[] = {
        {0, 0, {0, 0, 1, 0}, "No over both header rows"},
        {0, 2, {0, 1, 0, 3}, "group caption across three columns, not down (row 1 differs)"},
        {1, 3, {1, 3, 1, 3}, "equal to the group above but not of the same extent"},
        {0, 4, {0, 4, 1, 4}, "Solo down both header rows"},
        {2, 1, {2, 1, 3, 1}, "equal data cells merge down in a read-only grid"},
        {4, 2, {2, 2, 4, 2}, "a run of three"},
        {5, 2, {5, 2, 5, 2}, "data rows do not merge across"},
        {2, 4, {2, 4, 2, 4}, "empty cells never merge"},
        {2, 0, {2, 0, 2, 0}, "row numbers differ"},
        {1, 1, {1, 1, 1, 1}, "header cell not merged with the data cell below"},
    };
    // In the call after the loop, the last two arguments bound the downward search to rows 3..5,
    // so the same run seen from (4,2) starts at row 3 and the block is {3, 2, 4, 2}.
    for (const Case& k : cases)
        EXPECT_EQ(mergedBlock(g, k.row, k.col), k.block) << k.why;
    // Limits of the downward search (a view's shown rows).
    EXPECT_EQ(mergedBlock(g, 4, 2, 3, 5), (GridBlock{3, 2, 4, 2}));
}

TEST(GridMerge, ModeZeroAndEditableGridsKeepDataCellsApart) {
    FlexGrid none;
    table(none, MergeNever);
    EXPECT_EQ(mergedBlock(none, 0, 2), (GridBlock{0, 2, 0, 2}));
    EXPECT_EQ(mergedBlock(none, 2, 1), (GridBlock{2, 1, 2, 1}));

    FlexGrid sheet;
    table(sheet, MergeFree);
    // Editability is set after table() has chosen MergeFree, so mergedBlock must look at the
    // grid's state when it is asked, not at setup time.
    sheet.edit().setEditable(EditKeyboardMouse);
    EXPECT_EQ(mergedBlock(sheet, 2, 1), (GridBlock{2, 1, 2, 1})); // data cells stay apart
    EXPECT_EQ(mergedBlock(sheet, 0, 2), (GridBlock{0, 1, 0, 3})); // fixed cells still merge
}

// 1 header row, column 0 fixed, 6 data rows of which row 3 is hidden, 4 columns of
// which column 2 has width 0.
TEST(GridCursor, KeysStayOnShownDataCells) {
    struct Case {
        const char* what;
        int row, col, rowSel, colSel; // before
        int key, shift;
        int eRow, eCol, eRowSel, eColSel; // after
    } const cases[] = {
        {"Left at the first data column", 1, 1, 1, 1, gridkey::Left, 0, 1, 1, 1, 1},
        {"Up at the first data row", 1, 1, 1, 1, gridkey::Up, 0, 1, 1, 1, 1},
        {"Down over the hidden row", 2, 1, 2, 1, gridkey::Down, 0, 4, 1, 4, 1},
        {"Right over the zero-width column", 1, 1, 1, 1, gridkey::Right, 0, 1, 3, 1, 3},
        {"Shift+Down extends", 1, 1, 1, 1, gridkey::Down, ShiftMask, 1, 1, 2, 1},
        {"Shift+Right from an extended corner", 1, 1, 2, 1, gridkey::Right, ShiftMask, 1, 1, 2, 3},
        {"plain key collapses the selection", 1, 1, 4, 3, gridkey::Right, 0, 1, 3, 1, 3},
        {"Page Down by 3 shown rows", 1, 1, 1, 1, gridkey::PageDown, 0, 5, 1, 5, 1},
        {"Page Down stops at the last row", 5, 1, 5, 1, gridkey::PageDown, 0, 6, 1, 6, 1},
        {"End", 2, 1, 2, 1, gridkey::End, 0, 2, 3, 2, 3},
        {"Home", 2, 3, 2, 3, gridkey::Home, 0, 2, 1, 2, 1},
        {"Ctrl+End", 2, 1, 2, 1, gridkey::End, CtrlMask, 6, 3, 6, 3},
        {"Ctrl+Home", 5, 3, 5, 3, gridkey::Home, CtrlMask, 1, 1, 1, 1},
        {"Tab", 2, 1, 2, 1, gridkey::Tab, 0, 2, 3, 2, 3},
        {"Shift+Tab", 2, 3, 2, 3, gridkey::Tab, ShiftMask, 2, 1, 2, 1},
    };
    for (const Case& k : cases) {
        // Each case builds a fresh grid so the cursor left by one key cannot carry into the next.
        // The shown data cells are rows 1, 2, 4, 5, 6 and columns 1 and 3.
        FlexGrid g;
        g.setRows(7);
        g.setCols(4);
        g.setFixedRows(1);
        g.setFixedCols(1);
        // Navigation skips both the hidden row 3 and the zero-width column 2, so Right, End and
        // Tab from column 1 all land on column 3.
        g.setRowHidden(3, true);
        g.setColWidth(2, 0);
        // select takes the cursor cell first and the selection's far corner second. Shift moves
        // only the far corner: in "Shift+Down extends", rowSel goes from 1 to 2 while the cursor
        // stays at (1,1).
        g.select(k.row, k.col, k.rowSel, k.colSel);
        // The last argument is the page size in shown rows. From row 1, Page Down counts the shown
        // rows 2, 4, 5 and lands on 5; from row 5 only row 6 is left, so it stops there.
        EXPECT_TRUE(gridNavigate(g, k.key, k.shift, 3)) << k.what;
        EXPECT_EQ((std::vector<int>{g.row(), g.col(), g.rowSel(), g.colSel()}),
                  (std::vector<int>{k.eRow, k.eCol, k.eRowSel, k.eColSel}))
            << k.what;
    }
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    // Return is not a navigation key here, so gridNavigate reports it as not handled.
    EXPECT_FALSE(gridNavigate(g, gridkey::Return, 0, 3));
}

// Data cells are rows 2..6 and columns 1..3, and every case starts with the cursor on (2,1). A
// press on a fixed cell selects that row's data, that column's data, or, at the corner, all data
// cells.
TEST(GridCursor, MouseSelectsCellsRowsColumnsOrAll) {
    struct Case {
        const char* what;
        int row, col;      // pressed
        bool shift;
        int dragRow, dragCol; // -2: no drag
        int eRow, eCol, eRowSel, eColSel;
    } const cases[] = {
        {"data cell", 3, 2, false, -2, -2, 3, 2, 3, 2},
        {"drag over data cells", 3, 2, false, 5, 1, 3, 2, 5, 1},
        {"drag into the header clamps to data", 3, 2, false, 0, 0, 3, 2, 2, 1},
        {"row's fixed cell: whole row", 4, 0, false, -2, -2, 4, 1, 4, 3},
        {"drag down the row headers", 4, 0, false, 6, 0, 4, 1, 6, 3},
        {"column's fixed cell: whole column", 1, 2, false, -2, -2, 2, 2, 6, 2},
        {"drag across the column headers", 1, 2, false, 0, 3, 2, 2, 6, 3},
        {"corner: every cell", 0, 0, false, -2, -2, 2, 1, 6, 3},
        {"Shift extends from the cursor", 5, 3, true, -2, -2, 2, 1, 5, 3},
    };
    for (const Case& k : cases) {
        FlexGrid g;
        g.setRows(7);
        g.setCols(4);
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.select(2, 1, 2, 1);
        GridMouseSelection sel;
        // With Shift, the press keeps the cursor at (2,1) and moves only the far corner to the
        // pressed cell, (5,3).
        sel.press(g, k.row, k.col, k.shift);
        // A drag moves only the far corner and is clamped to data cells, so dragging from (3,2) to
        // (0,0) ends at (2,1).
        if (k.dragRow != -2) sel.drag(g, k.dragRow, k.dragCol);
        EXPECT_EQ((std::vector<int>{g.row(), g.col(), g.rowSel(), g.colSel()}),
                  (std::vector<int>{k.eRow, k.eCol, k.eRowSel, k.eColSel}))
            << k.what;
    }
}
