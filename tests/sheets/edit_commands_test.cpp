// The main window's Edit commands with fake child windows of each class: which command
// each class supports, the sheet's colours, the unsaved flag and the Undo / Redo refresh,
// the merge toggle, the sorts, the default export name and the chart's picture copy.
#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/frame.h"
#include "frame/openers.h"
#include "platform/internal_error.h"
#include "sheets/edit_commands.h"
#include "sheets/edit_join.h"
#include "sheets/grid_option_dialog.h"
#include "toolkit_fixture.h"
#include "util/document.h"
#include "util/placement.h"

#include <functional>
#include <memory>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::buildGrid;
using kova::testing::dataTexts;
using kova::testing::fill;

namespace {

// A child window of any class; sheets and tables have a grid.
class FakeChild final : public app::ChildWindow {
public:
    // Keeps the class, tag and caption for the overrides below; the tag doubles as the kind the
    // recolour hook in SetUp compares against.
    FakeChild(QString cls, QString tag, QString caption)
        : cls_(std::move(cls)), tag_(std::move(tag)), caption_(std::move(caption)) {}
    FlexGrid sheet; // the grid of a sheet or table
    // Counts the recolour hook's calls that matched this child's own grid and its tag as kind, so
    // a test can tell whether a command recoloured.
    int recolours = 0;
    // Returned by focusedControl; the chart tests set it to choose which control the Copy command
    // acts on.
    QString focused;

    QString className() const override { return cls_; }
    QString tag() const override { return tag_; }
    QString caption() const override { return caption_; }
    QString focusedControl() const override { return focused; }
    int16_t windowState() const override { return util::kWindowNormal; }
    void setWindowState(int16_t) override {}
    bool close() override { return true; }
    bool isOpen() const override { return true; }
    // A chart window reports no grid, while every other class, including frmOther, exposes its
    // sheet.
    FlexGrid* grid() const override {
        return cls_ == QLatin1String("frmChart") ? nullptr : const_cast<FlexGrid*>(&sheet);
    }

private:
    QString cls_, tag_, caption_;
};

// A frame holding at most one child: children() is empty when nothing is active, and otherwise
// lists only the active child.
class OneChildFrame final : public app::FramePort {
public:
    app::ChildPtr active;
    app::ChildPtr activeChild() override { return active; }
    app::ChildList children() override { return active ? app::ChildList{active} : app::ChildList{}; }
};

// Each test installs a fresh command surface and frame, clears the undo and redo counters and sets
// the saved flag, so the expected menu states come only from the command under test.
class EditCommandsTest : public kova::testing::ToolkitTest {
protected:
    app::MemoryCommandSurface surface;
    OneChildFrame frame;
    std::shared_ptr<FakeChild> child;
    // Entries are "kind control", for example "2 MSChart1" for a chart tagged 2 with MSChart1
    // focused.
    QStringList copied; // the chart copies asked for

