// The input sheet's load and close without a display: the layout of a fresh sheet, the
// stored window state, widths and header mode, the member read from and written to the
// working copy (and read back by the model readers), the undo files, and a close that
// cannot write its member.
#include "app/new_document.h"
#include "model/readers.h"
#include "model/records.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "sheet_fixture.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_layout.h"
#include "util/placement.h"

#include <QDir>
#include <QFileInfo>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::SheetTest;

namespace {

class SheetWindowTest : public SheetTest {
protected:
    QString setting(const QString& key) const {
        return util::fncUtilIniGetString("frmGrid", key, "(none)");
    }
    static bool undoFileExists(int kind, int level) {
        return QFileInfo::exists(undoFilePath(static_cast<int16_t>(kind), level));
    }
    // The member as the working copy holds it, read straight from the archive (a working
    // copy made by a close holds that one member only, which the model readers refuse).
    static QByteArray member(int kind) {
        QString why;
        const std::optional<QByteArray> bytes =
            archiveReadMember(model::workingCopyPath(), model::memberName(kind), &why);
        EXPECT_TRUE(bytes.has_value()) << why.toStdString();
        FlexGrid g;
        EXPECT_TRUE(loadGridFileText(g, bytes.value_or(QByteArray()), GridContentAll, &why))
            << why.toStdString();
        return gridFileText(g, GridContentAll);
    }
    void newDocument() {
        QString why;
        ASSERT_TRUE(app::writeBlankDocument(model::workingCopyPath(), &why)) << why.toStdString();
    }
};

} // namespace

TEST_F(SheetWindowTest, AFreshSheetWithoutSettings) {
    newDocument();
    SheetWindow& w = open(model::KindSolid);
    const FlexGrid& g = w.VSFlexGrid1;
    EXPECT_EQ(w.caption, "Object - Solid (Compression +)");
    EXPECT_EQ(w.tag(), "1");
    EXPECT_EQ(w.toolTip, "Right click to pop-up");
    EXPECT_EQ(w.windowState, util::kWindowNormal);
    EXPECT_FALSE(w.closeGreyed);
    EXPECT_EQ(g.rows(), 13);
    EXPECT_EQ(g.cols(), 19);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_EQ(g.fixedCols(), 1);
    for (int r = 3; r < 13; ++r) {
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(r - 2));
        EXPECT_EQ(g.rowHeight(r), 255);
    }
    EXPECT_TRUE(g.rowHidden(0));
    EXPECT_TRUE(g.rowHidden(1));
    EXPECT_FALSE(g.rowHidden(2));
    EXPECT_EQ(g.rowHeight(0), 255);
    EXPECT_EQ(g.rowHeight(2), 510);
    // Never sized: the 800-twip default at least, and room for the longest word of the
    // caption shown (headless, a character is estimated at 105 twips; 60-twip margins).
    for (int c = 0; c < g.cols(); ++c) {
        int longest = 0;
        for (const QString& word : g.textMatrix(2, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, int(word.size()));
        EXPECT_GE(g.colWidth(c), std::max(800, longest * 105 + 120)) << c;
    }
    EXPECT_EQ(g.fixedAlignment(4), GridAlign::CenterCenter);
    EXPECT_EQ(g.colAlignment(4), GridAlign::LeftCenter);
    EXPECT_EQ(g.mergeCells(), 0);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.topRow(), 3);
    EXPECT_EQ(g.leftCol(), 1);
    EXPECT_EQ(g.edit().editable(), EditKeyboardMouse);
    EXPECT_FALSE(g.imeOpen());
    EXPECT_EQ(g.cellForeColor(5, g.colIndex("Area")), kGrayTextColor);
    EXPECT_EQ(g.cellForeColor(5, g.colIndex("Ultimate Stress")), kGrayTextColor);
    EXPECT_EQ(g.cellForeColor(5, g.colIndex("Width")), kInputTextColor);
    EXPECT_EQ(gUndoLevel[1], 0);
    EXPECT_EQ(gRedoCount[1], 0);
    EXPECT_TRUE(undoFileExists(1, 0));
}

