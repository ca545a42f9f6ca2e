// The sort of selected rows and the choice of two columns through a scripted grid-option
// dialog: the order of keys and empty rows, the numbering direction, one undo step, the
// settings OK writes, and the preselections of the lists.
#include "model/records.h"
#include "sheets/flexgrid_sort.h"
#include "sheets/grid_option_dialog.h"
#include "sheets/sheet_layout.h"
#include "toolkit_fixture.h"
#include "util/placement.h"

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::selectionOf;

namespace {

QString setting(const char* key) {
    return util::fncUtilIniGetString(kFlexGridSection, key, "<none>");
}

class SortTest : public kova::testing::ToolkitTest {
protected:
    std::vector<GridOptionForm> shown; // the forms as the dialog received them
    std::function<void(GridOptionForm&)> userChoice;
    bool pressOk = true;
    int depth = 0, number = 0, use = 0, width = 0;

    void SetUp() override {
        ToolkitTest::SetUp();
        setGridOptionDialog([this](GridOptionForm& form) {
            shown.push_back(form);
            if (userChoice) userChoice(form);
            return pressOk ? form.ok() : form.cancel();
        });
        layOutSheetGrid(grid, model::KindSolid);
        depth = grid.colIndex("Depth");
        number = grid.colIndex("Number");
        use = grid.colIndex("Use");
        width = grid.colIndex("Width");
        for (int r = 3; r < grid.rows(); ++r)
            grid.setTextMatrix(r, 0, QString::number(r - 2));
    }
    void TearDown() override {
        setGridOptionDialog(nullptr);
        ToolkitTest::TearDown();
    }
    // Data row i (1-based) of a column.
    QString at(int i, int col) const { return grid.textMatrix(2 + i, col); }
    void put(int i, int col, const QString& text) { grid.setTextMatrix(2 + i, col, text); }
    QStringList column(int col, int first, int last) const {
        QStringList out;
        for (int i = first; i <= last; ++i)
            out << at(i, col);
        return out;
    }
};

} // namespace

TEST_F(SortTest, DepthAscendingOrdersTheBlockAndPutsItsEmptyRowsLast) {
    // Rows 1..6 are sorted; 2 is empty, 4 holds only a cleared Use box, 5 has a width but
    // no depth; rows 7 and 8 lie below the block.
    put(1, use, "True"), put(1, depth, "300");
    put(3, use, "True"), put(3, depth, "100");
    put(4, use, "False");
    put(5, width, "10");
    put(6, use, "True"), put(6, depth, "-50");
    put(7, depth, "5");
    put(8, depth, "1");
    startHistory();
    grid.select(3, depth, 8, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, 0, level, redo, kIndex), 0);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, GridOptionForm::SortPage);
    EXPECT_EQ(shown[0].keys.size(), grid.cols() - 1);
    EXPECT_EQ(shown[0].keys[depth - 1], "Depth");
    EXPECT_EQ(shown[0].keyIndex, depth - 1); // the cursor column preselected
    EXPECT_EQ(shown[0].order, 0);

    // Numbers by value; the row with a width but no depth after them; the two empty rows
    // (in their former order) at the block's end.
    EXPECT_EQ(column(depth, 1, 8), QStringList({"-50", "100", "300", "", "", "", "5", "1"}));
    EXPECT_EQ(column(width, 1, 6), QStringList({"", "", "", "10", "", ""}));
    EXPECT_EQ(column(use, 4, 6), QStringList({"", "", "False"}));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(at(i, 0), QString::number(i));
    EXPECT_EQ(selectionOf(grid), QStringLiteral("3,%1-8,%1").arg(depth));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(setting("SortKeyIndex"), QString::number(depth - 1));
}

TEST_F(SortTest, AnotherKeyAndDescendingOrderChosenInTheDialog) {
    const QStringList numbers = {"3", "", "10", "2", "x"};
    for (int i = 0; i < numbers.size(); ++i) {
        put(i + 1, number, numbers[i]);
        put(i + 1, width, QString::number(i + 1)); // identifies the row
    }
    userChoice = [this](GridOptionForm& f) {
        f.keyIndex = number - 1;
        f.order = 1;
    };
    grid.select(3, depth, 7, width); // the cursor in another column than the key
    EXPECT_EQ(fncFlexGridSort(grid, 2, 0, level, redo, kIndex), 0);
    // Descending: a text before the numbers, the largest number first by value (10
    // before 3), the empty key last.
    EXPECT_EQ(column(number, 1, 5), QStringList({"x", "10", "3", "2", ""}));
    EXPECT_EQ(column(width, 1, 5), QStringList({"5", "3", "1", "4", "2"}));
    EXPECT_EQ(setting("SortOrder"), "1");
}

