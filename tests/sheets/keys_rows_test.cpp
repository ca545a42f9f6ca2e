// The spreadsheet keys (Enter, Delete, Backspace, the Insert combinations, Ctrl+arrows)
// and the row commands (insert and delete rows).
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_rows.h"
#include "toolkit_fixture.h"

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::buildGrid;
using kova::testing::dataTexts;
using kova::testing::fill;
using kova::testing::selectionOf;

namespace {

class KeysTest : public kova::testing::ToolkitTest {
protected:
    // Passes a copy of the key to fncFlexGridKeyDown with the fixture's undo level, redo count and
    // kIndex, and returns whether that call reports a change. codeAfter receives the code as the
    // call left it: the tests read 0 as a key taken here and the unchanged key as one passed on.
    bool press(int key, int shift, int* codeAfter = nullptr) {
        int code = key;
        const bool changed = fncFlexGridKeyDown(grid, code, shift, level, redo, kIndex);
        if (codeAfter) *codeAfter = code;
        return changed;
    }
    // Formats the cursor as "row,col" so it compares directly with the expected strings.
    QString cursor() const { return QStringLiteral("%1,%2").arg(grid.row()).arg(grid.col()); }
};

using RowsTest = kova::testing::ToolkitTest;

} // namespace

// Traced from the fill below: from 1,1 Ctrl+Down stops at 3,1, the end of the run. The next press
// skips empty rows 4 and 5 and lands on 6,1. After 7,1 nothing filled lies below, so the cursor
// goes to 9,1, the last data row.
TEST_F(KeysTest, CtrlArrowsJumpToTheEndOfTheRunOverGapsAndToTheEdge) {
    // Data rows 1..9, columns 1..5. Column 1: filled 1-3 and 6-7; row 2: filled 1-3, 5.
    buildGrid(grid, 10, 6);
    // Each string is one data row with space-separated cells, where "-" leaves a cell empty. Row 2
    // "b c d - f" is what sends Ctrl+Right from 2,1 to 2,3 and then across the gap to 2,5.
    fill(grid, {"a - - - -", "b c d - f", "c - - - -", "- - - - -", "- - - - -", "f - - - -",
                "g - - - -", "- - - - -", "- - - - -"});
    // A step with an empty from starts at the cursor the previous step left, so the order of the
    // steps matters.
    struct Step {
        int key;
        const char* from; // "" continues from where the last step ended
        const char* to;
    };
    const Step steps[] = {
        {gridkey::Down, "1,1", "3,1"}, // to the end of the run
        {gridkey::Down, "", "6,1"},    // over the gap to the next filled cell
        {gridkey::Down, "", "7,1"},
        {gridkey::Down, "", "9,1"}, // nothing filled below: the last row
        {gridkey::Down, "", "9,1"}, // on the edge: stays
        {gridkey::Up, "", "7,1"},   // from an empty cell to the first filled one
        {gridkey::Up, "5,1", "3,1"},
        {gridkey::Right, "2,1", "2,3"},
        {gridkey::Right, "", "2,5"},
        {gridkey::Right, "", "2,5"},
        {gridkey::Left, "2,2", "2,1"}, // to the first data column, the edge
        {gridkey::Left, "", "2,1"},
        {gridkey::Right, "4,1", "4,5"}, // an empty row: straight to the edge
        {gridkey::Up, "4,4", "1,4"},    // nothing filled above: the first data row
    };
    for (const Step& s : steps) {
        // Labels a failure with the key code and the start cell, because one loop runs every step.
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(s.key).arg(s.from).toStdString());
        if (*s.from) {
            const QStringList rc = QString(s.from).split(',');
            grid.select(rc[0].toInt(), rc[1].toInt(), rc[0].toInt(), rc[1].toInt());
        }
        int code = 0;
        // A Ctrl+arrow only moves the cursor, so it reports no change. Setting the code to 0 keeps
        // the view from also making its own move.
        EXPECT_FALSE(press(s.key, CtrlMask, &code));
        EXPECT_EQ(code, 0); // the key is taken
        EXPECT_EQ(cursor(), s.to);
        // Without Shift the selection collapses onto the cursor.
        EXPECT_EQ(grid.rowSel(), grid.row());
        EXPECT_EQ(grid.colSel(), grid.col());
    }
}