    void SetUp() override {
        ToolkitTest::SetUp();
        app::installCommands(&surface);
        app::installFrame(&frame);
        // Every undo level and redo count starts at zero, so Undo is disabled until a command
        // records a step.
        gUndoLevel.fill(0);
        gRedoCount.fill(0);
        util::gSaved = true;
        util::gFilePath.clear();
        // The hook counts a call only when it targets the active child's own grid and the kind, as
        // a number, equals the tag; recolouring with any other kind or any other grid leaves the
        // count at zero.
        setSheetRecolour([this](FlexGrid& g, int16_t kind) {
            if (child && &g == &child->sheet && QString::number(kind) == child->tag())
                ++child->recolours;
        });
        // A chart window's copy: a picture as wide as its control's number.
        app::openers().chartCopy = [this](int kind, const QString& control) {
            copied << QStringLiteral("%1 %2").arg(kind).arg(control);
            // The width encodes the control, so a test can read which control was copied from the
            // clipboard image alone: MSChart1 gives 10, MSChart2 gives 20 and any other name gives
            // 30.
            const int w = control == QLatin1String("MSChart1")   ? 10
                          : control == QLatin1String("MSChart2") ? 20
                                                                 : 30;
            ports.clipboard.setImage(QImage(w, 5, QImage::Format_RGB32));
        };
    }
    void TearDown() override {
        // The frame's reference goes before the fixture's, and the hooks and ports are removed so
        // that no later test reaches this fixture's lambdas.
        frame.active.reset();
        child.reset();
        setGridOptionDialog(nullptr);
        setSheetRecolour(nullptr);
        app::openers().chartCopy = nullptr;
        app::installFrame(nullptr);
        app::installCommands(nullptr);
        util::gSaved = true;
        ToolkitTest::TearDown();
    }
    // Makes a child of the class active: a sheet-like grid with three header rows.
    FakeChild& activate(const QString& cls, const QString& tag = "1",
                        const QString& caption = "Object - Solid") {
        // Each call replaces the previous child, so a reference returned by an earlier activate
        // must not be used after the next one.
        frame.active.reset();
        child = std::make_shared<FakeChild>(cls, tag, caption);
        frame.active = child;
        FlexGrid& g = child->sheet;
        // Rows 0 to 2 are headers and column 0 holds the row numbers 1 to 3, leaving data columns
        // 1 to 3 and data rows 3 to 5.
        g.setRows(6);
        g.setCols(4);
        g.setFixedRows(3);
        g.setFixedCols(1);
        for (int c = 0; c < 4; ++c) {
            g.setTextMatrix(0, c, c == 0 ? "No" : "Group");
            g.setTextMatrix(1, c, c == 0 ? "No" : QStringLiteral("Name %1").arg(c));
            g.setTextMatrix(2, c, c == 0 ? "No" : QStringLiteral("K%1").arg(c));
        }
        for (int r = 3; r < 6; ++r)
            g.setTextMatrix(r, 0, QString::number(r - 2));
        // Column 1 holds 30, 10, 20 in that order, so an ascending sort gives a visible reordering
        // to 10, 20, 30.
        g.setTextMatrix(3, 1, "30");
        g.setTextMatrix(4, 1, "10");
        g.setTextMatrix(5, 1, "20");
        // The selection covers the three data cells of column 1, which are the cells Cut, Copy and
        // Delete act on by default.
        g.select(3, 1, 5, 1);
        g.edit().setEditable(EditKeyboardMouse);
        return *child;
    }
    // Returns true only for an InternalError whose code is 51; an error with another code gives
    // false, any other exception passes through to the test, and a command that returns normally
    // gives false.
    static bool raises51(const std::function<void()>& command) {
        try {
            command();
        } catch (const InternalError& e) {
            return e.code() == 51;
        }
        return false;
    }
    // Index 0 of the mnuEditUndo menu is Undo and index 1 is Redo, and each pairs with the toolbar
    // button of the same name.
    bool undoItem() const { return surface.itemEnabled("mnuEditUndo", 0); }
    bool redoItem() const { return surface.itemEnabled("mnuEditUndo", 1); }
    bool undoButton() const { return surface.buttonEnabled("Undo"); }
    bool redoButton() const { return surface.buttonEnabled("Redo"); }
};

} // namespace

