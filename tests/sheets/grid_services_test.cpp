// The toolkit's width, scroll-step, input-method and print services on grids without a
// view: column widths, the extended scroll step, and what a print leaves out and puts
// back.
#include "model/records.h"
#include "platform/cell_text.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/grid_print.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;

namespace {

std::vector<int> widths(const FlexGrid& g) {
    std::vector<int> w;
    for (int c = 0; c < g.cols(); ++c)
        w.push_back(g.colWidth(c));
    return w;
}

// A Solid sheet (3 header rows, 10 data rows, 19 columns) with data rows 1 to 4 filled.
void solidSheet(FlexGrid& g) {
    layOutSheetGrid(g, model::KindSolid);
    for (int r = 3; r < 7; ++r) {
        g.setText(r, "Use", "True");
        g.setText(r, "Width", QString::number(100 * r));
    }
}

class PrintPortScope {
public:
    RecordingGridPrint port;
    PrintPortScope() { installGridPrintPort(&port); }
    ~PrintPortScope() { installGridPrintPort(nullptr); }
};

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

} // namespace

// 6 columns, 1 fixed; every column starts at 1000 twips.
TEST(GridServices, DefaultWidthGoesToTheSelectedColumnsAndOnWholeWidthToTheFixedOnes) {
    struct Case {
        const char* what;
        int col, colSel;
        std::vector<int> expected;
    } const cases[] = {
        {"one column", 2, 2, {1000, 1000, 800, 1000, 1000, 1000}},
        {"two columns leftward", 4, 3, {1000, 1000, 1000, 800, 800, 1000}},
        {"whole width left to right", 1, 5, {800, 800, 800, 800, 800, 800}},
        {"whole width right to left", 5, 1, {800, 800, 800, 800, 800, 800}},
    };
    for (const Case& k : cases) {
        FlexGrid g;
        g.setRows(3);
        g.setCols(6);
        g.setFixedRows(1);
        g.setFixedCols(1);
        for (int c = 0; c < 6; ++c)
            g.setColWidth(c, 1000);
        g.select(1, k.col, 2, k.colSel);
        fncFlexGridColumnWidthDefault(g);
        EXPECT_EQ(widths(g), k.expected) << k.what;
        EXPECT_TRUE(g.redraw());
    }
}

// Without a view a text is estimated at 105 twips a character, plus 60 twips of margin
// each side; a check box adds 195 twips and 60 between box and text.
TEST(GridServices, AutoSizeFitsEachColumnToItsOwnContents) {
    FlexGrid g;
    g.setRows(4);
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setTextMatrix(0, 0, "No");
    g.setTextMatrix(0, 1, "Depth");          // 5 characters
    g.setTextMatrix(2, 1, "-300.25");        // 7 characters: the widest of column 1
    g.setTextMatrix(0, 2, "Use");            // Boolean column: its data cells show boxes alone
    g.setColDataType(2, ColDataType::Boolean);
    g.setTextMatrix(2, 2, "True");
    g.setTextMatrix(0, 3, "Inertia");        // box and text
    g.setCellChecked(0, 3, CheckChecked);
    g.setTextMatrix(0, 4, "Merged Caption"); // merged across with column 3? no: texts differ
    g.setTextMatrix(3, 4, "ab\ncdef");       // two lines: the longer counts
    g.setRowHidden(1, true);
    g.setTextMatrix(1, 4, "a hidden row's long text");
    g.select(1, 1, 1, 4);
    fncFlexGridColumnAutoSize(g);
    EXPECT_EQ(g.colWidth(1), 7 * 105 + 120);
    EXPECT_EQ(g.colWidth(2), 3 * 105 + 120);                // "Use" wider than a box (195)
    EXPECT_EQ(g.colWidth(3), 195 + 60 + 7 * 105 + 120);     // box, gap, "Inertia"
    EXPECT_EQ(g.colWidth(4), 14 * 105 + 120);
    EXPECT_EQ(g.colWidth(0), 2 * 105 + 120); // whole width: the fixed column too

    // Cells merged across are left out: "Dimension" over two columns.
    g.setMergeRow(0, true);
    g.setMergeCells(MergeFree);
    g.setTextMatrix(0, 3, "Dimension");
    g.setTextMatrix(0, 4, "Dimension");
    g.setCellChecked(0, 3, CheckNone);
    g.setColWidth(0, 800);
    g.select(1, 4, 1, 4);
    fncFlexGridColumnAutoSize(g);
    EXPECT_EQ(g.colWidth(4), 4 * 105 + 120); // "ab\ncdef"
    EXPECT_EQ(g.colWidth(0), 800);           // one column: not whole width
}

