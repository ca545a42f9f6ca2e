// Derived cells after an accepted edit, with values worked out by hand: the Beam's shear
// span and fibre length and its one "Use" row, a Solid's area and flexural strain, a
// bar's area from its size or diameter, a tendon's area, "Output" ticked by a watch
// strain; a derived cell emptied when its formula has no value; colours, undo step and
// Undo / Redo.
#include "frame/command_surface.h"
#include "model/records.h"
#include "sheet_fixture.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/sheet_colours.h"
#include "platform/internal_error.h"
#include "sheets/sheet_derive.h"
#include "sheets/sheet_layout.h"

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::SheetTest;

namespace {

class SheetDerive : public SheetTest {
protected:
    int16_t level(int kind) const { return gUndoLevel[static_cast<size_t>(kind)]; }
    bool undoOffered() const {
        return surface.itemEnabled("mnuEditUndo", 0) && surface.buttonEnabled("Undo");
    }
    bool redoOffered() const {
        return surface.itemEnabled("mnuEditUndo", 1) || surface.buttonEnabled("Redo");
    }
};

} // namespace

TEST_F(SheetDerive, BeamSpansAndFibreLengthFollowTheirOperands) {
    FlexGrid& g = open(model::KindBeam).VSFlexGrid1;
    // Flexural span first: the total span is still empty, so the shear span has no value;
    // the edit is one undo step all the same.
    ASSERT_TRUE(enter(g, 1, "Flexural Span", "2000"));
    EXPECT_EQ(cell(g, 1, "Shear Span"), "");
    EXPECT_EQ(level(0), 1);
    EXPECT_TRUE(undoOffered());
    EXPECT_FALSE(redoOffered());
    // Total span with the fibre number still empty: the shear span, no fibre length.
    ASSERT_TRUE(enter(g, 1, "Total Span", "6000"));
    EXPECT_EQ(cell(g, 1, "Shear Span"), "2000"); // (6000 - 2000) / 2
    EXPECT_EQ(cell(g, 1, "Half Span Fiber Length"), "");
    EXPECT_EQ(level(0), 2);
    // The fibre number completes the row: 6000 / 2 / 100.
    ASSERT_TRUE(enter(g, 1, "Half Span Fiber Number", "100"));
    EXPECT_EQ(cell(g, 1, "Half Span Fiber Length"), "30");
    EXPECT_EQ(level(0), 3);
    // A new total span updates both: (7000 - 2000) / 2, 7000 / 2 / 100.
    ASSERT_TRUE(enter(g, 1, "Total Span", "7000"));
    EXPECT_EQ(cell(g, 1, "Shear Span"), "2500");
    EXPECT_EQ(cell(g, 1, "Half Span Fiber Length"), "35");
    EXPECT_EQ(level(0), 4);
}

TEST_F(SheetDerive, TickingUseInOneBeamRowClearsEveryOtherDataRow) {
    FlexGrid& g = open(model::KindBeam).VSFlexGrid1;
    const int use = g.colIndex("Use");
    g.setTextMatrix(rowOf(2), use, "True");
    g.setTextMatrix(rowOf(5), use, "True");
    EXPECT_TRUE(g.edit().toggle(rowOf(4), use));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(cell(g, r, "Use"), r == 4 ? "True" : "False") << r; // empty rows too
    EXPECT_EQ(level(0), 1);
    // Unticking changes no other row.
    g.setTextMatrix(rowOf(7), use, "True");
    EXPECT_TRUE(g.edit().toggle(rowOf(4), use));
    EXPECT_EQ(cell(g, 4, "Use"), "False");
    EXPECT_EQ(cell(g, 7, "Use"), "True");
}

TEST_F(SheetDerive, SolidAreaFlexuralStrainAndOutput) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    ASSERT_TRUE(enter(g, 1, "Width", "200"));
    ASSERT_TRUE(enter(g, 1, "Height", "50"));
    EXPECT_EQ(cell(g, 1, "Area"), "10000"); // 200 x 50
    // Clearing the width clears the area: no derived value outlives its inputs.
    ASSERT_TRUE(enter(g, 1, "Width", ""));
    EXPECT_EQ(cell(g, 1, "Area"), "");

    pick(g, 2, "Type", 2); // "Design (JSCE)": the flexural stress is input
    ASSERT_EQ(cell(g, 2, "Type"), "Design (JSCE)");
    ASSERT_TRUE(enter(g, 2, "Elastic Modulus", "25000"));
    ASSERT_TRUE(enter(g, 2, "Flexural Stress", "-30"));
    EXPECT_EQ(cell(g, 2, "Flexural Strain"), "-0.0012"); // -30 / 25000
    // A zero divisor: the strain has no value and is emptied with the edit, in its step.
    const int16_t before = level(1);
    ASSERT_TRUE(enter(g, 2, "Elastic Modulus", "0"));
    EXPECT_EQ(cell(g, 2, "Flexural Strain"), "");
    EXPECT_EQ(level(1), before + 1);
    fncFlexGridUndo(g, gUndoLevel[1], gRedoCount[1], 1);
    EXPECT_EQ(cell(g, 2, "Elastic Modulus"), "25000");
    EXPECT_EQ(cell(g, 2, "Flexural Strain"), "-0.0012");
    fncFlexGridRedo(g, gUndoLevel[1], gRedoCount[1], 1);
    EXPECT_EQ(cell(g, 2, "Flexural Strain"), "");
    // The other inputs give no value either: an empty stress, a modulus that is no number
    // (as a stored file may hold it).
    ASSERT_TRUE(enter(g, 2, "Elastic Modulus", "25000"));
    ASSERT_EQ(cell(g, 2, "Flexural Strain"), "-0.0012");
    g.setText(rowOf(2), "Elastic Modulus", "abc");
    ASSERT_TRUE(enter(g, 2, "Flexural Stress", "-20"));
    EXPECT_EQ(cell(g, 2, "Flexural Strain"), "");

    ASSERT_TRUE(enter(g, 3, "Watch Strain", "-0.0035"));
    EXPECT_EQ(cell(g, 3, "Output"), "True");
    ASSERT_TRUE(enter(g, 3, "Watch Strain", ""));
    EXPECT_EQ(cell(g, 3, "Output"), "True");
}