TEST_F(SheetWindowTest, CloseStoresWidthsHeaderModeAndStateAndTheNextLoadReadsThem) {
    newDocument();
    SheetWindow& w = open(model::KindBar);
    w.VSFlexGrid1.setColWidth(0, 500);
    w.VSFlexGrid1.setColWidth(4, 1234);
    w.VSFlexGrid1.setMergeCells(MergeFree);
    ASSERT_TRUE(w.unload(util::kWindowMaximized));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(setting("2WindowState"), "2");
    EXPECT_EQ(setting("2FixedColWidth0"), "500");
    EXPECT_EQ(setting("2ColWidth4"), "1234");
    EXPECT_EQ(setting("2ColWidth16"), "(none)"); // never sized: follows its content
    EXPECT_EQ(setting("2ColWidth17"), "(none)");
    EXPECT_EQ(setting("2ColWidth0"), "(none)");
    EXPECT_EQ(setting("2MergeCells"), "1");
    EXPECT_FALSE(undoFileExists(2, 0));

    SheetWindow& again = open(model::KindBar);
    EXPECT_EQ(again.windowState, util::kWindowMaximized);
    EXPECT_EQ(again.VSFlexGrid1.colWidth(0), 500);
    EXPECT_EQ(again.VSFlexGrid1.colWidth(4), 1234);
    EXPECT_EQ(again.VSFlexGrid1.mergeCells(), 1);
    EXPECT_FALSE(again.VSFlexGrid1.rowHidden(0));
    EXPECT_FALSE(again.VSFlexGrid1.rowHidden(1));
    EXPECT_TRUE(again.VSFlexGrid1.rowHidden(2));
}

TEST_F(SheetWindowTest, StoredStatesAndHeaderModesThatAreNotTheProgramsOpenNormal) {
    const struct {
        const char* state;
        const char* merge;
        int16_t windowState;
        int mergeCells;
    } cases[] = {{"1", "0", util::kWindowNormal, 0},
                 {"2", "1", util::kWindowMaximized, 1},
                 {"7", "5", util::kWindowNormal, 0},
                 {"-2", "-1", util::kWindowNormal, 0}};
    for (const auto& c : cases) {
        util::fncUtilIniWrite("frmGrid", "5WindowState", c.state);
        util::fncUtilIniWrite("frmGrid", "5MergeCells", c.merge);
        SheetWindow& w = open(model::KindExternal);
        EXPECT_EQ(w.windowState, c.windowState) << c.state;
        EXPECT_EQ(w.VSFlexGrid1.mergeCells(), c.mergeCells) << c.merge;
        EXPECT_EQ(w.VSFlexGrid1.rowHidden(2), c.mergeCells == 1) << c.merge;
        app::endProgramWithoutClosingWork();
        w.unload(0);
        app::resetProgramEnding();
    }
}

TEST_F(SheetWindowTest, ASheetOpenedDuringARunKeepsItsCloseCommandGreyed) {
    for (int16_t state : {JobRunning, JobPaused, JobSingleStep, JobEnded}) {
        gJobState = state;
        SheetWindow& w = open(model::KindBeam);
        EXPECT_EQ(w.closeGreyed, state == JobRunning) << state;
        ASSERT_TRUE(w.unload(0));
    }
}

TEST_F(SheetWindowTest, WithoutAMemberTheSheetWritesTheDefaultSheetAndNoUndoFile) {
    // No working copy at all: nothing is said, ten empty rows, and closing makes one.
    SheetWindow& w = open(model::KindPosTendon);
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(w.VSFlexGrid1.rows(), 13);
    ASSERT_TRUE(w.unload(0));
    FlexGrid expected;
    layOutDefaultSheet(expected, model::KindPosTendon);
    EXPECT_EQ(member(model::KindPosTendon), gridFileText(expected, GridContentAll));
    for (int level = 0; level < kUndoLevels; ++level)
        EXPECT_FALSE(undoFileExists(model::KindPosTendon, level)) << level;
}

