// The Section Parameter table: its shape when opened, the layout of header and captions,
// the value rows, the ratio rows with "#DIV/0!" and the bold ones, and the writable window
// between layout and ratios. Ratios are worked out by hand from the texts shown.
#include "model/section.h"
#include "model/section_table.h"
#include "platform/internal_error.h"
#include "section_fixture.h"
#include "tables/table_window.h"

using namespace kova::model;
using kova::platform::FlexGrid;
using kova::test::SectionModel;

namespace {

class Table : public SectionModel {
protected:
    FlexGrid& grid = sectionTable();

    void SetUp() override {
        SectionModel::SetUp();
        gSectionTableReady = false;
    }
    void TearDown() override {
        kova::tables::gTableForms.unload(kova::tables::kTableSection, 0);
        gSectionTableReady = false;
        SectionModel::TearDown();
    }
    // The table window's load: the shape with the window's widths, merging and numbers.
    static void openTable() {
        kova::tables::gTableForms.unload(kova::tables::kTableSection, 0);
        kova::tables::gTableForms[kova::tables::kTableSection];
    }
    QString at(int dataRow, const char* key) const { return grid.text(3 + dataRow, key); }
    bool boldAt(int dataRow, const char* key) const {
        return grid.cellBold(3 + dataRow, grid.colIndex(key));
    }
    void runAll() {
        typSectionParameter d, e;
        fncSectionMethodSkimp(d, e);
        fncSectionMethodAfter(d, e);
        fncSectionMethodBefore(d, e);
        fncSectionTableRatios();
    }
};

const char* const kValueKeys[12] = {"A",         "y'",         "y",        "I",
                                    "Z' = I/y'", "Z = I/y",    "E = EA/A", "EI",
                                    "EA",        "Eg = EA/Ag", "w = rgA",  "rmg = w/Ag"};

TEST_F(Table, OpensWithKeysInEveryHeaderRowAndNumberedRows) {
    ASSERT_EQ(kova::util::fncUtilIniWrite("frmTable", "5ColWidth3", "1200"), 1);
    openTable();
    EXPECT_EQ(grid.rows(), 27);
    EXPECT_EQ(grid.cols(), 15);
    EXPECT_EQ(grid.fixedRows(), 3);
    EXPECT_EQ(grid.fixedCols(), 2);
    const QStringList keys = {"Section", "Method",     "A",       "y'",         "y",
                              "I",       "Z' = I/y'",  "Z = I/y", "E = EA/A",   "EI",
                              "EA",      "Eg = EA/Ag", "w = rgA", "rmg = w/Ag", "Note"};
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(grid.colKey(c), keys[c]);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(grid.textMatrix(r, c), keys[c]);
        const bool text = c < 2 || c == 14;
        EXPECT_EQ(grid.colDataType(c),
                  text ? kova::platform::ColDataType::String : kova::platform::ColDataType::Double);
    }
    EXPECT_EQ(grid.colWidth(3), 1200);
    EXPECT_EQ(grid.colWidth(4), 800);
    EXPECT_EQ(grid.mergeCells(), 1);
    EXPECT_FALSE(grid.rowHidden(0));
    EXPECT_FALSE(grid.rowHidden(1));
    EXPECT_TRUE(grid.rowHidden(2));
    EXPECT_EQ(grid.textMatrix(3, 0), "1");
    EXPECT_EQ(grid.textMatrix(26, 0), "24");
    EXPECT_EQ(grid.rowHeight(26), 255);
    EXPECT_FALSE(gSectionTableReady);
}

