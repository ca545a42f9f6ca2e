// Copy, clear, select all and paste through a scripted clipboard and a recording edit
// handler: the clipboard text of a selection, the six shapes of a paste, the room test
// and its modes, check boxes, refused values, line ends and quotes of other programs,
// long texts, the busy pointer and throttled pumps while a paste writes, and commands
// that arrive while it pumps events.
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/pump_throttle.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "toolkit_fixture.h"

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::buildGrid;
using kova::testing::dataTexts;
using kova::testing::fill;
using kova::testing::selectionOf;

namespace {

using ClipboardTest = kova::testing::ToolkitTest;

std::vector<QStringList> block(std::initializer_list<QStringList> lines) {
    return std::vector<QStringList>(lines);
}

} // namespace

TEST_F(ClipboardTest, CopyPutsTabsBetweenCellsAndCrLfBetweenRowsAfterEmptying) {
    buildGrid(grid, 6, 5);
    fill(grid, {"a b c", "d e f"});
    grid.select(2, 3, 1, 1); // dragged from the far corner: the ordered range counts
    fncFlexGridCopy(grid);
    EXPECT_EQ(ports.clipboard.contents, "a\tb\tc\r\nd\te\tf");
    EXPECT_EQ(ports.clipboard.clears, 1);
    // An empty cell at the end stays an empty field, with nothing after it.
    grid.select(1, 2, 2, 4);
    fncFlexGridCopy(grid);
    EXPECT_EQ(ports.clipboard.contents, "b\tc\t\r\ne\tf\t");
}

TEST_F(ClipboardTest, ACopiedBlockPastedFromOneCellComesBackSelectedAndOneUndoRemovesIt) {
    buildGrid(grid, 8, 7);
    fill(grid, {"a b c", "d e f"});
    startHistory();
    grid.select(1, 1, 2, 3);
    fncFlexGridCopy(grid);
    grid.select(4, 2, 4, 2);
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(dataTexts(grid).mid(3, 2), QStringList({"- a b c - -", "- d e f - -"}));
    EXPECT_EQ(selectionOf(grid), "4,2-5,4");
    EXPECT_EQ(level, 1);
    fncFlexGridUndo(grid, level, redo, kIndex);
    EXPECT_EQ(dataTexts(grid).mid(3, 2), QStringList({"- - - - - -", "- - - - - -"}));
    EXPECT_EQ(level, 0);
}