TEST_F(SortTest, AGridNumberedFromTheBottomStaysSo) {
    for (int r = 3; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(grid.rows() - r)); // 10 .. 1
    put(1, depth, "20");
    put(2, depth, "10");
    grid.select(3, depth, 4, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, depth, level, redo, kIndex), 0);
    EXPECT_TRUE(shown.empty()); // the key column was given
    EXPECT_EQ(column(depth, 1, 2), QStringList({"10", "20"}));
    EXPECT_EQ(column(0, 1, 10),
              QStringList({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
}

TEST_F(SortTest, ASelectionInOneRowOnlyWritesTheSettings) {
    put(1, depth, "20");
    put(1, width, "10");
    startHistory();
    grid.select(3, width, 3, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, 0, level, redo, kIndex), 0);
    EXPECT_EQ(setting("SortKeyIndex"), QString::number(width - 1));
    EXPECT_EQ(at(1, depth), "20");
    EXPECT_EQ(level, 0);
}

TEST_F(SortTest, CancelChangesNothing) {
    put(1, depth, "20");
    put(2, depth, "10");
    startHistory();
    pressOk = false;
    grid.select(3, depth, 4, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, 0, level, redo, kIndex), util::kDialogCancelled);
    EXPECT_EQ(column(depth, 1, 2), QStringList({"20", "10"}));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(setting("SortKeyIndex"), "<none>");
}

TEST_F(SortTest, AStoredOrderOutsideItsRangeReadsAsAscending) {
    util::fncUtilIniWrite(kFlexGridSection, "SortOrder", "7");
    put(1, depth, "20");
    put(2, depth, "10");
    grid.select(3, depth, 4, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, depth, level, redo, kIndex), 0);
    EXPECT_EQ(column(depth, 1, 2), QStringList({"10", "20"}));
}

TEST_F(SortTest, TheFormWithoutHistoryRecordsNoStep) {
    put(1, depth, "20");
    put(2, depth, "10");
    startHistory();
    grid.select(3, depth, 4, depth);
    EXPECT_EQ(fncFlexGridSort(grid, 2, depth), 0);
    EXPECT_EQ(column(depth, 1, 2), QStringList({"10", "20"}));
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(QFile::exists(undoFilePath(kIndex, 1)));
}

TEST_F(SortTest, OkWritesAllFourKeysAndThePageNotInUseGivesItsFreshState) {
    grid.select(3, depth, 4, depth);
    fncFlexGridSort(grid, 2, 0, level, redo, kIndex);
    EXPECT_EQ(setting("SortKeyIndex"), QString::number(depth - 1));
    EXPECT_EQ(setting("Select2ColX"), "-1");
    EXPECT_EQ(setting("Select2ColY"), "-1");

    util::fncUtilIniWrite(kFlexGridSection, "SortOrder", "1");
    const TwoColumns chosen = fncFlexGridSelectTwoCols(grid, 2, 0);
    EXPECT_EQ(chosen.result, 0);
    EXPECT_EQ(setting("SortKeyIndex"), "-1");
    EXPECT_EQ(setting("SortOrder"), "0");
    EXPECT_EQ(setting("Select2ColX"), QString::number(depth - 1));
    EXPECT_EQ(setting("Select2ColY"), QString::number(depth - 1));
}

TEST_F(SortTest, TwoColumnsPreselectXAtTheCursorAndYByTheRule) {
    // Two fixed columns, data columns 2..5 (list positions 0..3), cursor in column 3.
    grid.clear();
    grid.setRows(4);
    grid.setCols(6);
    grid.setFixedRows(3);
    grid.setFixedCols(2);
    for (int c = 0; c < 6; ++c)
        grid.setTextMatrix(2, c, QStringLiteral("K%1").arg(c));
    struct Case {
        int y;
        int yIndex;
    } const cases[] = {
        {0, 1},  // the cursor column
        {9, 3},  // beyond the last column: the last data column
        {-1, 0}, // below fixed-column count - 1: the first data column
        {1, -1}, // fixed-column count - 1: none
        {4, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        shown.clear();
        grid.select(3, 3, 3, 3);
        const TwoColumns chosen = fncFlexGridSelectTwoCols(grid, 2, k.y);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].page, GridOptionForm::TwoColumnsPage);
        EXPECT_EQ(shown[0].xColumns, QStringList({"K2", "K3", "K4", "K5"}));
        EXPECT_EQ(shown[0].yColumns, shown[0].xColumns);
        EXPECT_TRUE(shown[0].keys.isEmpty());
        EXPECT_EQ(shown[0].xIndex, 1);
        EXPECT_EQ(shown[0].yIndex, k.yIndex);
        EXPECT_EQ(chosen.result, 0);
        EXPECT_EQ(chosen.x, 1);
        EXPECT_EQ(chosen.y, k.yIndex);
        EXPECT_EQ(setting("Select2ColY"), QString::number(k.yIndex));
    }
    pressOk = false;
    const TwoColumns cancelled = fncFlexGridSelectTwoCols(grid, 2, 0);
    EXPECT_EQ(cancelled.result, util::kDialogCancelled);
    EXPECT_EQ(cancelled.x, -1);
}
