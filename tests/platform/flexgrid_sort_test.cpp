// Sorting a row range of the grid: numeric and text order, both directions, several keys,
// whole rows moving with their attributes.
#include "platform/flexgrid.h"

#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// Rows 1..n hold a tag in column 0 ("r1"...) and the given key texts in column 1.
void fill(FlexGrid& g, const QStringList& keys) {
    g.setRows(static_cast<int>(keys.size()) + 1);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int i = 0; i < keys.size(); ++i) {
        g.setTextMatrix(i + 1, 0, QString("r%1").arg(i + 1));
        g.setTextMatrix(i + 1, 1, keys[i]);
    }
}

QStringList tags(const FlexGrid& g) {
    QStringList t;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        t << g.textMatrix(r, 0);
    return t;
}

} // namespace

TEST(FlexGridSort, OrdersByNumberOrTextInEitherDirection) {
    const QStringList keys = {"10", "9", "-2.5", "abc", "", "1e1", "Abc", "B"};
    // Worked out by hand. Numeric: numbers by value (10 and 1e1 equal, kept in order),
    // then texts without regard to case ("Abc" before "abc" on the case tie-break), the
    // empty text last. Text: character order "-" < "1" < "9" < letters; "10" < "1e1".
    // Descending reverses all but the empty text, which stays last.
    struct Case {
        const char* name;
        SortCompare compare;
        bool descending;
        QStringList expected;
    };
    const Case cases[] = {
        {"numeric ascending",
         SortCompare::Numeric,
         false,
         {"r3", "r2", "r1", "r6", "r7", "r4", "r8", "r5"}},
        {"numeric descending",
         SortCompare::Numeric,
         true,
         {"r8", "r4", "r7", "r1", "r6", "r2", "r3", "r5"}},
        {"text ascending",
         SortCompare::Text,
         false,
         {"r3", "r1", "r6", "r2", "r7", "r4", "r8", "r5"}},
        {"text descending",
         SortCompare::Text,
         true,
         {"r8", "r4", "r7", "r2", "r6", "r1", "r3", "r5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlexGrid g;
        fill(g, keys);
        g.sortRows(1, 8, {{1, k.descending, k.compare}});
        EXPECT_EQ(tags(g), k.expected);
    }
}

TEST(FlexGridSort, LaterKeysDecideTiesOfEarlierOnes) {
    FlexGrid g;
    fill(g, {"x", "y", "x", "y", "x"});
    g.setCols(3);
    const QStringList second = {"3", "1", "1", "2", "2"};
    for (int i = 0; i < 5; ++i)
        g.setTextMatrix(i + 1, 2, second[i]);
    g.sortRows(1, 5, {{1, false, SortCompare::Text}, {2, true, SortCompare::Numeric}});
    // x3 x2 x1 y2 y1
    EXPECT_EQ(tags(g), QStringList({"r1", "r5", "r3", "r4", "r2"}));
}

TEST(FlexGridSort, OnlyTheRangeMovesAndWholeRowsMove) {
    FlexGrid g;
    fill(g, {"5", "4", "3", "2", "1"});
    g.setRowHeight(3, 999);
    g.setCellBold(3, 1, true);
    g.setRowData(3, QVariant(7));
    g.sortRows(4, 2, {{1}}); // the range may be given either way round
    EXPECT_EQ(tags(g), QStringList({"r1", "r4", "r3", "r2", "r5"}));
    EXPECT_EQ(g.rowHeight(3), 999); // "3" stayed in the middle with its row
    EXPECT_EQ(g.rowHeight(2), 255);
    EXPECT_TRUE(g.cellBold(3, 1));
    EXPECT_EQ(g.rowData(3), QVariant(7));
    EXPECT_THROW(g.sortRows(1, 6, {{1}}), GridRangeError);
    EXPECT_THROW(g.sortRows(1, 5, {{2}}), GridRangeError);
}