TEST_F(SheetWindowTest, WhatIsTypedReachesTheWorkingCopyAndTheModelReaders) {
    newDocument();
    FlexGrid& beam = open(model::KindBeam).VSFlexGrid1;
    EXPECT_TRUE(beam.edit().toggle(rowOf(1), beam.colIndex("Use")));
    ASSERT_TRUE(enter(beam, 1, "Flexural Span", "1000"));
    ASSERT_TRUE(enter(beam, 1, "Half Span Fiber Number", "50"));
    ASSERT_TRUE(enter(beam, 1, "Total Span", "3000"));
    ASSERT_TRUE(gGridForms[model::KindBeam].unload(0));

    FlexGrid& solid = open(model::KindSolid).VSFlexGrid1;
    EXPECT_TRUE(solid.edit().toggle(rowOf(1), solid.colIndex("Use")));
    ASSERT_TRUE(enter(solid, 1, "Number", "1"));
    ASSERT_TRUE(enter(solid, 1, "Width", "300"));
    ASSERT_TRUE(enter(solid, 1, "Height", "500"));
    ASSERT_TRUE(enter(solid, 1, "Depth", "250"));
    ASSERT_TRUE(enter(solid, 1, "Left", "0"));
    ASSERT_TRUE(enter(solid, 1, "Unit Volume Weight", "2.35E-05"));
    pick(solid, 1, "Type", 1); // Elastic
    ASSERT_TRUE(enter(solid, 1, "Elastic Modulus", "25000"));
    ASSERT_TRUE(enter(solid, 1, "Ultimate Stress", "30"));
    // Left in the open editor when the sheet closes: stored all the same.
    go(solid, 1, "Introduction Strain");
    ASSERT_TRUE(solid.edit().open(GridEdit::Origin::User, true));
    solid.edit().userText("-0.0001");
    ASSERT_TRUE(gGridForms[model::KindSolid].unload(0));
    EXPECT_FALSE(util::gSaved);

    ASSERT_TRUE(model::fncMdiReadBeam());
    EXPECT_EQ(model::gBeam[0].TotalSpan, 3000);
    EXPECT_EQ(model::gBeam[0].FlexuralSpan, 1000);
    ASSERT_TRUE(model::fncMdiReadObjects());
    ASSERT_EQ(model::gSolidCount, 1);
    EXPECT_EQ(model::gSolid[0].Area, 150000); // 300 x 500, derived by the sheet
    EXPECT_EQ(model::gSolid[0].Depth, 250);
    EXPECT_EQ(model::gSolid[0].IntroductionStrain, -0.0001);
    EXPECT_EQ(model::gSolid[0].Type, "Elastic");
}

TEST_F(SheetWindowTest, AnOpenEditorWithRefusedTextKeepsTheSheetOpen) {
    newDocument();
    SheetWindow& w = open(model::KindSolid);
    go(w.VSFlexGrid1, 1, "Depth");
    ASSERT_TRUE(w.VSFlexGrid1.edit().open(GridEdit::Origin::User, true));
    w.VSFlexGrid1.edit().userText("abc");
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Numeric expression is required (1, Depth)."}));
    EXPECT_TRUE(w.VSFlexGrid1.edit().isOpen());
    w.VSFlexGrid1.edit().userText("12");
    EXPECT_TRUE(w.unload(0));
}

TEST_F(SheetWindowTest, AMemberThatCannotBeWrittenKeepsTheSheetOpenUntilTheProgramEnds) {
    // A folder where the working copy should be: nothing can be written there.
    ASSERT_TRUE(QDir(util::gTempDir()).mkdir("$"));
    SheetWindow& w = open(model::KindExternal);
    ASSERT_TRUE(enter(w.VSFlexGrid1, 1, "Depth", "100"));
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(w.isLoaded());
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(ports.messages.shown[0].prompt.startsWith("Can't save the External sheet ("))
        << ports.messages.shown[0].prompt.toStdString();
    EXPECT_TRUE(ports.messages.shown[0].prompt.endsWith(")."));
    EXPECT_FALSE(ports.messages.shown[0].prompt.endsWith(".)."));
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
    EXPECT_TRUE(surface.itemEnabled("mnuEditEdit", 0)); // still the active sheet
    EXPECT_EQ(surface.itemCaption("mnuObjectSetting", 5), "Add External");
    EXPECT_EQ(gUndoLevel[5], 1);

    app::endProgramWithoutClosingWork();
    EXPECT_TRUE(w.unload(0));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(ports.messages.shown.size(), 1u);
}

// A member that cannot be read is reported and the sheet does not open: an empty sheet
// in its place would be written over the member at its close. The member stays as it
// was; the other sheets open as before.
TEST_F(SheetWindowTest, ADamagedMemberIsReportedAndTheSheetDoesNotOpen) {
    newDocument();
    // Member 3 replaced by text that is no grid file.
    const QString file = QDir(util::gTempDir()).filePath("broken");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a grid");
    }
    ASSERT_TRUE(archiveAddMember(model::workingCopyPath(), model::memberName(3), file));
    QFile::remove(file);
    platform::gIdx = model::KindPreTendon;
    SheetWindow& w = gGridForms[model::KindPreTendon];
    EXPECT_FALSE(w.load());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(gGridForms.loaded(model::KindPreTendon), nullptr);
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt,
              "Can't read the PreTendon sheet.\nMember \"$3.Kova\": not a grid file");
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
    // Nothing to write back.
    EXPECT_TRUE(w.unload(0));
    EXPECT_EQ(archiveReadMember(model::workingCopyPath(), model::memberName(3)),
              QByteArray("not a grid"));
    // Another kind's sheet opens.
    EXPECT_TRUE(open(model::KindBar).isLoaded());
}