TEST_F(Table, LayoutShowsOptionsCaptionsAndRowHeights) {
    setOption("SectionParameter2AfterConsideresOverlap", "0");
    setOption("SectionParameter3SkimpConsideresInertia", "1");
    setOption("SectionParameter1BeforeConsideresInertia", "2"); // only 1 ticks the box
    openTable();
    fncSectionTableLayout();
    EXPECT_TRUE(gSectionTableReady);

    using kova::platform::CheckChecked;
    using kova::platform::CheckUnchecked;
    struct Header {
        const char* text;
        int checked;
    };
    const Header header[12] = {
        {"1: Before", 0},
        {"1: Before", 0},
        {"Inertia", CheckUnchecked},
        {"Overlap", CheckChecked},
        {"2: After", 0},
        {"2: After", 0},
        {"Inertia", CheckChecked},
        {"Overlap", CheckUnchecked},
        {"3: Skimp", 0},
        {"3: Skimp", 0},
        {"Inertia", CheckChecked},
        {"Overlap", CheckUnchecked},
    };
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(grid.textMatrix(1, 2 + i), header[i].text) << i;
        EXPECT_EQ(grid.cellChecked(1, 2 + i), header[i].checked) << i;
    }
    EXPECT_EQ(grid.textMatrix(1, 14), "Note");
    EXPECT_EQ(grid.textMatrix(1, 0), "Section");

    const char* const images[4] = {"g Section", "c Section", "d Section", "e Section"};
    const char* const methods[6] = {"1: Before", "2: After", "3: Skimp", "2 / 1", "3 / 1", "3 / 2"};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 6; ++r) {
            const int row = 3 + 6 * c + r;
            EXPECT_EQ(grid.textMatrix(row, 0), QString("  ") + images[c] + "  ");
            EXPECT_EQ(grid.cell(row, 0).picture, images[c]);
            EXPECT_EQ(grid.cell(row, 0).alignment, kova::platform::GridAlign::CenterTop);
            EXPECT_EQ(grid.textMatrix(row, 1), methods[r]);
            EXPECT_EQ(grid.cell(row, 1).alignment, kova::platform::GridAlign::CenterCenter);
            EXPECT_EQ(grid.rowHeight(row), 298); // 1785 / 6 = 297.5, to the even 298
            EXPECT_FALSE(grid.mergeRow(row));
        }
    }
    EXPECT_EQ(grid.rowHeight(0), 510);
    EXPECT_EQ(grid.rowHeight(1), 255);
    EXPECT_TRUE(grid.rowHidden(2));
    EXPECT_TRUE(grid.mergeRow(0));
    EXPECT_TRUE(grid.mergeRow(1));
    for (int c = 0; c < 15; ++c)
        EXPECT_TRUE(grid.mergeCol(c));
    EXPECT_TRUE(grid.redraw());
}

TEST_F(Table, AlwaysMergesAndTheLayoutRefusesAnyOtherMergeMode) {
    // Merge Rows is never offered for this table: a stored merge setting is not used.
    for (const char* stored : {"0", "2"}) {
        ASSERT_EQ(kova::util::fncUtilIniWrite("frmTable", "5MergeCells", stored), 1);
        openTable();
        EXPECT_EQ(grid.mergeCells(), kova::platform::MergeFree) << stored;
        EXPECT_FALSE(grid.rowHidden(0));
        EXPECT_TRUE(grid.rowHidden(2));
    }
    grid.setMergeCells(kova::platform::MergeNever);
    grid.setRowHidden(0, true);
    grid.setRowHidden(2, false);
    try {
        fncSectionTableLayout();
        FAIL() << "no internal error";
    } catch (const kova::platform::InternalError& e) {
        EXPECT_EQ(e.code(), 51);
    }
    EXPECT_FALSE(gSectionTableReady);
    EXPECT_TRUE(grid.rowHidden(0)); // rows neither shown nor hidden by the layout
    EXPECT_FALSE(grid.rowHidden(2));
    EXPECT_TRUE(grid.redraw());
}

TEST_F(Table, RatiosOfTheShownValues) {
    openTable();
    fncSectionTableLayout();
    gBeam[0].Top = 0;
    typSectionParameter before, after, skimp;
    before.Note = "note of 1";
    after.Note = "note of 2";
    before.A = 2, after.A = 3, skimp.A = 0;          // 3/2 = 1.5; 0/2; 0/3
    before.yg = 0, after.yg = 4, skimp.yg = 2;       // y' of 1 is 0: no ratio to it
    before.y = 1.2345649, after.y = 1.234564;        // both shown as 1.23456E+00
    skimp.y = 2.469128;                              // shown 2.46913E+00
    before.I = 5, after.NoValue = BitI, skimp.I = 6; // "#DIV/0!" in row 2
    before.E = 1;                                    // a value of one in a method row
    fncSectionTableWrite(before, 0);
    fncSectionTableWrite(after, 1);
    fncSectionTableWrite(skimp, 2);
    EXPECT_EQ(at(1, "I"), "#DIV/0!");
    EXPECT_EQ(at(1, "y'"), "4.00000E+00");
    fncSectionTableRatios();
    EXPECT_FALSE(gSectionTableReady);

    struct Expect {
        const char* key;
        const char *r21, *r31, *r32;
    };
    const Expect expects[] = {
        {"A", "1.50000E+00", "0.00000E+00", "0.00000E+00"},
        {"y'", "#DIV/0!", "#DIV/0!", "5.00000E-01"},
        // 1.23456 / 1.23456 = 1 although the values differ; 2.46913 / 1.23456 = 2.000008
        // (the unrounded values give 1.99999...).
        {"y", "1.00000E+00", "2.00001E+00", "2.00001E+00"},
        {"I", "#DIV/0!", "1.20000E+00", "#DIV/0!"},
        {"E = EA/A", "0.00000E+00", "0.00000E+00", "#DIV/0!"},
    };
    for (const Expect& x : expects) {
        SCOPED_TRACE(x.key);
        EXPECT_EQ(at(3, x.key), x.r21);
        EXPECT_EQ(at(4, x.key), x.r31);
        EXPECT_EQ(at(5, x.key), x.r32);
    }
    // Bold: exactly the cells that show 1.00000E+00.
    EXPECT_TRUE(boldAt(3, "y"));
    EXPECT_TRUE(boldAt(0, "E = EA/A"));
    EXPECT_FALSE(boldAt(3, "A"));
    EXPECT_FALSE(boldAt(0, "A"));
    // The ratio rows repeat the note of "1: Before" and take the fixed cells' colours.
    for (int r = 3; r <= 5; ++r) {
        EXPECT_EQ(at(r, "Note"), "note of 1");
        for (int c = 2; c < 15; ++c) {
            EXPECT_EQ(grid.cellBackColor(3 + r, c), grid.backColorFixed());
            EXPECT_EQ(grid.cellForeColor(3 + r, c), grid.foreColorFixed());
        }
    }
    EXPECT_FALSE(grid.cellBackColor(3, 2).isValid()); // method rows keep the grid's own

    // Closed for writing: a later write or ratio step changes nothing.
    before.A = 7;
    fncSectionTableWrite(before, 0);
    EXPECT_EQ(at(0, "A"), "2.00000E+00");
    grid.setTextMatrix(3 + 3, 2, "kept");
    fncSectionTableRatios();
    EXPECT_EQ(at(3, "A"), "kept");
}

