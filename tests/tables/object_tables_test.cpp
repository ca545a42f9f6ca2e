// The object and External tables as their windows load them: rows by sheet row, the
// properties in their number formats, the flood colour, the headers.
#include "table_fixture.h"

#include "platform/internal_error.h"
#include "tables/object_tables.h"
#include "util/numtext.h"

using namespace kova;
using namespace kova::tables;

namespace {

// Adds two helpers to the table fixture: a builder for Solid records and a loader that reaches a
// kind's grid through gTableForms. Each test fills the model arrays and counts first and only then
// calls load, because the grid is laid out from those records when it is reached.
class ObjectTables : public kova::testing::TableTest {
protected:
    // Only these six fields are set and the rest keep their defaults. The watch strain is taken as
    // Latin-1 text, so empty or non-numeric text such as "abc" can be tried.
    static model::typSolid solid(int32_t row, int16_t number, double area, double depth,
                                 const char* watch, double ultimate) {
        model::typSolid s;
        s.Row = row;
        s.Number = number;
        s.Area = area;
        s.Depth = depth;
        s.WatchStrain = QString::fromLatin1(watch);
        s.UltimateStrain = ultimate;
        return s;
    }
    // Returns a reference into the registry. The fixture's TearDown unloads every form, so each
    // test starts from a fresh load.
    static platform::FlexGrid& load(int kind) { return gTableForms[kind].grid(); }
};

TEST_F(ObjectTables, RecordsSitOnTheirSheetRowsWithTheirPropertiesFormatted) {
    // Sheet rows 1, 2 and 5 (rows 3 and 4 not in use); the Solids stay sorted by depth,
    // so the array order is not the sheet order.
    model::gSolid = {solid(4, 12, 1000, -300, "", 0.0035), solid(0, 0, 2.5, 50, "abc", 0),
                     solid(1, 3, 0.001, 150, "0.001475", -0.002)};
    // The count is set separately from the array, and the table reads records by this count.
    model::gSolidCount = 3;
    const platform::FlexGrid& g = load(kTableSolid);

    // The highest Row decides the height: Row 4 is sheet row 5, so there are 3 header rows plus 5
    // rows, giving 8.
    EXPECT_EQ(g.rows(), 8); // 3 header rows and sheet rows 1 to 5
    EXPECT_EQ(g.cols(), 17);
    // Column 0 numbers every data row as r - 2, including the unused sheet rows 3 and 4 on grid
    // rows 5 and 6.
    for (int r = 3; r < 8; ++r)
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(r - 2)) << r;

    struct Row {
        int gridRow;
        const char *number, *area, *depth, *watch, *ultimate;
    };
    // By hand: "####" drops a zero; 1000 = 1.00000E+03; -300 = -3.00000E+02;
    // 0.001475 = 1.47500E-03; an empty or non-numeric watch strain watches nothing.
    const Row rows[] = {
        {3, "", "2.50000E+00", "5.00000E+01", "#N/A", "0.00000E+00"},
        {4, "3", "1.00000E-03", "1.50000E+02", "1.47500E-03", "-2.00000E-03"},
        {5, "", "", "", "", ""},
        {6, "", "", "", "", ""},
        {7, "12", "1.00000E+03", "-3.00000E+02", "#N/A", "3.50000E-03"},
    };
    // A record's grid row is 3 + Row. Trace: Row 0 goes to grid row 3, Row 1 to grid row 4, and
    // Row 4 to grid row 7, whatever their order in gSolid.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gridRow);
        EXPECT_EQ(g.text(r.gridRow, "Number"), r.number);
        EXPECT_EQ(g.text(r.gridRow, "Area"), r.area);
        EXPECT_EQ(g.text(r.gridRow, "Depth"), r.depth);
        EXPECT_EQ(g.text(r.gridRow, "Watch Strain"), r.watch);
        EXPECT_EQ(g.text(r.gridRow, "Ultimate Strain"), r.ultimate);
        // The result columns stay blank at load; only the properties are filled.
        for (const char* key : kObjectResultKeys)
            EXPECT_EQ(g.text(r.gridRow, key), "") << key;
    }
}

TEST_F(ObjectTables, AKindWithoutRecordsHasOneNumberedFloodColouredRow) {
    for (int kind : {kTableSolid, kTableBar, kTablePreTendon, kTablePosTendon}) {
        SCOPED_TRACE(kind);
        const platform::FlexGrid& g = load(kind);
        // 4 is the 3 header rows plus the single numbered data row.
        ASSERT_EQ(g.rows(), 4);
        EXPECT_EQ(g.textMatrix(3, 0), "1");
        for (int c = 1; c < g.cols(); ++c)
            EXPECT_EQ(g.textMatrix(3, c), "");
        // Only the two ratio columns are flooded with grey 184, 184, 184; the plain total column
        // has no valid flood colour.
        for (const char* key : {"Strain Total / Watch", "Strain Total / Ultimate"})
            EXPECT_EQ(g.cell(3, g.colIndex(key)).floodColor, QColor(184, 184, 184)) << key;
        EXPECT_FALSE(g.cell(3, g.colIndex("Strain Total")).floodColor.isValid());
    }
}

