// The input sheets' column layouts: captions, keys at their positions, header rows,
// data types and the drop-down lists, as a freshly laid-out grid shows them.
#include "platform/flexgrid.h"
#include "sheets/sheet_layout.h"

#include <gtest/gtest.h>

using namespace kova;
using model::ObjectKind;
using platform::ColDataType;
using platform::FlexGrid;

// Caption and number of data columns of every kind.
TEST(SheetLayout, CaptionsAndColumnCounts) {
    struct Case {
        ObjectKind kind;
        const char* caption;
        int dataColumns;
    };
    // Each case gives a kind's window caption and its number of data columns. The grid adds the
    // fixed "No" column to that count.
    const Case cases[] = {
        {model::KindBeam, "Object - Beam", 6},
        {model::KindSolid, "Object - Solid (Compression +)", 18},
        {model::KindBar, "Object - Bar (Tension +)", 16},
        {model::KindPreTendon, "Object - PreTendon (Tension +)", 16},
        {model::KindPosTendon, "Object - PosTendon (Tension +)", 16},
        {model::KindExternal, "Object - External (Compression +)", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const sheets::SheetLayout& layout = sheets::sheetLayout(c.kind);
        EXPECT_EQ(layout.caption, c.caption);
        FlexGrid g;
        sheets::layOutSheetGrid(g, c.kind);
        EXPECT_EQ(g.cols(), 1 + c.dataColumns);
        EXPECT_EQ(g.fixedCols(), 1);
        EXPECT_EQ(g.fixedRows(), 3);
        // Three fixed header rows are followed by ten empty data rows, so a fresh grid has 13
        // rows.
        EXPECT_EQ(g.rows(), 3 + 10); // ten empty rows
        EXPECT_EQ(g.colKey(0), "No");
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g.textMatrix(r, 0), "No");
        // Row 2 of every column, the fixed one included, holds the column key. That is how
        // colIndex and keyed access find a column.
        for (int c2 = 0; c2 < g.cols(); ++c2)
            EXPECT_EQ(g.textMatrix(2, c2), g.colKey(c2)); // row 2 is the key
    }
}

// Sample columns of every kind: position, the two caption rows and the data type.
TEST(SheetLayout, ColumnsAtTheirPositions) {
    struct Case {
        ObjectKind kind;
        const char* key;
        int col;
        const char* header0;
        const char* header1;
        ColDataType type;
    };
    // header0 is the group caption in row 0 and header1 the caption in row 1. A column with no
    // group repeats its own caption, as "Use" does. Watch Strain is a String column, and a Bar's
    // Diameter is Variant, holding a listed size such as D13 or a typed number. A tendon's
    // Diameter is Double.
    const Case cases[] = {
        {model::KindBeam, "Use", 1, "Use", "Use", ColDataType::Boolean},
        {model::KindBeam, "Shear Span", 4, "Span", "Shear", ColDataType::Double},
        {model::KindBeam, "Half Span Fiber Number", 5, "Half Span Fiber", "Number",
         ColDataType::Short},
        {model::KindSolid, "Number", 3, "Number", "Number", ColDataType::Short},
        {model::KindSolid, "Width", 4, "Dimension", "Width", ColDataType::Double},
        {model::KindSolid, "Watch Strain", 10, "Watch Strain", "Watch Strain", ColDataType::String},
        {model::KindSolid, "Type", 12, "Material Properties", "Type", ColDataType::String},
        {model::KindSolid, "Volumetric Ratio", 18, "Material Properties", "Volumetric Ratio",
         ColDataType::Double},
        {model::KindBar, "Diameter", 4, "Dimension", "Diameter", ColDataType::Variant},
        {model::KindBar, "Ultimate Strain", 16, "Material Properties", "Ultimate Strain",
         ColDataType::Double},
        {model::KindPreTendon, "Diameter", 4, "Dimension", "Diameter", ColDataType::Double},
        {model::KindPosTendon, "Yield Stress", 13, "Material Properties", "Yield Stress",
         ColDataType::Double},
        {model::KindExternal, "Depth", 3, "Dimension", "Depth", ColDataType::Double},
        {model::KindExternal, "Shear Force", 7, "External", "Shear Force", ColDataType::Double},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.key);
        FlexGrid g;
        sheets::layOutSheetGrid(g, c.kind);
        ASSERT_EQ(g.colIndex(c.key), c.col);
        EXPECT_EQ(g.textMatrix(0, c.col), c.header0);
        EXPECT_EQ(g.textMatrix(1, c.col), c.header1);
        // The data type is checked per column, so the same key in two kinds may differ, as
        // Diameter does between Bar and PreTendon.
        EXPECT_EQ(g.colDataType(c.col), c.type);
    }
}