// The selection string reads "row,col-rowSel,colSel". The anchor stays at 1,1 while the cursor
// jumps, first along row 1 to column 3, then down column 3, which is empty below row 1, to the
// last data row 3.
TEST_F(KeysTest, CtrlShiftArrowsExtendFromTheFormerSelectionsFirstCell) {
    buildGrid(grid, 4, 6);
    fill(grid, {"a b c - e", "- - - - -", "- - - - -"});
    grid.select(1, 1, 1, 1);
    int code = 0;
    EXPECT_FALSE(press(gridkey::Right, CtrlMask | ShiftMask, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(selectionOf(grid), "1,3-1,1"); // cursor at the end of the run
    press(gridkey::Down, CtrlMask | ShiftMask);
    EXPECT_EQ(selectionOf(grid), "3,3-1,1");
}

TEST_F(KeysTest, EnterMovesDownAndAfterAKeyCopyPastesOnce) {
    buildGrid(grid, 4, 4);
    fill(grid, {"a b -", "- - -", "- - -"});
    grid.select(3, 1, 3, 1);
    // Row 3 is the last data row of a 4-row grid with one fixed row, so Return has nowhere to
    // move.
    EXPECT_FALSE(press(gridkey::Return, 0));
    EXPECT_EQ(cursor(), "3,1"); // the last row: stays
    grid.select(1, 1, 1, 2);
    // A 1x2 selection collapses to a single cell one row below its cursor cell.
    EXPECT_FALSE(press(gridkey::Return, 0));
    EXPECT_EQ(selectionOf(grid), "2,1-2,1");

    grid.select(1, 1, 1, 2);
    // Ctrl+Insert copies "a b" and arms the next Return to paste.
    EXPECT_FALSE(press(gridkey::Insert, CtrlMask));
    EXPECT_TRUE(gFlexGridClipPending);
    grid.select(3, 2, 3, 2);
    EXPECT_TRUE(press(gridkey::Return, 0)); // pastes, and tells the window so
    // The copied block lands with its top-left at the cursor 3,2, so row 3 becomes "- a b".
    EXPECT_EQ(dataTexts(grid)[2], "- a b");
    // The paste clears the pending flag, so only the first Return pastes.
    EXPECT_FALSE(gFlexGridClipPending);
    grid.select(2, 2, 2, 2);
    EXPECT_FALSE(press(gridkey::Return, 0)); // moves down again
    EXPECT_EQ(cursor(), "3,2");
    EXPECT_EQ(dataTexts(grid)[1], "- - -");
}

TEST_F(KeysTest, EnterNeverPastesIntoAReadOnlyGrid) {
    buildGrid(grid, 4, 4);
    fill(grid, {"a b -"});
    grid.edit().setEditable(EditNone);
    grid.select(1, 1, 1, 2);
    press(gridkey::Insert, CtrlMask);
    grid.select(2, 1, 2, 1);
    // On a read-only grid Return falls back to moving down, from 2,1 to 3,1, and the grid's data
    // stays as it was.
    EXPECT_FALSE(press(gridkey::Return, 0));
    EXPECT_EQ(cursor(), "3,1");
    EXPECT_EQ(dataTexts(grid)[1], "- - -");
    EXPECT_TRUE(gFlexGridClipPending); // kept for an editable grid
}

TEST_F(KeysTest, DeleteBackspaceAndShiftDeleteClearWithOneUndoStep) {
    struct Case {
        const char* what;
        int key, shift;
        bool cut; // copies first and lets Enter paste next
    } const cases[] = {
        {"Delete", gridkey::Delete, 0, false},
        {"Ctrl+Delete", gridkey::Delete, CtrlMask, false},
        {"Backspace", gridkey::Back, 0, false},
        {"Shift+Backspace", gridkey::Back, ShiftMask, false},
        {"Shift+Delete", gridkey::Delete, ShiftMask, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gFlexGridClipPending = false;
        ports.clipboard.contents = "before";
        buildGrid(grid, 3, 3);
        fill(grid, {"a b", "c d"});
        startHistory();
        // The selection is given in reverse and still covers rows 1..2 and columns 1..2, all four
        // data cells.
        grid.select(2, 2, 1, 1);
        // Each case rebuilds the grid and restarts the history, so level 1 means that clearing
        // four cells is one undo step. The clipboard is primed with "before" and the flag is reset
        // so that any write by a key shows.
        EXPECT_TRUE(press(k.key, k.shift));
        EXPECT_EQ(dataTexts(grid), QStringList({"- -", "- -"}));
        EXPECT_EQ(level, 1);
        // A cut puts tabs between cells and CRLF between rows.
        EXPECT_EQ(ports.clipboard.contents, k.cut ? "a\tb\r\nc\td" : "before");
        EXPECT_EQ(gFlexGridClipPending, k.cut);
    }
}

TEST_F(KeysTest, ARefusedShiftInsertGivesTheGridTheFocusBack) {
    buildGrid(grid, 3, 3);
    int focused = 0;
    // Counts 1 for this grid and 100 for any other, so a call on the wrong grid or a second call
    // shows in the total.
    setGridFocusHook([&](FlexGrid& g) { focused += &g == &grid ? 1 : 100; });
    grid.select(2, 2, 2, 2);
    ports.clipboard.setText("a\tb\tc"); // two columns too wide
    EXPECT_FALSE(press(gridkey::Insert, ShiftMask));
    EXPECT_EQ(focused, 1);
    ports.clipboard.setText("z");
    EXPECT_TRUE(press(gridkey::Insert, ShiftMask));
    // An accepted paste does not call the hook again.
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(grid.textMatrix(2, 2), "z");
    // The hook is global, so it is cleared here for later tests.
    setGridFocusHook(nullptr);
}

// Each of these keys comes back with its code unchanged. That includes plain Down and F2, which
// are left for the view to handle.
TEST_F(KeysTest, OtherKeysChangeNothing) {
    buildGrid(grid, 3, 3);
    fill(grid, {"a b", "c d"});
    grid.select(1, 1, 1, 1);
    const struct {
        int key, shift;
    } keys[] = {{gridkey::Insert, 0}, {gridkey::Insert, AltMask}, {gridkey::Down, 0},
                {gridkey::Right, AltMask | CtrlMask}, {'A', CtrlMask}, {gridkey::F2, 0}};
    for (const auto& k : keys) {
        int code = 0;
        EXPECT_FALSE(press(k.key, k.shift, &code));
        EXPECT_EQ(code, k.key);
        EXPECT_EQ(selectionOf(grid), "1,1-1,1");
        EXPECT_EQ(dataTexts(grid), QStringList({"a b", "c d"}));
        EXPECT_FALSE(gFlexGridClipPending);
    }
}

TEST_F(RowsTest, InsertAddsAsManyEmptyRowsAboveAsAreSelected) {
    buildGrid(grid, 6, 3);
    fill(grid, {"r1 x", "r2 x", "r3 x", "r4 x", "r5 x"});
    grid.setRowHeight(3, 600);
    startHistory();
    // The grid cursor is 4,2 and the anchor is 2,1, so rows 2..4 are selected from the bottom.
    grid.select(4, 2, 2, 1); // rows 2..4 selected from the bottom
    fncFlexGridRowsInsert(grid, level, redo, kIndex);
    // Three rows are selected, so three empty rows go above row 2 and push r2..r5 down to rows
    // 5..8.
    EXPECT_EQ(dataTexts(grid), QStringList({"r1 x", "- -", "- -", "- -", "r2 x", "r3 x", "r4 x",
                                            "r5 x"}));
    // The new selection covers the new rows, with the cursor at its top-left.
    EXPECT_EQ(selectionOf(grid), "2,1-4,2"); // the new rows
    for (int r = 1; r < grid.rows(); ++r) {
        EXPECT_EQ(grid.textMatrix(r, 0), QString::number(r));
        // Every data row, including r3, which was 600 high before, ends up 255 high. Column 0 is
        // renumbered 1..8.
        EXPECT_EQ(grid.rowHeight(r), 255);
    }
    EXPECT_TRUE(grid.cellBold(2, 0)); // the headers of the selection highlighted
    EXPECT_EQ(level, 1);
}

TEST_F(RowsTest, DeleteRemovesTheSelectedRowsAndKeepsOneDataRow) {
    struct Case {
        const char* what;
        int row, rowSel;
        QStringList expected;
        const char* selected;
    };
    const Case cases[] = {
        {"rows 2..3", 3, 2, {"r1", "r4"}, "2,1-2,1"},
        {"the last two rows", 3, 4, {"r1", "r2"}, "2,1-2,1"},
        {"every data row", 1, 4, {"-"}, "1,1-1,1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        buildGrid(grid, 5, 2);
        fill(grid, {"r1", "r2", "r3", "r4"});
        startHistory();
        grid.select(k.row, 1, k.rowSel, 1);
        fncFlexGridRowsDelete(grid, level, redo, kIndex);
        EXPECT_EQ(dataTexts(grid), k.expected);
        EXPECT_EQ(selectionOf(grid), k.selected);
        // The last row's header holds the number of data rows that remain, which shows the headers
        // were renumbered.
        EXPECT_EQ(grid.textMatrix(grid.rows() - 1, 0), QString::number(k.expected.size()));
        EXPECT_EQ(level, 1);
    }
}