TEST(GridServices, ScrollStepExtendsOneRowScrollsByThree) {
    struct Case {
        int oldTop, newTop;
        int expected;
    } const cases[] = {
        {10, 11, 14}, // one down: four in all
        {10, 9, 6},   // one up
        {10, 13, 13}, // three (a step's own scroll): nothing more
        {10, 30, 30}, // a page or a drag: unchanged
        {4, 3, 3},    // up at the first data row: kept in range
    };
    for (const Case& k : cases) {
        FlexGrid g;
        g.setRows(100);
        g.setFixedRows(3);
        g.setTopRow(k.newTop);
        fncFlexGridScrollStep(g, k.oldTop, k.newTop);
        EXPECT_EQ(g.topRow(), k.expected) << k.oldTop << " -> " << k.newTop;
        EXPECT_TRUE(g.redraw());
    }
}

namespace {

// The scroll step wired into the after-scroll event as the table windows wire it; the
// scrolls it hears are kept.
struct StepOnScroll : GridHandler {
    FlexGrid* grid = nullptr;
    std::vector<std::pair<int, int>> seen;
    void afterScroll(int oldTop, int, int newTop, int) override {
        seen.push_back({oldTop, newTop});
        fncFlexGridScrollStep(*grid, oldTop, newTop);
    }
};

} // namespace

// Wired into the after-scroll event as the windows do, a one-row scroll ends four rows on
// and the step's own scroll of three rows causes no further step.
TEST(GridServices, ScrollStepThroughTheAfterScrollEvent) {
    StepOnScroll h;
    FlexGrid g;
    g.setRows(100);
    g.setCols(2);
    g.setFixedRows(3);
    h.grid = &g;
    g.edit().setHandler(&h);
    g.setTopRow(20);
    h.seen.clear();
    g.setTopRow(21);
    EXPECT_EQ(g.topRow(), 24);
    EXPECT_EQ(h.seen, (std::vector<std::pair<int, int>>{{20, 21}, {21, 24}}));
}

// A table following its newest row (the Solver table's row advance) moves one row for a
// row written: the after-scroll event is raised as ever, and the scroll step adds nothing
// to that scroll. A one-row scroll that shows a cell otherwise (a key's) is still stepped.
TEST(GridServices, ScrollStepLeavesATableFollowingItsNewestRow) {
    // A view of ten equal rows: a cell below it is shown at its bottom.
    struct TenRowView : GridViewLink {
        FlexGrid* grid = nullptr;
        int lastTopRow() const override { return std::max(grid->fixedRows(), grid->rows() - 10); }
        int lastLeftCol() const override { return grid->cols() - 1; }
        void showCell(int row, int) override { grid->setTopRow(std::max(grid->topRow(), row - 9)); }
        int textWidthTwips(const QString&, bool) const override { return 0; }
    } view;
    StepOnScroll h;
    FlexGrid g;
    g.setRows(34); // 30 data rows written, the empty row 33 below them
    g.setCols(2);
    g.setFixedRows(3);
    view.grid = h.grid = &g;
    g.setViewLink(&view);
    g.edit().setHandler(&h);
    g.setTopRow(23); // the newest row, 32, in the view's last slot
    h.seen.clear();
    g.setRows(35);
    g.showNewestRow(33, 1);
    EXPECT_EQ(g.topRow(), 24);
    EXPECT_FALSE(g.showingNewestRow());
    g.setRows(36);
    g.showNewestRow(34, 1);
    EXPECT_EQ(g.topRow(), 25);
    EXPECT_EQ(h.seen, (std::vector<std::pair<int, int>>{{23, 24}, {24, 25}}));
    // The key Down onto the row below the view: one row, stepped on by three.
    g.setTopRow(3);
    g.showCell(13, 1);
    EXPECT_EQ(g.topRow(), 7);
    g.edit().setHandler(nullptr);
    g.setViewLink(nullptr);
}

TEST(GridServices, SetImeOpensOrClosesTheGridsInputMethod) {
    FlexGrid g;
    fncFlexGridSetIme(g, 0);
    EXPECT_FALSE(g.imeOpen());
    fncFlexGridSetIme(g, 1);
    EXPECT_TRUE(g.imeOpen());
}

