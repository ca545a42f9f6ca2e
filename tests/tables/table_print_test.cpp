// What a result table prints right after it is loaded, and the size its window opens at.
#include "table_fixture.h"

#include "platform/grid_print.h"
#include "sheets/flexgrid_toolkit.h"

#include <QSize>
#include <functional>
#include <vector>

using namespace kova;
using namespace kova::tables;
using platform::FlexGrid;

namespace {

class TablePrint : public kova::testing::TableTest {
protected:
    platform::RecordingGridPrint port;
    void SetUp() override {
        TableTest::SetUp();
        platform::installGridPrintPort(&port);
    }
    void TearDown() override {
        platform::installGridPrintPort(nullptr);
        TableTest::TearDown();
    }
    // A saved log of three rows, so that the Log loads with data rows.
    void saveLogOfThreeRows() {
        FlexGrid& g = gTableForms[kTableLog].grid();
        g.setRows(6);
        for (int r = 3; r < 6; ++r) {
            g.setTextMatrix(r, 0, QString::number(6 - r));
            g.setText(r, "Message", QStringLiteral("Step %1.").arg(r));
        }
        gTableForms.unload(kTableLog, 0);
    }
};

std::vector<int> from(const std::vector<int>& items, int first) {
    std::vector<int> out;
    for (int i : items)
        if (i >= first) out.push_back(i);
    return out;
}

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

// File > Print with the one cell that the load made current prints the used area: here
// every data row (the last one holds a text in every column) and every column. A
// selection left from (0, 0) to the current cell would print one row and one column.
TEST_F(TablePrint, EveryKindPrintsItsUsedAreaRightAfterLoad) {
    saveLogOfThreeRows();
    for (int kind = 0; kind < kTableKindCount; ++kind) {
        FlexGrid& g = gTableForms[kind].grid();
        EXPECT_EQ(g.row(), g.rowSel()) << kind;
        EXPECT_EQ(g.col(), g.colSel()) << kind;
        if (g.rows() < g.fixedRows() + 3) g.setRows(g.fixedRows() + 3);
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            g.setTextMatrix(g.rows() - 1, c, QStringLiteral("1"));
        port.jobs.clear();
        sheets::fncFlexGridPrint(g, QStringLiteral("Kova"), false, true);
        ASSERT_EQ(port.jobs.size(), 1u) << kind;
        EXPECT_EQ(from(port.jobs[0].rows, g.fixedRows()), range(g.fixedRows(), g.rows() - 1))
            << kind;
        EXPECT_EQ(from(port.jobs[0].cols, g.fixedCols()), range(g.fixedCols(), g.cols() - 1))
            << kind;
    }
}

// Header rows 255 / 510 / 510 with row 2 hidden (765 shown); column 0 fixed at 800.
FlexGrid& openingGrid(FlexGrid& g, int dataRows) {
    g.setRows(3 + dataRows);
    g.setCols(13);
    g.setFixedRows(3);
    g.setFixedCols(1);
    g.setRowHeight(1, 510);
    g.setRowHeight(2, 510);
    g.setRowHidden(2, true);
    return g;
}

TEST_F(TablePrint, AWindowOpensOnItsFirstEightColumnsAndFifteenRows) {
    struct Case {
        const char* what;
        int dataRows;
        std::function<void(FlexGrid&)> shape;
        QSize twips;
    } const cases[] = {
        // 800 + 8 x 800; 765 + 15 x 255.
        {"default sizes", 30, [](FlexGrid&) {}, {7200, 4590}},
        // Column 3 hidden, column 5 at 1500: columns 1, 2, 4 to 9 shown, 800 + 7 x 800 +
        // 1500. Row 4 hidden: rows 3 and 5 to 18 shown, still 15.
        {"hidden and wider ones",
         30,
         [](FlexGrid& g) {
             g.setColHidden(3, true);
             g.setColWidth(5, 1500);
             g.setRowHidden(4, true);
         },
         {7900, 4590}},
        // Two data rows, one 510 high: 765 + 255 + 510 + 13 rows to come x 255.
        {"rows still to come", 2, [](FlexGrid& g) { g.setRowHeight(4, 510); }, {7200, 4845}},
    };
    for (const Case& c : cases) {
        FlexGrid g;
        openingGrid(g, c.dataRows);
        c.shape(g);
        EXPECT_EQ(tableOpeningTwips(g), c.twips) << c.what;
    }
}

} // namespace