TEST_F(Table, ARunOverARectangleGivesRatiosOfOne) {
    addSolid(300, 500, 250, 0, 30000, 2.4e-5);
    fncSectionGeometry();
    openTable();
    fncSectionTableLayout();
    runAll();
    // Method rows as worked out for the 300 x 500 rectangle: A 1.5e5, y' = y = 250,
    // I 3.125e9, Z' = Z = 1.25e7, E 30000, EI 9.375e13, EA 4.5e9, Eg 30000, w 3.6,
    // rmg 2.4e-5.
    const char* const shown[12] = {"1.50000E+05", "2.50000E+02", "2.50000E+02", "3.12500E+09",
                                   "1.25000E+07", "1.25000E+07", "3.00000E+04", "9.37500E+13",
                                   "4.50000E+09", "3.00000E+04", "3.60000E+00", "2.40000E-05"};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 12; ++i) {
            for (int m = 0; m < 3; ++m)
                EXPECT_EQ(at(6 * c + m, kValueKeys[i]), shown[i]) << c << " " << i << " " << m;
            for (int r = 3; r < 6; ++r) {
                EXPECT_EQ(at(6 * c + r, kValueKeys[i]), "1.00000E+00");
                EXPECT_TRUE(boldAt(6 * c + r, kValueKeys[i]));
            }
        }
    }
    EXPECT_EQ(at(18, "Note"), "Eq.Solid + Eq.Bar + Eq.PreTendon + Eq.PosTendon");
    EXPECT_EQ(at(23, "Note"), "Eq.Solid + Eq.Bar + Eq.PreTendon + Eq.PosTendon");
}

TEST_F(Table, ARunWithABarAndNoWeight) {
    // The one-bar rectangle (300 x 500, bar 1000 at 450) with every unit weight 0: w and
    // rmg of "1: Before" are 0, so their "2 / 1" and "3 / 1" ratios have no value.
    // "3: Skimp" adds the bar's area: g A 151000 / 150000 = 1.00667; "2: After" shares
    // A with "1: Before": 1.
    addSolid(300, 500, 250, 0, 25000, 0);
    addBar(1000, 450, 0, 200000, 0);
    fncSectionGeometry();
    openTable();
    fncSectionTableLayout();
    runAll();
    for (const char* key : {"w = rgA", "rmg = w/Ag"}) {
        EXPECT_EQ(at(3, key), "#DIV/0!");
        EXPECT_EQ(at(4, key), "#DIV/0!");
        EXPECT_EQ(at(5, key), "#DIV/0!");
    }
    EXPECT_EQ(at(3, "A"), "1.00000E+00");
    EXPECT_EQ(at(4, "A"), "1.00667E+00");
    // y' of "1: Before" g: 37.7e6 / 150000 = 251.333 below the top at 0.
    EXPECT_EQ(at(0, "y'"), "2.51333E+02");
}

TEST_F(Table, WithoutLayoutTheMethodsLeaveTheTableAlone) {
    addSolid(300, 500, 250, 0, 30000, 2.4e-5);
    fncSectionGeometry();
    openTable();
    runAll();
    for (int r = 0; r < 24; ++r)
        for (const char* key : kValueKeys)
            EXPECT_TRUE(at(r, key).isEmpty());
    EXPECT_FALSE(gSectionTableReady);
}

} // namespace