TEST(GridServices, PrintOfOneSelectedCellShowsTheUsedArea) {
    PrintPortScope scope;
    FlexGrid g;
    solidSheet(g);
    g.setRowHeight(12, 300); // a distinct height to come back
    g.setRowHidden(2, true); // header mode 1: the key row hidden before the print
    g.select(5, 4, 5, 4);
    g.setTopRow(6);
    g.setHighLight(1);
    fncFlexGridPrint(g, "Object - Solid", false, true);
    ASSERT_EQ(scope.port.jobs.size(), 1u);
    const auto& job = scope.port.jobs[0];
    EXPECT_EQ(job.request.documentName, "Object - Solid");
    EXPECT_EQ(job.request.marginLeft, 720);
    EXPECT_EQ(job.request.marginTop, 720);
    EXPECT_EQ(job.request.marginRight, 720);
    EXPECT_EQ(job.request.marginBottom, 720);
    EXPECT_EQ(job.rows, (std::vector<int>{0, 1, 3, 4, 5, 6})); // shown headers, data rows 1-4
    EXPECT_EQ(job.cols, range(0, 18));                         // keep columns: all
    EXPECT_EQ(job.topRow, 3);
    EXPECT_EQ(job.leftCol, 1);
    EXPECT_EQ(job.highLight, 0);
    EXPECT_FALSE(job.redraw);
    // Afterwards: sizes, top row and highlight as before; the slots hold the heights.
    EXPECT_EQ(g.rowHeight(7), 255);
    EXPECT_EQ(g.rowHeight(12), 300);
    EXPECT_EQ(g.rowData(12), QVariant(300));
    EXPECT_FALSE(g.rowData(6).isValid()); // a printed row's slot is not used
    EXPECT_TRUE(g.rowHidden(2));
    EXPECT_EQ(g.topRow(), 6);
    EXPECT_EQ(g.highLight(), 1);
    EXPECT_TRUE(g.redraw());

    // Without keep columns the empty columns on the right are left out too: the last
    // filled one is "Width" (4).
    fncFlexGridPrint(g, "x", false, false);
    EXPECT_EQ(scope.port.jobs[1].cols, range(0, 4));
    EXPECT_EQ(g.colWidth(18), 800);
}

TEST(GridServices, PrintOfARangeShowsItsRowsAndColumnsWithTheHeaders) {
    struct Case {
        const char* what;
        int row, col, rowSel, colSel;
    } const cases[] = {
        {"from the top left", 4, 5, 6, 7},
        {"from the bottom right", 6, 7, 4, 5},
        {"from the bottom left", 6, 5, 4, 7},
    };
    for (const Case& k : cases) {
        PrintPortScope scope;
        FlexGrid g;
        solidSheet(g);
        g.select(k.row, k.col, k.rowSel, k.colSel);
        fncFlexGridPrint(g, "range", false, true);
        ASSERT_EQ(scope.port.jobs.size(), 1u) << k.what;
        EXPECT_EQ(scope.port.jobs[0].rows, (std::vector<int>{0, 1, 2, 4, 5, 6})) << k.what;
        EXPECT_EQ(scope.port.jobs[0].cols, (std::vector<int>{0, 5, 6, 7})) << k.what;
        for (int r = 3; r < g.rows(); ++r)
            EXPECT_EQ(g.rowHeight(r), 255) << k.what;
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_EQ(g.colWidth(c), 800) << k.what;
    }
}

