// The row writers: where the new row goes, what is written into it, and the refused
// kinds that leave the grid as it was.
#include "generators/row_writers.h"

#include "generator_fixture.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::test;
using platform::FlexGrid;

namespace {

// Marks rows as objects by a Depth text of their own.
void fillObjects(FlexGrid& g, int first, int last) {
    // Rows first to last inclusive; with last below first, as with the cases' 2, no row is filled.
    for (int r = first; r <= last; ++r) {
        put(g, r, "Use", "True");
        // A distinct Depth text per row lets a test tell a row that moved from one overwritten by
        // the factory 0.
        put(g, r, "Depth", QString("object %1").arg(r));
    }
}

// Writes the Solid factory row with kind 1; row -1 asks for the row after the last used one.
// newRow starts at -99, so a writer that never sets it is caught.
int32_t addSolid(FlexGrid& g, int32_t row) {
    int32_t newRow = -99;
    fncAddRectAddRow(g, factoryRowTemplate(model::KindSolid), 1, row, newRow);
    return newRow;
}

} // namespace

TEST(RowWriters, AfterTheLastUsedRow) {
    struct Case {
        const char* what;
        int gridRows;    // rows of the grid, the 3 header rows included
        int objectsTo;   // objects in rows 3..objectsTo (2: none)
        int emptyBoxRow; // a row holding only cleared check boxes (0: none)
        std::vector<int> expectedRows;
        // Each add grows the grid by one row: the fresh sheet of 13 rows gets rows 3, 4 and 5 and
        // ends with 16.
        int expectedGridRows;
    } cases[] = {
        {"header rows only", 3, 2, 0, {3, 4}, 5},
        {"fresh sheet", 13, 2, 0, {3, 4, 5}, 16},
        {"objects in rows 3 to 5, empty rows below", 13, 5, 0, {6, 7, 8}, 16},
        {"used down to the last row: appended", 6, 5, 0, {6, 7}, 8},
        {"a row of cleared check boxes counts as empty", 13, 4, 8, {5, 6}, 15},
    };
    for (const Case& c : cases) {
        FlexGrid g;
        layOut(g, model::KindSolid);
        g.setRows(c.gridRows);
        fillObjects(g, 3, c.objectsTo);
        if (c.emptyBoxRow) {
            // Cleared check boxes alone do not make row 8 used, so the adds go to 5 and 6 above it
            // and it stays among the empty rows below.
            put(g, c.emptyBoxRow, "Use", "False");
            put(g, c.emptyBoxRow, "Output", "False");
        }
        // Counted before any add; the check after the loop needs the same count, so new rows must
        // be inserted above the empty ones rather than fill them.
        const int emptyRowsBelow = c.gridRows - sheets::fncFlexGridUsedRows(g);
        for (int expected : c.expectedRows) {
            EXPECT_EQ(addSolid(g, -1), expected) << c.what;
            EXPECT_EQ(g.row(), expected) << c.what;
            EXPECT_EQ(at(g, expected, "Depth"), "0") << c.what;
        }
        EXPECT_EQ(g.rows(), c.expectedGridRows) << c.what;
        // The empty rows at the bottom stay below the new rows, as many as before.
        EXPECT_EQ(g.rows() - sheets::fncFlexGridUsedRows(g), emptyRowsBelow) << c.what;
        for (int r = 3; r <= c.objectsTo; ++r)
            EXPECT_EQ(at(g, r, "Depth"), QString("object %1").arg(r)) << c.what;
    }
}

TEST(RowWriters, BeforeAGivenRow) {
    FlexGrid g;
    layOut(g, model::KindSolid);
    fillObjects(g, 3, 6);
    // Inserting before row 4 shifts objects 4 to 6 down to 5 to 7 and leaves row 3 in place; the
    // grid grows by one to 14.
    EXPECT_EQ(addSolid(g, 4), 4);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(at(g, 3, "Depth"), "object 3");
    EXPECT_EQ(at(g, 4, "Depth"), "0");
    for (int r = 4; r <= 6; ++r)
        EXPECT_EQ(at(g, r + 1, "Depth"), QString("object %1").arg(r));
    EXPECT_EQ(g.rows(), 14);
}