TEST_F(ObjectTables, EachKindReadsItsOwnRecords) {
    model::typBar bar;
    bar.Row = 2;
    bar.Number = 4;
    model::gBar = {bar};
    model::gBarCount = 1;
    model::typTendon pre;
    pre.Row = 0;
    pre.Number = 7;
    model::gPreTendon = {pre, pre}; // the second element holds no object
    // Reading stops at the count, not the array size, so the PreTendon table shows a single
    // record.
    model::gPreTendonCount = 1;
    model::typTendon pos;
    pos.Row = 1;
    pos.Number = 9;
    model::gPosTendon = {pos};
    model::gPosTendonCount = 1;

    struct Case {
        int kind;
        int rows;
        int numberRow;
        const char* number;
    };
    // Rows are 3 + Row + 1 and the number sits on grid row 3 + Row. For example, Bar Row 2 gives 6
    // rows with the number on row 5, PreTendon Row 0 gives 4 and 3, and PosTendon Row 1 gives 5
    // and 4.
    const Case cases[] = {
        {kTableBar, 6, 5, "4"}, {kTablePreTendon, 4, 3, "7"}, {kTablePosTendon, 5, 4, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const platform::FlexGrid& g = load(c.kind);
        EXPECT_EQ(g.rows(), c.rows);
        EXPECT_EQ(g.text(c.numberRow, "Number"), c.number);
        // The flood colour covers every data row.
        for (int r = 3; r < g.rows(); ++r)
            EXPECT_TRUE(g.cell(r, g.colIndex("Strain Total / Ultimate")).floodColor.isValid());
    }
}

TEST_F(ObjectTables, HeaderRowsRepeatTheirCaptionsSoThatMergingJoinsGroups) {
    const platform::FlexGrid& g = load(kTableSolid);
    const QStringList row0 = {"No",         "Strain",    "Strain",     "Strain",     "Strain",
                              "Strain",     "Stress",    "Stress",     "Stress",     "Force",
                              "Force",      "Force",     "Properties", "Properties", "Properties",
                              "Properties", "Properties"};
    const QStringList row1 = {
        "No",     "Total",   "Loading",    "PreLoading",   "Total / Watch",  "Total / Ultimate",
        "Total",  "Loading", "PreLoading", "Total",        "Loading",        "PreLoading",
        "Number", "Area",    "Depth",      "Watch Strain", "Ultimate Strain"};
    ASSERT_EQ(g.cols(), row0.size());
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_EQ(g.textMatrix(0, c), row0[c]) << c;
        EXPECT_EQ(g.textMatrix(1, c), row1[c]) << c;
        // Header row 2 holds each column's key. For data columns the key joins the captions of
        // rows 0 and 1, as in "Strain Total / Watch".
        EXPECT_EQ(g.textMatrix(2, c), g.colKey(c)) << c;
    }
    EXPECT_EQ(g.colKey(0), "No");
    EXPECT_EQ(g.colDataType(0), platform::ColDataType::Long);
    EXPECT_EQ(g.colDataType(g.colIndex("Number")), platform::ColDataType::Short);
    EXPECT_EQ(g.colDataType(g.colIndex("Strain Total / Watch")), platform::ColDataType::Double);
    // The result keys fill columns 1 onward in their array order, straight after "No".
    for (size_t i = 0; i < kObjectResultKeys.size(); ++i)
        EXPECT_EQ(g.colIndex(kObjectResultKeys[i]), int(i) + 1);
}

TEST_F(ObjectTables, ExternalRowsNumbersAndDepths) {
    // Externals on sheet rows 1 and 3 (row 2 not in use).
    model::typExternal first, third;
    first.Row = 0, first.Number = 2, first.Depth = 350;
    third.Row = 2, third.Number = 0, third.Depth = -12.5;
    model::gExternal = {first, third};
    model::gExternalCount = 2;
    const platform::FlexGrid& g = load(kTableExternal);

    // There are 3 header rows plus sheet rows 1 to 3, the highest Row being 2.
    EXPECT_EQ(g.rows(), 6);
    ASSERT_EQ(g.cols(), 9);
    const QStringList keys = {
        "No",           "Force Total",    "Force Loading",     "Force PreLoading",
        "Moment Total", "Moment Loading", "Moment PreLoading", "Number",
        "Depth"};
    const QStringList row0 = {"No",     "Force",  "Force",      "Force",     "Moment",
                              "Moment", "Moment", "Properties", "Properties"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(g.colKey(c), keys[c]);
        EXPECT_EQ(g.textMatrix(0, c), row0[c]);
        EXPECT_EQ(g.textMatrix(2, c), keys[c]);
    }
    EXPECT_EQ(g.textMatrix(1, g.colIndex("Moment PreLoading")), "PreLoading");
    EXPECT_EQ(g.colDataType(g.colIndex("Number")), platform::ColDataType::Short);
    EXPECT_EQ(g.colDataType(g.colIndex("Depth")), platform::ColDataType::Double);

    EXPECT_EQ(g.text(3, "Number"), "2");
    EXPECT_EQ(g.text(3, "Depth"), "3.50000E+02");
    // A Number of 0 shows as blank, while the Depth is still written in the exponent format.
    EXPECT_EQ(g.text(5, "Number"), "");
    EXPECT_EQ(g.text(5, "Depth"), "-1.25000E+01");
    // Row 4 shows only its number.
    EXPECT_EQ(g.textMatrix(4, 0), "2");
    // The unused sheet row keeps only its number in column 0; every other column is blank.
    for (int c = 1; c < 9; ++c)
        EXPECT_EQ(g.textMatrix(4, c), "") << c;
    for (const char* key : kExternalResultKeys)
        EXPECT_EQ(g.text(3, key), "") << key;
}

TEST_F(ObjectTables, OnlyTheResultKindsHaveObjectGrids) {
    // objectTable accepts only the result kinds and throws InternalError on an index outside them,
    // such as 5 or -1. layoutObjectTable refuses the External kind.
    EXPECT_THROW(objectTable(5), platform::InternalError);
    EXPECT_THROW(objectTable(-1), platform::InternalError);
    EXPECT_THROW(layoutObjectTable(kTableExternal), platform::InternalError);
}

} // namespace
