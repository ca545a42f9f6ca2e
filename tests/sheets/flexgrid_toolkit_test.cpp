// The grid toolkit's row and header services: empty rows and used rows, the header
// highlight, the row mark, renumbering and the merge set-up.
#include "sheets/flexgrid_toolkit.h"

#include "platform/internal_error.h"

#include <gtest/gtest.h>

using namespace kova::platform;
using namespace kova::sheets;

namespace {

const QColor kGrey(184, 184, 184);

// An input sheet: header rows 0..2 (keys in row 2), column 0 "No" with the row numbers,
// "Use" a Boolean column, "Depth" text, "Flag" a text column with explicit check boxes.
void buildSheet(FlexGrid& g, int dataRows) {
    g.setRows(3 + dataRows);
    g.setCols(4);
    g.setFixedRows(3);
    g.setFixedCols(1);
    const QStringList keys = {"No", "Use", "Depth", "Flag"};
    for (int c = 0; c < 4; ++c) {
        g.setColKey(c, keys[c]);
        g.setTextMatrix(2, c, keys[c]);
    }
    g.setColDataType(1, ColDataType::Boolean);
    for (int i = 0; i < dataRows; ++i)
        g.setTextMatrix(3 + i, 0, QString::number(i + 1));
}

bool highlighted(const FlexGrid& g, int r, int c) {
    return g.cellBold(r, c) && g.cellBackColor(r, c) == kGrey;
}
bool plainHeader(const FlexGrid& g, int r, int c) {
    return !g.cellBold(r, c) && g.cellBackColor(r, c) == g.backColorFixed();
}

} // namespace

TEST(FlexGridToolkit, RowsEmptyCountsClearedCheckBoxesAsEmpty) {
    struct Case {
        const char* name;
        int col;
        const char* text;
        int state; // explicit check-box state (the Boolean column derives its own)
        bool empty;
    };
    const Case cases[] = {
        {"only the row number", 2, "", CheckNone, true},
        {"a cleared Use box", 1, "False", CheckNone, true},
        {"a ticked Use box", 1, "True", CheckNone, false},
        {"a depth", 2, "30", CheckNone, false},
        {"text with an unchecked box", 3, "x", CheckUnchecked, true},
        {"text with a three-state unchecked box", 3, "x", CheckTSUnchecked, true},
        {"text with a checked box", 3, "x", CheckChecked, false},
        {"text with a three-state checked box", 3, "x", CheckTSChecked, false},
        {"text with a grey box", 3, "x", CheckTSGrayed, false},
        {"no text with a checked box", 3, "", CheckChecked, true},
        {"no text with an invalid state", 3, "", 6, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        buildSheet(g, 3);
        g.setTextMatrix(4, k.col, k.text);
        if (k.col == 3) g.setCellChecked(4, 3, k.state);
        EXPECT_EQ(fncFlexGridRowsEmpty(g, 4, 0), k.empty);
        EXPECT_EQ(fncFlexGridRowsEmpty(g, 3, 5), k.empty); // a range holding that row
        EXPECT_TRUE(fncFlexGridRowsEmpty(g, 5, 0));        // row2 0: row1 alone
    }
}

TEST(FlexGridToolkit, RowsEmptyWithAnUnknownCheckStateIsInternalError51) {
    FlexGrid g;
    buildSheet(g, 2);
    g.setTextMatrix(3, 3, "x");
    g.setCellChecked(3, 3, 6);
    try {
        fncFlexGridRowsEmpty(g, 3, 0);
        ADD_FAILURE() << "state 6 accepted";
    } catch (const InternalError& e) {
        EXPECT_EQ(e.code(), 51);
    }
}

TEST(FlexGridToolkit, UsedRowsScansUpToTheLastRowWithContent) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> depths; // data row (1-based) -> Depth
        std::vector<std::pair<int, const char*>> uses;   // data row -> Use
        int used;
    };
    const Case cases[] = {
        {"every data row empty: the header rows", {}, {}, 3},
        {"content in the last data row: all rows", {{10, "5"}}, {}, 13},
        {"a trailing cleared Use box", {{3, "5"}}, {{7, "False"}}, 6},
        {"a trailing ticked Use box", {{3, "5"}}, {{7, "True"}}, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        buildSheet(g, 10);
        for (auto [row, text] : k.depths)
            g.setText(2 + row, "Depth", text);
        for (auto [row, text] : k.uses)
            g.setText(2 + row, "Use", text);
        EXPECT_EQ(fncFlexGridUsedRows(g), k.used);
    }
    FlexGrid blank; // no header texts either
    blank.setRows(4);
    blank.setCols(2);
    EXPECT_EQ(fncFlexGridUsedRows(blank), 0);
}