TEST(RowWriters, EveryFieldByItsKeyTheNumberColumnEmpty) {
    RowTemplate bar = factoryRowTemplate(model::KindBar);
    // Written as held: no recomputation of Area from Diameter or of the yield strain.
    const auto set = [&](const char* key, TemplateValue v) {
        const auto& fields = rowTemplateFields(model::KindBar);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].key == key) bar.values[i] = v;
    };
    set("Use", false);
    set("Number", int16_t(-12));
    set("Area", 1.0 / 3);
    set("Watch Strain", QString());
    set("Yield Strain", 1e-7);
    set("Ultimate Stress", 1.5e20);
    FlexGrid g;
    layOut(g, model::KindBar);
    // A row holding only a number does not count as used, so the new row lands at 3, with its
    // number cell empty.
    put(g, 3, "No", "1");
    int32_t row = 0;
    fncAddPointAddRow(g, bar, model::KindBar, -1, row);
    ASSERT_EQ(row, 3);
    // 1/3 shows with 15 significant digits, 1e-7 and 1.5e20 in exponent form, the int16 -12 as is
    // and false as False; the first cell is the No column.
    const QStringList expected = {"",
                                  "False",
                                  "True",
                                  "-12",
                                  "D13",
                                  "0.333333333333333",
                                  "0",
                                  "0",
                                  "0",
                                  "",
                                  "7.69822025E-05",
                                  "Design (JSCE)",
                                  "200000",
                                  "295",
                                  "1E-07",
                                  "1.5E+20",
                                  "0.2"};
    QStringList cells;
    // Reads across every column, No included, so the row is compared whole.
    for (int c = 0; c < g.cols(); ++c)
        cells << g.textMatrix(row, c);
    EXPECT_EQ(cells, expected);
}

TEST(RowWriters, TheTemplateOfEachPointKindGoesIntoItsSheet) {
    const struct {
        model::ObjectKind kind;
        const char* key;
        const char* text;
    } cases[] = {{model::KindBar, "Diameter", "D13"},
                 {model::KindPreTendon, "Introduction Strain", "0.00378"},
                 {model::KindPosTendon, "Watch Strain", "0.00465"},
                 {model::KindExternal, "Shear Force", "0"}};
    for (const auto& c : cases) {
        FlexGrid g;
        layOut(g, c.kind);
        int32_t row = 0;
        // The point writer takes the kind as its own int16 argument, besides the template's kind.
        fncAddPointAddRow(g, factoryRowTemplate(c.kind), int16_t(c.kind), -1, row);
        EXPECT_EQ(row, 3);
        EXPECT_EQ(at(g, row, c.key), c.text) << c.key;
        EXPECT_EQ(at(g, row, "Use"), "True");
    }
}

TEST(RowWriters, AWrongKindOrTemplateLeavesTheGridUnchanged) {
    const RowTemplate solid = factoryRowTemplate(model::KindSolid);
    const RowTemplate bar = factoryRowTemplate(model::KindBar);
    // A Bar template holding only its first value, Use; it must be refused for its missing fields.
    const RowTemplate truncated{model::KindBar, {true}};
    // The Solid writer accepts kind 1 only with a Solid template; the point writer refuses kind 1,
    // kinds -1 and 6, and a kind that differs from its template's.
    struct Case {
        const char* what;
        bool rect;
        const RowTemplate* tmpl;
        int16_t kind;
    } cases[] = {
        {"Solid writer, kind 2", true, &solid, 2},
        {"Solid writer, kind 0", true, &solid, 0},
        {"Solid writer, a Bar template", true, &bar, 1},
        {"point writer, kind 1", false, &solid, 1},
        {"point writer, kind 6", false, &bar, 6},
        {"point writer, kind -1", false, &bar, -1},
        {"point writer, template of another kind", false, &bar, 3},
        {"point writer, a template without all its fields", false, &truncated, 2},
    };
    for (const Case& c : cases) {
        FlexGrid g;
        layOut(g, model::KindBar);
        fillObjects(g, 3, 4);
        // The cursor is moved off the last row, so a writer that moved it would be caught.
        g.setRow(4);
        const auto before = snapshot(g);
        // Both the append path (-1) and insertion before row 3 must be refused.
        for (int32_t row : {-1, 3}) {
            int32_t newRow = 77;
            if (c.rect)
                EXPECT_THROW(fncAddRectAddRow(g, *c.tmpl, c.kind, row, newRow),
                             platform::InternalError)
                    << c.what;
            else
                EXPECT_THROW(fncAddPointAddRow(g, *c.tmpl, c.kind, row, newRow),
                             platform::InternalError)
                    << c.what;
            // A refusal throws before any change: cells and cursor are as before.
            EXPECT_EQ(snapshot(g), before) << c.what;
            EXPECT_EQ(g.row(), 4) << c.what;
        }
    }
}