// The header groups as merged in header mode 1: the columns under each row-0 caption.
TEST(SheetLayout, HeaderGroupsSpanTheirColumns) {
    struct Case {
        ObjectKind kind;
        const char* group;
        int first, last;
    };
    // first and last are inclusive column indices. Solid's "Material Properties" covers columns 11
    // to 18, eight columns.
    const Case cases[] = {
        {model::KindBeam, "Span", 2, 4},
        {model::KindBeam, "Half Span Fiber", 5, 6},
        {model::KindSolid, "Dimension", 4, 8},
        {model::KindSolid, "Material Properties", 11, 18}, // "Unit Volume Weight" included
        {model::KindBar, "Dimension", 4, 7},
        {model::KindBar, "Material Properties", 10, 16},
        {model::KindExternal, "External", 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.group);
        FlexGrid g;
        sheets::layOutSheetGrid(g, c.kind);
        // Every column is checked in both directions, so a group must hold row 0 on exactly
        // first..last. It must be neither wider nor broken by another caption.
        for (int col = 0; col < g.cols(); ++col)
            EXPECT_EQ(g.textMatrix(0, col) == c.group, col >= c.first && col <= c.last) << col;
    }
}

// The lists sit on "Unit Volume Weight", "Type" and (bars and tendons) "Diameter".
TEST(SheetLayout, DropDownLists) {
    // A combo list string starts with '|' and separates its items with '|'. Solid and the bar
    // kinds differ only in their last items.
    const QString solidTypes = "|File...|Elastic|Design (JSCE)|Plane (e-Function)";
    const QString barTypes = "|File...|Elastic|Design (JSCE)|Steel Bar|FRP Bar";
    FlexGrid solid, bar, tendon, external;
    sheets::layOutSheetGrid(solid, model::KindSolid);
    sheets::layOutSheetGrid(bar, model::KindBar);
    sheets::layOutSheetGrid(tendon, model::KindPosTendon);
    sheets::layOutSheetGrid(external, model::KindExternal);
    EXPECT_EQ(solid.colComboList(solid.colIndex("Type")), solidTypes);
    EXPECT_EQ(bar.colComboList(bar.colIndex("Type")), barTypes);
    EXPECT_EQ(tendon.colComboList(tendon.colIndex("Type")), barTypes);
    EXPECT_EQ(solid.colComboList(solid.colIndex("Unit Volume Weight")),
              sheets::fncGridMaterialList());

    // comboItems splits the Diameter list into 13 entries. Each entry pairs a size with its
    // standard, separated by a tab.
    const QStringList barSizes = bar.comboItems(bar.colIndex("Diameter"));
    ASSERT_EQ(barSizes.size(), 13);
    EXPECT_EQ(barSizes.first(), "D6\tJIS G 3112");
    EXPECT_EQ(barSizes.last(), "D51\tJIS G 3112");
    const QStringList tendonSizes = tendon.comboItems(tendon.colIndex("Diameter"));
    ASSERT_EQ(tendonSizes.size(), 13);
    EXPECT_EQ(tendonSizes[0], "9.2\tJIS G 3109");
    // The size "(15)" is in parentheses, and sheetNumber reads it as -15.
    EXPECT_EQ(tendonSizes[3], "(15)\tJIS G 3109");
    EXPECT_EQ(tendonSizes[12], "40\tJIS G 3109");
    // External has no drop-down list on any column, the fixed one included.
    for (int c = 0; c < external.cols(); ++c)
        EXPECT_TRUE(external.colComboList(c).isEmpty());
}

// The material list: density x 9.80665 / 10^6 in "0.00E+00"; the values the material
// table shows for each density.
TEST(SheetLayout, MaterialListValues) {
    const QString expected = "|2.35E-05\tConcrete|7.72E-05\tSteel|2.65E-05\tAluminum"
                             "|4.62E-05\tTitanium|5.10E-06\tPine|2.60E-05\tGranite"
                             "|2.45E-05\tGlass|1.08E-05\tRubber|2.26E-05\tTile"
                             "|1.96E-05\tGFRP|1.54E-05\tCFRP|1.32E-05\tAFRP"
                             "|2.49E-05\tGlass Fiber|1.72E-05\tCarbon Fiber"
                             "|1.36E-05\tAramid Fiber|1.27E-05\tResin";
    // The whole string is compared, so item order, the leading '|', the tab separators and the
    // "0.00E+00" format all have to match.
    EXPECT_EQ(sheets::fncGridMaterialList(), expected);
}