TEST_F(ClipboardTest, TheBlockAndSelectionShapesDecideWhatIsWrittenAndSelected) {
    struct Case {
        const char* what;
        const char* clip;
        int row, col, rowSel, colSel;
        QStringList expected;
        const char* selected;
    };
    const Case cases[] = {
        {"one value over a 5-by-2 range fills ten cells", "v", 5, 2, 1, 1,
         {"v v - -", "v v - -", "v v - -", "v v - -", "v v - -"}, "5,2-1,1"},
        {"one line over one column fills every selected row", "p\tq\tr", 1, 2, 4, 2,
         {"- p q r", "- p q r", "- p q r", "- p q r", "- - - -"}, "1,2-4,4"},
        {"one line over several columns is written once", "p\tq", 2, 1, 3, 3,
         {"- - - -", "p q - -", "- - - -", "- - - -", "- - - -"}, "2,1-2,2"},
        {"one column over one row fills every selected column", "p\rq\rr", 1, 1, 1, 3,
         {"p p p -", "q q q -", "r r r -", "- - - -", "- - - -"}, "1,1-3,3"},
        {"one column over several rows is written once", "p\rq", 1, 1, 3, 2,
         {"p - - -", "q - - -", "- - - -", "- - - -", "- - - -"}, "1,1-2,1"},
        {"a block is written once from the first selected cell", "a\tb\rc\td", 5, 4, 3, 3,
         {"- - - -", "- - - -", "- - a b", "- - c d", "- - - -"}, "3,3-4,4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        buildGrid(grid, 6, 5);
        fill(grid, {"- - - -", "- - - -", "- - - -", "- - - -", "- - - -"});
        startHistory();
        grid.setTextMatrix(3, 0, "x"); // a damaged row number: the paste renumbers
        grid.select(k.row, k.col, k.rowSel, k.colSel);
        ports.clipboard.setText(k.clip);
        ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
        EXPECT_EQ(dataTexts(grid), k.expected);
        EXPECT_EQ(selectionOf(grid), k.selected);
        EXPECT_EQ(level, 1); // one undo step for the whole paste
        EXPECT_EQ(grid.textMatrix(3, 0), "3");
        EXPECT_FALSE(gFlexGridUndoSuspended);
    }
}

TEST_F(ClipboardTest, ABlockThatDoesNotFitGrowsTheGridOnlyAsTheModeAllows) {
    // Grid rows 0..3, columns 0..3. Three lines pasted on row 3 need rows up to 5; three
    // values pasted at column 2 need columns up to 4.
    struct Case {
        const char* clip;
        int row, col;
        int16_t mode;
        bool pasted;
        int rows, cols;
    };
    const Case cases[] = {
        {"x\ry\rz", 3, 1, 0, false, 4, 4}, {"x\ry\rz", 3, 1, 1, true, 6, 4},
        {"x\ry\rz", 3, 1, 2, false, 4, 4}, {"x\ry\rz", 3, 1, 3, true, 6, 4},
        {"x\ty\tz", 1, 2, 0, false, 4, 4}, {"x\ty\tz", 1, 2, 1, false, 4, 4},
        {"x\ty\tz", 1, 2, 2, true, 4, 5}, {"x\ty\tz", 1, 2, 3, true, 4, 5},
        // A block that fits is pasted whatever the mode.
        {"x\ty", 1, 2, 7, true, 4, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(k.clip).arg(k.mode).toStdString());
        ports.messages.shown.clear();
        buildGrid(grid, 4, 4);
        startHistory();
        grid.select(k.row, k.col, k.row, k.col);
        ports.clipboard.setText(k.clip);
        const QStringList before = dataTexts(grid);
        EXPECT_EQ(fncFlexGridPaste(grid, k.mode, level, redo, kIndex), k.pasted);
        EXPECT_EQ(grid.rows(), k.rows);
        EXPECT_EQ(grid.cols(), k.cols);
        if (k.pasted) {
            EXPECT_EQ(level, 1);
            EXPECT_TRUE(ports.messages.shown.empty());
            continue;
        }
        EXPECT_EQ(dataTexts(grid), before);
        EXPECT_EQ(level, 0);
        ASSERT_EQ(ports.messages.shown.size(), 1u);
        EXPECT_EQ(ports.messages.shown[0].prompt, "Can't paste.");
        EXPECT_EQ(ports.messages.shown[0].title, "Kova FlexGrid 1.00");
        EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
        // The next edit is recorded as usual.
        grid.setTextMatrix(1, 1, "e");
        EXPECT_TRUE(fncFlexGridUndoSave(grid, level, redo, kIndex));
    }
}

TEST_F(ClipboardTest, ABlockThatDoesNotFitWithAnUnknownModeIsInternalError51) {
    buildGrid(grid, 4, 4);
    grid.select(3, 1, 3, 1);
    ports.clipboard.setText("x\ry");
    try {
        fncFlexGridPaste(grid, 4, level, redo, kIndex);
        FAIL() << "no internal error";
    } catch (const InternalError& e) {
        EXPECT_EQ(e.code(), 51);
    }
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(3, 1), QString());
    EXPECT_FALSE(gFlexGridUndoSuspended);
}