TEST_F(SheetDerive, ATypeChangeDerivesNothingButRecoloursAndRecordsAStep) {
    FlexGrid& g = open(model::KindSolid).VSFlexGrid1;
    const int ultimate = g.colIndex("Ultimate Stress");
    ASSERT_EQ(g.cellForeColor(rowOf(1), ultimate), kGrayTextColor);
    pick(g, 1, "Type", 1); // "Elastic"
    EXPECT_EQ(g.cellForeColor(rowOf(1), ultimate), kInputTextColor);
    EXPECT_EQ(g.cellForeColor(rowOf(1), g.colIndex("Flexural Stress")), kGrayTextColor);
    EXPECT_EQ(level(1), 1);
}

TEST_F(SheetDerive, BarAreaFromThePickedSizeOrTheTypedDiameter) {
    FlexGrid& g = open(model::KindBar).VSFlexGrid1;
    pick(g, 1, "Diameter", 2); // D13
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Area in mm2 is given (1, Diameter).");
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
    EXPECT_EQ(ports.messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(cell(g, 1, "Area"), "126.7");
    pick(g, 4, "Diameter", 10); // D38
    EXPECT_EQ(ports.messages.prompts().last(), "Area in mm2 is given (4, Diameter).");
    EXPECT_EQ(cell(g, 4, "Area"), "1140");
    // A typed diameter in mm: 13 x 13 x 3.14159265358979 / 4 = 132.7322896141685.
    ASSERT_TRUE(enter(g, 2, "Diameter", "13"));
    EXPECT_EQ(cell(g, 2, "Area"), "132.732289614169");
    EXPECT_EQ(ports.messages.shown.size(), 2u);
}

TEST_F(SheetDerive, TendonAreaFromTheDiameterAlways) {
    // d x d x 3.14159265358979 / 4: 15 -> 176.7145867644259, 9.2 -> 66.47610054996...
    const struct {
        int pickIndex; // -1: typed
        const char* typed;
        const char* area;
    } cases[] = {{3, nullptr, "176.714586764426"},  // "(15)" read as -15
                 {-1, "15", "176.714586764426"},
                 {0, nullptr, "66.47610054996"}}; // "9.2"
    for (int kind : {model::KindPreTendon, model::KindPosTendon}) {
        FlexGrid& g = open(kind).VSFlexGrid1;
        int row = 1;
        for (const auto& c : cases) {
            if (c.pickIndex >= 0)
                pick(g, row, "Diameter", c.pickIndex);
            else
                ASSERT_TRUE(enter(g, row, "Diameter", c.typed));
            EXPECT_EQ(cell(g, row, "Area"), c.area) << kind << " row " << row;
            ++row;
        }
    }
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(SheetDerive, PastedSizesTakeTheirAreaWithoutTheNotice) {
    FlexGrid& g = open(model::KindBar).VSFlexGrid1;
    ports.clipboard.setText("D13\rD38");
    go(g, 1, "Diameter");
    ASSERT_TRUE(fncFlexGridPaste(g, 1, gUndoLevel[2], gRedoCount[2], 2));
    EXPECT_EQ(cell(g, 1, "Area"), "126.7");
    EXPECT_EQ(cell(g, 2, "Area"), "1140");
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(level(2), 1); // one step for the whole paste
}

TEST(SheetDeriveDirect, UnknownAndDerivedKeysAreInternalErrors) {
    platform::ScopedPorts ports;
    FlexGrid g;
    layOutDefaultSheet(g, model::KindSolid);
    for (const char* key : {"Area", "Flexural Strain"})
        EXPECT_THROW(sheetDeriveValues(g, model::KindSolid, 3, g.colIndex(key), -1, false),
                     InternalError)
            << key;
    EXPECT_THROW(sheetDeriveValues(g, 6, 3, 1, -1, false), InternalError);
    // The fibre number 0 of a Beam: no value for the fibre length, which is emptied.
    FlexGrid beam;
    layOutDefaultSheet(beam, model::KindBeam);
    beam.setText(3, "Total Span", "6000");
    beam.setText(3, "Half Span Fiber Number", "0");
    beam.setText(3, "Half Span Fiber Length", "30");
    sheetDeriveValues(beam, model::KindBeam, 3, beam.colIndex("Half Span Fiber Number"), -1,
                      false);
    EXPECT_EQ(beam.text(3, "Half Span Fiber Length"), "");
}