TEST_F(EditCommandsTest, EachClassSupportsItsCommandsAndAnythingElseIsInternalError51) {
    struct Case {
        const char* what;
        std::function<void()> command;
        bool sheet, table, chart; // supported
    };
    // Out-of-range indexes such as 5, 2 and -1 are listed as unsupported everywhere, so each
    // handler must reject them with error 51 rather than ignore them.
    const Case cases[] = {
        {"Cut", [] { mnuEditEdit_Click(0); }, true, false, false},
        {"Copy", [] { mnuEditEdit_Click(1); }, true, true, true},
        {"Paste", [] { mnuEditEdit_Click(2); }, true, false, false},
        {"Delete", [] { mnuEditEdit_Click(3); }, true, false, false},
        {"Select All", [] { mnuEditEdit_Click(4); }, true, true, false},
        {"Edit index 5", [] { mnuEditEdit_Click(5); }, false, false, false},
        {"Auto Column Width", [] { mnuEditGridColumn_Click(0); }, true, true, false},
        {"Default Column Width", [] { mnuEditGridColumn_Click(1); }, true, true, false},
        {"column index 2", [] { mnuEditGridColumn_Click(2); }, false, false, false},
        {"Insert Rows", [] { mnuEditGridRow_Click(0); }, true, false, false},
        {"Delete Rows", [] { mnuEditGridRow_Click(1); }, true, false, false},
        {"Merge Rows", [] { mnuEditGridRow_Click(2); }, true, true, false},
        {"Sort Rows... (not the Log table)", [] { mnuEditGridRow_Click(3); }, true, false, false},
        {"row index -1", [] { mnuEditGridRow_Click(-1); }, false, false, false},
        {"Save As...", [] { mnuEditSaveAs_Click(); }, true, true, false},
        {"Undo", [] { mnuEditUndo_Click(0); }, true, false, false},
        {"Redo", [] { mnuEditUndo_Click(1); }, true, false, false},
        {"undo index 2", [] { mnuEditUndo_Click(2); }, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        activate("frmGrid");
        EXPECT_EQ(raises51(k.command), !k.sheet);
        activate("frmTable", "6");
        EXPECT_EQ(raises51(k.command), !k.table);
        // The chart is given a focused chart control because a chart's Copy depends on the focused
        // control; with Label1 focused it raises 51, as the chart copy test shows.
        activate("frmChart", "2").focused = "MSChart1";
        EXPECT_EQ(raises51(k.command), !k.chart);
        activate("frmOther");
        EXPECT_TRUE(raises51(k.command));
        // With no active child every command must still raise error 51.
        frame.active.reset();
        EXPECT_TRUE(raises51(k.command)); // no active child
    }
}

TEST_F(EditCommandsTest, SheetCommandsThatChangeCellsRecolourAndMarkUnsaved) {
    struct Case {
        const char* what;
        std::function<void()> command;
        bool changes;
    };
    const Case cases[] = {
        {"Cut", [] { mnuEditEdit_Click(0); }, true},
        {"Copy", [] { mnuEditEdit_Click(1); }, false},
        {"Delete", [] { mnuEditEdit_Click(3); }, true},
        {"Select All", [] { mnuEditEdit_Click(4); }, false},
        {"Insert Rows", [] { mnuEditGridRow_Click(0); }, true},
        {"Delete Rows", [] { mnuEditGridRow_Click(1); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FakeChild& c = activate("frmGrid", "2");
        gUndoLevel.fill(0);
        gRedoCount.fill(0);
        // The preset counters make the expected menu state deterministic: level 3 keeps Undo
        // enabled either way, and the single redo step survives only if nothing was recorded.
        gUndoLevel[2] = 3; // the kind's counters decide, whatever the command did
        gRedoCount[2] = 1;
        util::gSaved = true;
        // Undo is disabled beforehand, so finding it enabled afterwards proves that even Copy and
        // Select All refresh the Undo controls.
        surface.setItemEnabled("mnuEditUndo", 0, false);
        surface.setButtonEnabled("Undo", false);
        k.command();
        EXPECT_EQ(c.recolours, k.changes ? 1 : 0);
        EXPECT_EQ(util::gSaved, !k.changes);
        // Refreshed from the counters: a recorded step gives up the redo step.
        EXPECT_EQ(gUndoLevel[2], k.changes ? 4 : 3);
        EXPECT_TRUE(undoItem() && undoButton());
        EXPECT_EQ(redoItem(), !k.changes);
        EXPECT_EQ(redoButton(), !k.changes);
    }
}

TEST_F(EditCommandsTest, PasteMarksTheSheetOnlyWhenItPastedButRefreshesEitherWay) {
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits);
        FakeChild& c = activate("frmGrid", "1");
        gUndoLevel.fill(0);
        util::gSaved = true;
        c.sheet.select(3, 1, 3, 1);
        // Pasting at column 1, the four values would need columns 1 to 4 but the grid ends at
        // column 3, so nothing is pasted.
        ports.clipboard.setText(fits ? "5" : "a\tb\tc\td"); // four values: past the last column
        mnuEditEdit_Click(2);
        EXPECT_EQ(c.recolours, fits ? 1 : 0);
        EXPECT_EQ(util::gSaved, !fits);
        // At level 0 a paste that failed leaves Undo disabled, because the refresh still runs and
        // finds no recorded step.
        EXPECT_EQ(undoItem(), fits);
        EXPECT_EQ(undoButton(), fits);
    }
}

TEST_F(EditCommandsTest, ColumnWidthsMarkASheetUnsavedButNotATable) {
    for (const char* cls : {"frmGrid", "frmTable"}) {
        SCOPED_TRACE(cls);
        FakeChild& c = activate(cls, "1");
        util::gSaved = true;
        surface.writes.clear();
        // The default width of 800 is reached from 2000 in both classes; only a sheet then records
        // the change, which shows up as writes to the Undo menu.
        c.sheet.setColWidth(1, 2000);
        mnuEditGridColumn_Click(1);
        EXPECT_EQ(c.sheet.colWidth(1), 800);
        const bool sheet = QLatin1String(cls) == QLatin1String("frmGrid");
        EXPECT_EQ(util::gSaved, !sheet);
        EXPECT_EQ(surface.writes.filter("mnuEditUndo").isEmpty(), !sheet);
    }
}

TEST_F(EditCommandsTest, MergeRowsTwiceRestoresCheckModeAndHeaderRows) {
    for (const char* cls : {"frmGrid", "frmTable"}) {
        SCOPED_TRACE(cls);
        FakeChild& c = activate(cls, "1");
        // The merge item starts checked with free merging, so the first click turns merging off
        // and the second turns it back on.
        surface.setItemChecked("mnuEditGridRow", 2, true);
        c.sheet.setMergeCells(MergeFree);
        util::gSaved = true;
        mnuEditGridRow_Click(2);
        EXPECT_FALSE(surface.itemChecked("mnuEditGridRow", 2));
        EXPECT_EQ(c.sheet.mergeCells(), MergeNever);
        // With merging off, header rows 0 and 1 are hidden and only row 2 stays visible; turning
        // merging back on reverses this.
        EXPECT_TRUE(c.sheet.rowHidden(0) && c.sheet.rowHidden(1));
        EXPECT_FALSE(c.sheet.rowHidden(2));
        // Only a sheet is marked unsaved by the toggle; a table's saved flag stays true.
        EXPECT_EQ(util::gSaved, QLatin1String(cls) != QLatin1String("frmGrid"));
        mnuEditGridRow_Click(2);
        EXPECT_TRUE(surface.itemChecked("mnuEditGridRow", 2));
        EXPECT_EQ(c.sheet.mergeCells(), MergeFree);
        EXPECT_FALSE(c.sheet.rowHidden(0) || c.sheet.rowHidden(1));
        EXPECT_TRUE(c.sheet.rowHidden(2));
    }
}

TEST_F(EditCommandsTest, ACancelledSortChangesAndRefreshesNothing) {
    FakeChild& c = activate("frmGrid", "1");
    setGridOptionDialog([](GridOptionForm& f) { return f.cancel(); });
    surface.writes.clear();
    mnuEditGridRow_Click(3);
    // dataTexts shows each data row's columns 1 to 3 with "-" for an empty cell, so the unchanged
    // order 30, 10, 20 proves that nothing was sorted.
    EXPECT_EQ(dataTexts(c.sheet), QStringList({"30 - -", "10 - -", "20 - -"}));
    EXPECT_EQ(c.recolours, 0);
    EXPECT_TRUE(util::gSaved);
    EXPECT_TRUE(surface.writes.isEmpty());
    EXPECT_EQ(gUndoLevel[1], 0);
}

TEST_F(EditCommandsTest, ASheetSortRecordsAStepAndTheLogTableSortNone) {
    setGridOptionDialog([](GridOptionForm& f) { return f.ok(); }); // key preselected: K1
    FakeChild& sheet = activate("frmGrid", "1");
    mnuEditGridRow_Click(3);
    EXPECT_EQ(dataTexts(sheet.sheet), QStringList({"10 - -", "20 - -", "30 - -"}));
    EXPECT_EQ(gUndoLevel[1], 1);
    EXPECT_EQ(sheet.recolours, 1);
    EXPECT_FALSE(util::gSaved);

    // The counters are set to distinct values and every undo file is deleted, so any step the Log
    // table sort recorded would show as a changed counter or a file that reappeared.
    gUndoLevel = {1, 2, 3, 4, 5, 6, 7};
    gRedoCount = {7, 6, 5, 4, 3, 2, 1};
    for (int16_t index = 0; index < kUndoIndexes; ++index)
        for (int l = 0; l < kUndoLevels; ++l)
            QFile::remove(undoFilePath(index, l));
    util::gSaved = true;
    surface.writes.clear();
    // Tag 7 with the caption "Table - Log" is the Log table; its sort reorders the rows but
    // records no step, writes no menu state and leaves the saved flag set.
    FakeChild& log = activate("frmTable", "7", "Table - Log");
    mnuEditGridRow_Click(3);
    EXPECT_EQ(dataTexts(log.sheet), QStringList({"10 - -", "20 - -", "30 - -"}));
    EXPECT_EQ(gUndoLevel, (std::array<int16_t, 7>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(gRedoCount, (std::array<int16_t, 7>{7, 6, 5, 4, 3, 2, 1}));
    for (int16_t index = 0; index < kUndoIndexes; ++index)
        for (int l = 0; l < kUndoLevels; ++l)
            EXPECT_FALSE(QFile::exists(undoFilePath(index, l)));
    EXPECT_TRUE(surface.writes.isEmpty());
    EXPECT_TRUE(util::gSaved);
}

TEST_F(EditCommandsTest, SaveAsProposesPathBlankAndCaption) {
    struct Case {
        const char* filePath;
        const char* proposed;
    } const cases[] = {{"", " Table - Solver"},
                       {"/home/u/beam.inp", "/home/u/beam.inp Table - Solver"}};
    for (const Case& k : cases) {
        // The proposed name is the file path, a blank and the caption; with an empty path it
        // begins with the blank, as in " Table - Solver".
        util::gFilePath = k.filePath;
        activate("frmTable", "6", "Table - Solver");
        ports.files.saved.clear();
        mnuEditSaveAs_Click();
        ASSERT_EQ(ports.files.saved.size(), 1u);
        EXPECT_EQ(ports.files.saved[0].initialName, k.proposed);
    }
    util::gFilePath.clear();
}

TEST_F(EditCommandsTest, ChartCopyFollowsTheFocusedChartOrTheLegend) {
    struct Case {
        const char* focused;
        int width;
        int clears;
    } const cases[] = {{"MSChart1", 10, 0}, {"MSChart2", 20, 0}, {"VSFlexGrid1", 30, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.focused);
        ports.clipboard.clears = 0;
        // Text placed beforehand shows that every chart copy leaves no text contents behind.
        ports.clipboard.setText("old");
        activate("frmChart", "2").focused = k.focused;
        copied.clear();
        mnuEditEdit_Click(1);
        EXPECT_EQ(copied, QStringList({QStringLiteral("2 ") + k.focused}));
        EXPECT_EQ(ports.clipboard.image.width(), k.width);
        EXPECT_EQ(ports.clipboard.clears, k.clears);
        EXPECT_TRUE(ports.clipboard.contents.isEmpty());
    }
    // A focused control that is neither a chart nor the legend grid is unsupported and raises 51.
    activate("frmChart", "2").focused = "Label1";
    EXPECT_TRUE(raises51([] { mnuEditEdit_Click(1); }));
}

TEST_F(EditCommandsTest, UndoDownToLevelZeroDisablesUndoAndEnablesRedo) {
    FakeChild& c = activate("frmGrid", "3");
    // After the init and the two saves, level 3 reaches 2, with the cell holding "2" and the first
    // snapshot showing it empty.
    fncFlexGridUndoInit(c.sheet, gUndoLevel[3], gRedoCount[3], 3);
    for (const char* v : {"1", "2"}) {
        c.sheet.setTextMatrix(3, 2, v);
        fncFlexGridUndoSave(c.sheet, gUndoLevel[3], gRedoCount[3], 3);
    }
    // The flag is cleared beforehand to show that Undo and Redo never set it back to saved.
    util::gSaved = false;
    mnuEditUndo_Click(0);
    EXPECT_TRUE(undoItem() && undoButton());
    EXPECT_TRUE(redoItem() && redoButton());
    mnuEditUndo_Click(0);
    EXPECT_EQ(gUndoLevel[3], 0);
    EXPECT_FALSE(undoItem());
    EXPECT_FALSE(undoButton());
    EXPECT_TRUE(redoItem() && redoButton());
    EXPECT_EQ(c.sheet.textMatrix(3, 2), QString());
    // Each Undo gives the loaded grid its Type colours and leaves the saved flag alone.
    EXPECT_EQ(c.recolours, 2);
    EXPECT_FALSE(util::gSaved);
    mnuEditUndo_Click(1);
    mnuEditUndo_Click(1);
    EXPECT_EQ(c.recolours, 4); // and each Redo
    EXPECT_EQ(c.sheet.textMatrix(3, 2), "2");
    EXPECT_TRUE(undoItem() && undoButton());
    EXPECT_FALSE(redoItem() || redoButton());
}

// Once the edit commands are registered, both dispatching by menu name and the toolbar button
// reach the same handlers.
TEST_F(EditCommandsTest, TheDispatcherAndTheToolbarReachTheHandlers) {
    registerEditCommands();
    FakeChild& c = activate("frmGrid", "1");
    c.sheet.select(3, 1, 4, 1);
    // Copy with rows 3 and 4 of column 1 selected puts "30\r\n10" on the clipboard, with rows
    // joined by CR LF.
    EXPECT_TRUE(app::dispatchCommand("mnuEditEdit", 1));
    EXPECT_EQ(ports.clipboard.contents, "30\r\n10");
    // The toolbar's Cut empties the selected cells, so the first data row shows as all empty, and
    // it marks the sheet unsaved.
    app::fncMdiToolbarButtonClick("Cut");
    EXPECT_EQ(dataTexts(c.sheet)[0], "- - -");
    EXPECT_FALSE(util::gSaved);
    // The five names are unregistered so that later tests start with no edit commands registered.
    for (const char* name : {"mnuEditEdit", "mnuEditGridColumn", "mnuEditGridRow",
                             "mnuEditSaveAs", "mnuEditUndo"})
        app::unregisterCommand(name);
}