TEST_F(ClipboardTest, CheckBoxCellsAreSetDirectlyWithoutEditEvents) {
    struct Case {
        const char* value;
        bool checked;
    } const cases[] = {{"0", false},   {"False", false}, {"fALSE", false}, {"", false},
                       {"True", true}, {"x", true},      {"1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        buildGrid(grid, 3, 3, 1);
        grid.setTextMatrix(1, 1, k.checked ? "False" : "True"); // start from the opposite
        handler.events.clear();
        grid.select(1, 1, 1, 1);
        ports.clipboard.setText(k.value);
        ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
        EXPECT_EQ(grid.cellChecked(1, 1), k.checked ? CheckChecked : CheckUnchecked);
        EXPECT_TRUE(handler.events.isEmpty()) << handler.events.join("; ").toStdString();
    }
}

TEST_F(ClipboardTest, RefusedCellsKeepTheirTextWhileTheOthersAreWrittenInOneStep) {
    buildGrid(grid, 3, 6);
    fill(grid, {"o1 o2 o3 o4 o5"});
    grid.setCellForeColor(1, 4, kGrayTextColor); // a derived cell: before-edit refuses it
    startHistory();
    grid.select(1, 1, 1, 1);
    ports.clipboard.setText("1\tbad\t3\t4\t5");
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(dataTexts(grid)[0], "1 o2 3 o4 5");
    EXPECT_EQ(level, 1);
    EXPECT_EQ(handler.events,
              QStringList({"before 1,1", "validate 1,1 1", "after 1,1", "before 1,2",
                           "validate 1,2 bad", "before 1,3", "validate 1,3 3", "after 1,3",
                           "before 1,4", "before 1,5", "validate 1,5 5", "after 1,5"}));
}

TEST_F(ClipboardTest, PasteTextIsCutIntoLinesAndCells) {
    struct Case {
        const char* what;
        QString text;
        std::vector<QStringList> expected;
    };
    const Case cases[] = {
        {"bare CR line ends", "a\tb\rc\td", block({{"a", "b"}, {"c", "d"}})},
        {"CR LF line ends with a final one", "a\tb\r\nc\td\r\n", block({{"a", "b"}, {"c", "d"}})},
        {"LF line ends with a final one", "a\tb\nc\td\n", block({{"a", "b"}, {"c", "d"}})},
        {"LF line ends without a final one", "a\nb", block({{"a"}, {"b"}})},
        {"an LF inside a value between bare CR line ends", "a\nb\tc\rd\te",
         block({{"a\nb", "c"}, {"d", "e"}})},
        {"a final bare CR gives an empty last line", "a\rb\r", block({{"a"}, {"b"}, {""}})},
        {"an empty text is one empty cell", "", block({{""}})},
        {"a quoted value holds a TAB; its quotes go", "\"x\ty\"\tz\r\nw\tv",
         block({{"x\ty", "z"}, {"w", "v"}})},
        {"a quoted line end", "\"p\rq\"\tr", block({{"p\rq", "r"}})},
        {"lines keep their own cells", "a\rb\tc\td\rx\ty",
         block({{"a"}, {"b", "c", "d"}, {"x", "y"}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(pasteBlock(k.text), k.expected);
    }
    // The block is as wide as its widest line, wherever that line is.
    EXPECT_EQ(pasteBlockWidth(pasteBlock("a\rb\tc\td\rx\ty")), 3);
    EXPECT_EQ(pasteBlockWidth(pasteBlock("1\t300\t20\r\n2\t250")), 3);
    EXPECT_EQ(pasteBlockWidth(pasteBlock("")), 1);
    // This program's own copy: cut at CR LF only, its final line end before a last row.
    const Case own[] = {
        {"an empty last cell", "a\r\n", block({{"a"}, {""}})},
        {"an LF inside a value", "a\nb\tc\r\nd\te", block({{"a\nb", "c"}, {"d", "e"}})},
        {"one row with an LF", "x\ny", block({{"x\ny"}})},
    };
    for (const Case& k : own) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(pasteBlock(k.text, true), k.expected);
    }
}

TEST_F(ClipboardTest, QuotesAreReadAsSpreadsheetsWriteThemAndNoValueIsLost) {
    // A double quote opens a quoted value only at the start of a cell; inside one, ""
    // is one quote and TABs and line breaks are text; anywhere else a quote is a plain
    // character. A quote at a cell start that no quote closes (one followed by a TAB, a
    // line end or the end of the text) is a plain character too. Each text is pasted
    // from cell (1, 1) of a grid of "o" cells; `cells` are the texts of rows 1 to 4,
    // columns 1 to 3 afterwards (the validation records every value the paste wrote).
    struct Case {
        const char* what;
        QString clip;
        std::vector<QStringList> cells;
    };
    const QStringList untouched{"o", "o", "o"};
    const Case cases[] = {
        {"an inch mark inside a value", "5\"\t1\r\n6\t2\r\n7\t3",
         {{"5\"", "1", "o"}, {"6", "2", "o"}, {"7", "3", "o"}, untouched}},
        {"doubled quotes in a quoted value", "\"a\"\"b\"\tc",
         {{"a\"b", "c", "o"}, untouched, untouched, untouched}},
        {"a quoted line break is one cell", "\"x\ny\"\tz\r\nw\tv",
         {{"x\ny", "z", "o"}, {"w", "v", "o"}, untouched, untouched}},
        {"an unmatched quote at a cell start", "\"5\t1\r\n6\t2",
         {{"\"5", "1", "o"}, {"6", "2", "o"}, untouched, untouched}},
        {"an unmatched quote at the start of a later line", "1\t2\r\n\"3\r\n4\t5",
         {{"1", "2", "o"}, {"\"3", "o", "o"}, {"4", "5", "o"}, untouched}},
        {"a quoted TAB", "\"1\t2\"\t3", {{"1\t2", "3", "o"}, untouched, untouched, untouched}},
        {"CR LF line ends and a final one", "a\tb\r\nc\td\r\n",
         {{"a", "b", "o"}, {"c", "d", "o"}, untouched, untouched}},
        {"LF line ends, a quoted LF and a final one", "\"a\nb\"\tc\nd\te\n",
         {{"a\nb", "c", "o"}, {"d", "e", "o"}, untouched, untouched}},
        {"a quoted CR LF between CR LF line ends", "\"p\r\nq\"\tr\r\ns\tt\r\n",
         {{"p\r\nq", "r", "o"}, {"s", "t", "o"}, untouched, untouched}},
        {"bare CR line ends with a quoted CR", "\"p\rq\"\tr\rs\tt",
         {{"p\rq", "r", "o"}, {"s", "t", "o"}, untouched, untouched}},
        {"quotes inside values", "ab\"c\td\"e\r\nf\tg",
         {{"ab\"c", "d\"e", "o"}, {"f", "g", "o"}, untouched, untouched}},
        {"a closing quote with text after it", "\"Hello\" world\tx\r\ny",
         {{"\"Hello\" world", "x", "o"}, {"y", "o", "o"}, untouched, untouched}},
        {"a blank before the quote", " \"a\"\tb", {{" \"a\"", "b", "o"}, untouched, untouched, untouched}},
        {"an empty quoted value", "\"\"\tx\t\"\"\"\"",
         {{"", "x", "\""}, untouched, untouched, untouched}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        buildGrid(grid, 6, 5);
        fill(grid, {"o o o o", "o o o o", "o o o o", "o o o o", "o o o o"});
        startHistory();
        grid.select(1, 1, 1, 1);
        ports.clipboard.setText(k.clip);
        ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
        std::vector<QStringList> cells;
        for (int r = 1; r <= 4; ++r)
            cells.push_back({grid.textMatrix(r, 1), grid.textMatrix(r, 2), grid.textMatrix(r, 3)});
        EXPECT_EQ(cells, k.cells);
        EXPECT_EQ(grid.rows(), 6); // nothing added: every block fits
        EXPECT_EQ(level, 1);
    }
}

TEST_F(ClipboardTest, AnOwnCopyOfQuotedTextsPastesBackAsItWas) {
    // This program's copy is taken as it is: its quotes are the cells' own characters.
    buildGrid(grid, 6, 4);
    fill(grid, {"\"a 5\" \"b\"\"", "\"x -"});
    grid.select(1, 1, 2, 3);
    fncFlexGridCopy(grid);
    grid.select(3, 1, 3, 1);
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(dataTexts(grid).mid(2, 2), QStringList({"\"a 5\" \"b\"\"", "\"x - -"}));
}

TEST_F(ClipboardTest, ARaggedBlockIsAsWideAsItsWidestLineAndDropsNothing) {
    // Cells a shorter line has no value for keep their text; every typed value is written.
    struct Case {
        const char* what;
        const char* clip;
        QStringList expected;
        const char* selected;
    };
    const Case cases[] = {
        {"a long line over a short one", "1\t300\t20\r\n2\t250",
         {"o o o o", "o 1 300 20", "o 2 250 o", "o o o o"}, "2,2-3,4"},
        {"a short line over a long one", "2\t250\r\n1\t300\t20",
         {"o o o o", "o 2 250 o", "o 1 300 20", "o o o o"}, "2,2-3,4"},
        {"a one-cell line between", "a\tb\tc\rd\re\tf\tg",
         {"o o o o", "o a b c", "o d o o", "o e f g"}, "2,2-4,4"},
        {"an empty value of a line is written", "a\t\tc\rd",
         {"o o o o", "o a - c", "o d o o", "o o o o"}, "2,2-3,4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        buildGrid(grid, 5, 5);
        fill(grid, {"o o o o", "o o o o", "o o o o", "o o o o"});
        startHistory();
        grid.select(2, 2, 2, 2);
        ports.clipboard.setText(k.clip);
        ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
        EXPECT_EQ(dataTexts(grid), k.expected);
        EXPECT_EQ(selectionOf(grid), k.selected);
        EXPECT_EQ(level, 1);
    }
    // The widest line decides the room test too: one column too many is refused whole.
    buildGrid(grid, 5, 5);
    fill(grid, {"o o o o", "o o o o", "o o o o", "o o o o"});
    grid.select(1, 3, 1, 3);
    ports.clipboard.setText("1\r2\t3\t4\r5");
    EXPECT_FALSE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Can't paste."});
    EXPECT_EQ(dataTexts(grid), QStringList({"o o o o", "o o o o", "o o o o", "o o o o"}));
}

TEST_F(ClipboardTest, ACopyPastesBackAsTheSameBlockWhateverItsValues) {
    // A column whose last cell is empty and a value holding a line break: the copy's
    // CR LF line ends read back as the same cells.
    buildGrid(grid, 6, 4);
    grid.setTextMatrix(1, 1, "a\nb");
    grid.setTextMatrix(2, 1, "c");
    grid.select(1, 1, 3, 1);
    fncFlexGridCopy(grid);
    EXPECT_EQ(ports.clipboard.contents, "a\nb\r\nc\r\n");
    grid.setTextMatrix(5, 2, "stale");
    grid.select(3, 2, 3, 2);
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(grid.textMatrix(3, 2), "a\nb");
    EXPECT_EQ(grid.textMatrix(4, 2), "c");
    EXPECT_EQ(grid.textMatrix(5, 2), ""); // the empty last cell, written
    EXPECT_EQ(selectionOf(grid), "3,2-5,2");
}

TEST_F(ClipboardTest, TextOfOtherProgramsPastesAsTheBlockItIs) {
    for (const QString& text : {QStringLiteral("1\t2\r\n3\t4\r\n"), QStringLiteral("1\t2\n3\t4\n")}) {
        buildGrid(grid, 4, 4);
        grid.select(1, 1, 1, 1);
        ports.clipboard.setText(text);
        ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
        EXPECT_EQ(dataTexts(grid), QStringList({"1 2 -", "3 4 -", "- - -"}));
        EXPECT_EQ(selectionOf(grid), "1,1-2,2");
    }
}

TEST_F(ClipboardTest, AnEmptyClipboardEmptiesTheSelectionThroughTheEditSequence) {
    buildGrid(grid, 4, 4);
    fill(grid, {"a b c", "d e f"});
    startHistory();
    grid.select(1, 1, 2, 2);
    handler.events.clear();
    int key = gridkey::Insert;
    EXPECT_TRUE(fncFlexGridKeyDown(grid, key, ShiftMask, level, redo, kIndex));
    EXPECT_EQ(dataTexts(grid), QStringList({"- - c", "- - f", "- - -"}));
    EXPECT_EQ(handler.events.filter("validate").size(), 4);
    EXPECT_EQ(handler.events.filter("after").size(), 4);
    EXPECT_EQ(level, 1);
}

TEST_F(ClipboardTest, DeleteEmptiesTheRangeDirectlyAndCutCopiesFirst) {
    buildGrid(grid, 4, 4, 3);
    fill(grid, {"a b True", "d e True"});
    startHistory();
    grid.select(2, 3, 1, 2);
    handler.events.clear();
    fncFlexGridCut(grid, level, redo, kIndex);
    EXPECT_EQ(ports.clipboard.contents, "b\tTrue\r\ne\tTrue");
    EXPECT_EQ(dataTexts(grid), QStringList({"a - -", "d - -", "- - -"}));
    EXPECT_EQ(grid.cellChecked(1, 3), CheckUnchecked);
    EXPECT_TRUE(handler.events.isEmpty());
    EXPECT_EQ(selectionOf(grid), "1,2-2,3"); // cursor on the range's first cell
    EXPECT_EQ(level, 1);
}

TEST_F(ClipboardTest, SelectAllTakesTheDataCellsAndHighlightsTheirHeaders) {
    buildGrid(grid, 4, 4);
    grid.select(2, 2, 2, 2);
    fncFlexGridSelectAll(grid);
    EXPECT_EQ(selectionOf(grid), "1,1-3,3");
    EXPECT_TRUE(grid.cellBold(0, 3));
    EXPECT_TRUE(grid.cellBold(3, 0));
    EXPECT_FALSE(grid.cellBold(0, 0));
}

TEST_F(ClipboardTest, AHundredThousandCharacterTextPastes) {
    // 1000 lines of ten 9-digit values: 1000 * (10 * 9 + 9 tabs + 1 CR) - 1 characters.
    QStringList lines;
    for (int i = 0; i < 1000; ++i) {
        QStringList cells;
        for (int j = 0; j < 10; ++j)
            cells << QStringLiteral("%1").arg(i * 10 + j, 9, 10, QLatin1Char('0'));
        lines << cells.join('\t');
    }
    const QString text = lines.join('\r');
    ASSERT_EQ(text.size(), 99999);
    buildGrid(grid, 2, 11);
    grid.select(1, 1, 1, 1);
    ports.clipboard.setText(text);
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(grid.rows(), 1001); // the rows added by mode 1
    EXPECT_EQ(grid.textMatrix(1, 1), "000000000");
    EXPECT_EQ(grid.textMatrix(1000, 10), "000009999");
    EXPECT_EQ(grid.textMatrix(1000, 0), "1000");
    EXPECT_GE(ports.pump.pumps, 10000); // events pumped between the cells
}

TEST_F(ClipboardTest, APasteWritesUnderTheBusyPointerWithItsPumpsThrottled) {
    // While the cells are written the busy pointer shows and the event loop is asked for
    // at most once a frame, as during a run; both end with the paste.
    buildGrid(grid, 4, 4);
    std::vector<std::pair<int, bool>> seen; // busy depth, pumps throttled
    ports.pump.onPump = [&](int) { seen.emplace_back(ports.busy.depth, pumpsThrottled(JobEdit)); };
    grid.select(1, 1, 1, 1);
    ports.clipboard.setText("1\t2\r3\t4");
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    ASSERT_EQ(seen.size(), 4u); // one pump after each value
    for (const auto& [depth, throttled] : seen) {
        EXPECT_EQ(depth, 1);
        EXPECT_TRUE(throttled);
    }
    EXPECT_EQ(ports.busy.depth, 0);
    EXPECT_FALSE(pumpsThrottled(JobEdit));
}

TEST_F(ClipboardTest, CommandsArrivingWhileAPastePumpsEventsAreIgnored) {
    buildGrid(grid, 4, 4);
    fill(grid, {"k1 k2 k3"});
    startHistory();
    QStringList seen;
    ports.pump.onPump = [&](int) {
        if (!seen.isEmpty()) return;
        seen << (fncFlexGridPasteRunning() ? "running" : "idle");
        int16_t l = level, r = redo;
        fncFlexGridDelete(grid, l, r, kIndex);
        int key = gridkey::Delete;
        seen << (fncFlexGridKeyDown(grid, key, 0, l, r, kIndex) ? "key taken" : "key ignored");
        ports.clipboard.contents = "nested";
        seen << (fncFlexGridPaste(grid, 1, l, r, kIndex) ? "nested paste" : "no nested paste");
        ports.clipboard.contents = "p\tq";
        fncFlexGridUndo(grid, l, r, kIndex);
        seen << (grid.edit().open(GridEdit::Origin::User) ? "user editor" : "no user editor");
        seen << QString::number(l);
    };
    grid.select(2, 1, 2, 1);
    ports.clipboard.setText("p\tq");
    ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
    EXPECT_EQ(seen, QStringList({"running", "key ignored", "no nested paste", "no user editor", "0"}));
    EXPECT_EQ(dataTexts(grid), QStringList({"k1 k2 k3", "p q -", "- - -"}));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(grid.edit().editable(), EditKeyboardMouse); // given back
    EXPECT_FALSE(fncFlexGridPasteRunning());
}