// 3 header rows of 255 twips and 200 data rows of 255: a page 2550 twips high holds the
// headers and 7 data rows (3 * 255 + 7 * 255 = 2550), so 200 rows need 29 pages (28 * 7
// = 196, 4 left); a page 2000 twips wide holds "No" (800) and one more column of 800.
TEST(GridServices, PagesRepeatTheFixedRowsAndColumns) {
    FlexGrid g;
    g.setRows(203);
    g.setCols(3);
    g.setFixedRows(3);
    g.setFixedCols(1);
    const std::vector<GridPage> pages = paginateGrid(g, 2000, 2550);
    ASSERT_EQ(pages.size(), 2u * 29u);
    EXPECT_EQ(pages[0].rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(pages[0].cols, (std::vector<int>{0, 1}));
    EXPECT_EQ(pages[28].rows, (std::vector<int>{0, 1, 2, 199, 200, 201, 202}));
    EXPECT_EQ(pages[29].rows, pages[0].rows);
    EXPECT_EQ(pages[29].cols, (std::vector<int>{0, 2}));
    // A small grid fits one page.
    FlexGrid small;
    small.setRows(5);
    small.setCols(3);
    small.setFixedRows(1);
    EXPECT_EQ(paginateGrid(small, 10000, 10000).size(), 1u);
}

// No printed row or column is larger than its page: on pages 6000 twips wide and 3000
// high, with lines of 200 twips (n lines need n * 200 + 1). The fixed rows and columns
// print in at most half of it, each growing only into the room the ones after it leave
// at their own sizes; a data row takes at most what the fixed rows leave, whether it
// grew to its lines or is that tall in the grid, and a data column at most what the
// fixed columns leave.
TEST(GridServices, NoPrintedRowOrColumnIsLargerThanItsPage) {
    struct Case {
        const char* name;
        int fixedRows;
        std::vector<int> gridHeights;
        std::vector<int> lines; // of each row's text in column 1
        std::vector<int> colWidths;
        std::vector<int> heights;
        std::vector<int> widths;
        std::vector<std::vector<int>> pageRows;
    };
    const Case cases[] = {
        // The header grows to 3 lines (601); a text of 20 lines (4001) and a row 5000
        // high in the grid each take 3000 - 601 = 2399, a page of their own.
        {"one fixed row",
         1,
         {255, 255, 255, 5000, 255},
         {3, 20, 2, 1, 1},
         {800, 2000},
         {601, 2399, 401, 2399, 255},
         {800, 2000},
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        // A title of 12 lines (2401) takes the half page (1500) less the units row
        // below it (255): 1245; the units row keeps 255 of its 401. The data row of 20
        // lines takes 3000 - 1500. The fixed column of 4000 takes the half page's 3000,
        // the data column of 8000 the 3000 left.
        {"two fixed rows",
         2,
         {255, 255, 255, 255},
         {12, 2, 20, 1},
         {4000, 8000},
         {1245, 255, 1500, 255},
         {3000, 3000},
         {{0, 1, 2}, {0, 1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        g.setRows(int(c.gridHeights.size()));
        g.setCols(2);
        g.setFixedRows(c.fixedRows);
        g.setFixedCols(1);
        for (int r = 0; r < g.rows(); ++r) {
            g.setRowHeight(r, c.gridHeights[size_t(r)]);
            g.setTextMatrix(r, 1, QStringLiteral("text %1").arg(r));
        }
        for (int col = 0; col < 2; ++col)
            g.setColWidth(col, c.colWidths[size_t(col)]);
        const GridPrintSizes sizes = printSizes(
            g, 6000, 3000, 200, [&](int row, int, int, int) { return c.lines[size_t(row)]; });
        EXPECT_EQ(sizes.rowHeight, c.heights);
        EXPECT_EQ(sizes.colWidth, c.widths);
        const std::vector<GridPage> pages = paginateGrid(g, sizes, 6000, 3000);
        std::vector<std::vector<int>> pageRows;
        for (const GridPage& p : pages) {
            pageRows.push_back(p.rows);
            int height = 0, width = 0;
            for (int r : p.rows)
                height += sizes.rowHeight[size_t(r)];
            for (int col : p.cols)
                width += sizes.colWidth[size_t(col)];
            EXPECT_LE(height, 3000);
            EXPECT_LE(width, 6000);
        }
        EXPECT_EQ(pageRows, c.pageRows);
    }
}

// A row's lines are asked with the most a page lets it show: on pages 3000 twips high with
// lines of 200, a data row under a fixed row of 255 shows at most (3000 - 255) / 200 = 13
// lines, a fixed row at most half a page, 1500 / 200 = 7. A text that needs 20 lines and
// still shows in 13 takes the page less the fixed row (2745); one that shows nothing in
// 13 (a column narrower than its cut's ellipsis) grows its row by no line; one that needs
// 5 grows to 5 * 200 + 1.
TEST(GridServices, ARowIsAskedForItsLinesWithTheMostItsPageShows) {
    FlexGrid g;
    g.setRows(5);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int r = 0; r < g.rows(); ++r)
        g.setRowHeight(r, 255);
    const char* texts[] = {"caption", "shows when cut", "nothing when cut", "five lines", "one"};
    for (int r = 0; r < g.rows(); ++r)
        g.setTextMatrix(r, 1, QString::fromLatin1(texts[r]));
    std::map<int, int> mostAsked; // row -> most
    const GridPrintSizes sizes =
        printSizes(g, 6000, 3000, 200, [&](int row, int col, int, int most) {
            mostAsked[row] = most;
            const QString text = g.textMatrix(row, col);
            if (text == QLatin1String("five lines")) return 5;
            if (text == QLatin1String("shows when cut")) return 20;
            if (text == QLatin1String("nothing when cut")) return most >= 20 ? 20 : 1;
            return 1;
        });
    EXPECT_EQ(mostAsked, (std::map<int, int>{{0, 7}, {1, 13}, {2, 13}, {3, 13}, {4, 13}}));
    EXPECT_EQ(sizes.rowHeight, (std::vector<int>{255, 2745, 255, 1001, 255}));
}

// Every printed text whole on paper. Page 6000 twips wide, "No" 800 wide: room 5200, so
// column 2 (9000 wide) takes 5200 and the columns print on three pages: {1} (800 + 1500),
// {2} (800 + 5200), {3}. Rows grow to the lines their texts take in any column, lines of
// 230 twips: 2 lines 461, 3 lines 691, 4 lines 921 (n * 230 + 1). The header "Stress",
// merged over columns 1 and 2, is counted on each page at the width printed there: two
// lines in 1500, one in 5200. "/same/path" merged over rows 3 and 4 takes 3 lines, 691:
// row 4 grows by 691 - 510 = 181 to 436, and the two rows print on one page. Numbers are
// never asked about (one line).
TEST(GridServices, EveryColumnsTextPrintsWholeOnRowsGrownToItsLines) {
    FlexGrid g;
    g.setRows(7);
    g.setCols(4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMergeCells(MergeFree);
    g.setMergeRow(0, true);
    for (int c = 0; c < g.cols(); ++c)
        g.setMergeCol(c, true);
    for (int r = 0; r < g.rows(); ++r)
        g.setRowHeight(r, 255);
    g.setColWidth(0, 800);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 9000);
    g.setColWidth(3, 1200);
    const char* const cells[7][3] = {
        {"Stress", "Stress", "Depth"},
        {"one", "three lines", "12345.678"},
        {"/x/y", "", "1.5"},
        {"/same/path", "a", "2"},
        {"/same/path", "b", "3"},
        {"", "", ""},
        {"last", "four lines", "-4.5E+03"},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c + 1, QString::fromLatin1(cells[r][c]));
    const std::map<QString, int> lines = {
        {"three lines", 3}, {"/x/y", 2}, {"/same/path", 3}, {"four lines", 4}};
    std::vector<std::tuple<int, int, int>> asked;
    const GridPrintSizes sizes =
        printSizes(g, 6000, 2000, 230, [&](int row, int col, int width, int) {
            asked.push_back({row, col, width});
            const QString text = g.textMatrix(row, col);
            if (text == QLatin1String("Stress")) return width < 5200 ? 2 : 1;
            const auto it = lines.find(text);
            return it == lines.end() ? 1 : it->second;
        });
    EXPECT_EQ(sizes.colWidth, (std::vector<int>{800, 1500, 5200, 1200}));
    EXPECT_EQ(sizes.rowHeight, (std::vector<int>{461, 691, 461, 255, 436, 255, 921}));
    EXPECT_EQ(sizes.keepWithNext,
              (std::vector<bool>{false, false, false, true, false, false, false}));
    // The merged header once per page, at its width there; the block over two rows once;
    // no number.
    for (const auto& [row, col, width] : asked) {
        EXPECT_FALSE(isNumberText(g.textMatrix(row, col))) << row << "," << col;
        EXPECT_NE(col, 0);
    }
    const auto count = [&](int row, int col, int width) {
        return std::count(asked.begin(), asked.end(), std::tuple<int, int, int>{row, col, width});
    };
    EXPECT_EQ(count(0, 1, 1500), 1);
    EXPECT_EQ(count(0, 2, 5200), 1);
    EXPECT_EQ(count(3, 1, 1500), 1);
    EXPECT_EQ(count(4, 1, 1500), 0);
    // On pages 2000 twips high (461 of headers): rows 1 and 2 (691 + 461 = 1152 of 1539);
    // rows 3 and 4 together (691 more would leave row 4 to the next page) with row 5; row 6.
    const std::vector<GridPage> pages = paginateGrid(g, sizes, 6000, 2000);
    ASSERT_EQ(pages.size(), 3u * 3u);
    EXPECT_EQ(pages[0].cols, (std::vector<int>{0, 1}));
    EXPECT_EQ(pages[3].cols, (std::vector<int>{0, 2}));
    EXPECT_EQ(pages[6].cols, (std::vector<int>{0, 3}));
    EXPECT_EQ(pages[0].rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pages[1].rows, (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(pages[2].rows, (std::vector<int>{0, 6}));

    // Rows kept together that are more than a page are cut where the page is full: a
    // header of 255 and rows of 255 on pages of 1020 hold three rows each.
    FlexGrid tall;
    tall.setRows(7);
    tall.setCols(2);
    tall.setFixedRows(1);
    GridPrintSizes kept = gridSizes(tall);
    kept.keepWithNext = {false, false, true, true, true, true, false};
    const std::vector<GridPage> cut = paginateGrid(tall, kept, 10000, 1020);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].rows, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(cut[1].rows, (std::vector<int>{0, 4, 5, 6}));
}