TEST(FlexGridToolkit, UsedRowsRestoresTheRedrawSetting) {
    for (bool redraw : {true, false}) {
        FlexGrid g;
        buildSheet(g, 2);
        g.setRedraw(redraw);
        fncFlexGridUsedRows(g);
        EXPECT_EQ(g.redraw(), redraw);
    }
}

TEST(FlexGridToolkit, HighlightHeadersMarksTheHeadersOfTheSelection) {
    FlexGrid g;
    buildSheet(g, 5);
    g.setCols(6);
    g.setCellBold(0, 5, true); // an earlier highlight, to be cleared
    g.setCellBackColor(0, 5, kGrey);
    g.setCellBold(7, 0, true);
    g.setCellBold(4, 2, true); // a data cell: not a header, left alone
    g.select(6, 3, 4, 2);      // dragged from the lower right to the upper left
    fncFlexGridHighlightHeaders(g);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(highlighted(g, r, c), c == 2 || c == 3) << r << "," << c;
    for (int r = 3; r < 8; ++r)
        EXPECT_EQ(highlighted(g, r, 0), r >= 4 && r <= 6) << r;
    EXPECT_TRUE(plainHeader(g, 0, 5));
    EXPECT_TRUE(plainHeader(g, 7, 0));
    EXPECT_TRUE(g.cellBold(4, 2));

    FlexGrid noFixed;
    noFixed.setRows(2);
    noFixed.setCols(2);
    EXPECT_THROW(fncFlexGridHighlightHeaders(noFixed), GridRangeError);
}

TEST(FlexGridToolkit, MarkRowReplacesTheNumberAndMarksTheCell) {
    FlexGrid g;
    buildSheet(g, 5);
    g.select(5, 2, 5, 2);
    fncFlexGridMarkRow(g, "Watch");
    EXPECT_EQ(g.textMatrix(5, 0), "Watch");
    EXPECT_EQ(g.textMatrix(4, 0), "2");
    EXPECT_TRUE(g.cellBold(5, 2));
    EXPECT_EQ(g.cellBackColor(5, 2), g.backColorFixed());
    EXPECT_FALSE(g.cellBold(5, 3));
    // The header highlight follows: the column's headers and the row's number cell.
    EXPECT_TRUE(highlighted(g, 0, 2));
    EXPECT_TRUE(highlighted(g, 5, 0));
    EXPECT_TRUE(plainHeader(g, 4, 0));
    EXPECT_TRUE(g.redraw());
}

TEST(FlexGridToolkit, RenumberCountsFromTheTopOrFromTheBottom) {
    struct Case {
        bool descending;
        QStringList numbers;
    };
    const Case cases[] = {
        {false, {"1", "2", "3", "4"}}, {true, {"4", "3", "2", "1"}}, // the log: 1 on the last row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.descending);
        FlexGrid g;
        buildSheet(g, 4);
        g.setTextMatrix(4, 0, "Live");
        g.setRowHeight(5, 600);
        g.setRowHeight(1, 510); // a header row keeps its height
        g.setCellForeColor(0, 2, QColor(128, 128, 128));
        g.setCellForeColor(4, 1, Qt::red); // column 1's header has the grid's own colour
        g.setCellForeColor(4, 0, Qt::red); // the number column is not recoloured
        fncFlexGridRenumber(g, 255, k.descending);
        QStringList numbers;
        for (int r = 3; r < 7; ++r) {
            numbers << g.textMatrix(r, 0);
            EXPECT_EQ(g.rowHeight(r), 255);
            EXPECT_EQ(g.cellForeColor(r, 2), QColor(128, 128, 128));
            EXPECT_FALSE(g.cellForeColor(r, 1).isValid());
        }
        EXPECT_EQ(numbers, k.numbers);
        EXPECT_EQ(g.rowHeight(1), 510);
        EXPECT_EQ(g.cellForeColor(4, 0), QColor(Qt::red));
    }
}

TEST(FlexGridToolkit, MergeSetupOpensColumnsAndOneHeaderRow) {
    FlexGrid g;
    buildSheet(g, 3);
    g.setMergeRow(0, true);  // another header row keeps its setting
    g.setMergeRow(4, true);  // a data row is closed
    g.setMergeCol(2, false); // every column is opened
    fncFlexGridMergeSetup(g, 1);
    for (int c = 0; c < g.cols(); ++c)
        EXPECT_TRUE(g.mergeCol(c)) << c;
    EXPECT_TRUE(g.mergeRow(0));
    EXPECT_TRUE(g.mergeRow(1));
    EXPECT_FALSE(g.mergeRow(2));
    for (int r = 3; r < 6; ++r)
        EXPECT_FALSE(g.mergeRow(r)) << r;
}
