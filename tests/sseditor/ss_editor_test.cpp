// The editor's commands and events on scripted boxes, clipboard and grid-option dialog:
// what each does to the undo history, the saved flag, the curve and the Undo/Redo items;
// the cell edit with its key filter and numeric test; the close question; the settings
// read at load and written at unload; the menu states of activation and of left clicks.
#include "ss_fixture.h"

#include "frame/openers.h"
#include "platform/internal_error.h"
#include "sheets/grid_option_dialog.h"
#include "util/placement.h"

#include <functional>

using namespace kova;
using namespace kova::sseditor;
using kova::testing::SSEditorTest;

namespace {

// Adds three helpers to the shared editor fixture: a sentinel placed in the chart to detect a
// redraw, a check that the Undo/Redo items and buttons match the history counters, and a fake
// grid-option dialog for Sort Rows.
class SSCommands : public SSEditorTest {
protected:
    // Clears the two hooks a test may install, the grid-option dialog and the options opener,
    // before the base teardown runs, so that a fake answer or a throwing opener cannot carry over
    // into the next test.
    void TearDown() override {
        sheets::setGridOptionDialog({});
        app::openers().options = nullptr;
        SSEditorTest::TearDown();
    }
    // A sentinel in the curve: a redraw writes the first sample over it.
    static constexpr double kSentinel = 12345;
    // The redraw check only works while the first drawn sample's stress is not 12345, and none of
    // the tables these tests build reaches that value.
    void markCurve() { chart().setValue(1, 2, kSentinel); }
    bool redrawn() { return chart().value(1, 2) != kSentinel; }
    // True only when Undo is enabled exactly when the undo level is at least 1, Redo exactly when
    // the redo count is at least 1, and both toolbar buttons mirror their menu items; a command
    // that never refreshes fails this because the forced redo count of 5 leaves Redo out of step.
    static bool undoRedoShown(const SSEditor& e) {
        return e.item(SSItem::Undo).enabled == (gSSEditUndoLevel >= 1) &&
               e.item(SSItem::Redo).enabled == (gSSEditRedoCount >= 1) &&
               e.buttonEnabled("Undo") == e.item(SSItem::Undo).enabled &&
               e.buttonEnabled("Redo") == e.item(SSItem::Redo).enabled;
    }
    // Captures by value because the dialog hook outlives this call; the fake sets the key column
    // index and sort order, then confirms as OK would, and returns that result.
    static void sortDialogAnswers(int keyIndex, int order) {
        sheets::setGridOptionDialog([=](sheets::GridOptionForm& f) {
            f.keyIndex = keyIndex;
            f.order = order;
            return f.ok();
        });
    }
};

} // namespace

// Runs every command on a fresh editor holding the same three rows and checks four effects: how
// many undo steps it adds, whether the table becomes unsaved, whether the curve is redrawn, and
// whether Undo/Redo are refreshed.
TEST_F(SSCommands, EachCommandKeepsTheStateTable) {
    // undoSteps is the change in the undo level caused by the command alone; unsaved means m_Saved
    // is false afterwards; redraw means the sentinel was overwritten; refresh means undoRedoShown
    // holds.
    struct Case {
        const char* name;
        std::function<void(SSEditor&, SSCommands&)> run;
        int undoSteps;
        bool unsaved;
        bool redraw;
        bool refresh;
    };
    // Selects Stress and Strain of rows 3 to 5, the three rows that fillRows writes.
    const auto selectData = [](SSEditor& e) { e.VSFlexGrid1.select(3, 1, 5, 2); };
    // Notable rows: Copy and Select All change nothing but still refresh; a three-column paste is
    // refused with no step; a cell edit to the same text still adds a step but leaves the table
    // saved; the cancelled sort does nothing at all; Tool Bar only toggles the bar.
    const std::vector<Case> cases = {
        {"Cut", [&](SSEditor& e, SSCommands&) { selectData(e); e.mnuEditEdit_Click(0); }, 1, true, true, true},
        {"Copy", [&](SSEditor& e, SSCommands&) { selectData(e); e.mnuEditEdit_Click(1); }, 0, false, false, true},
        {"Paste", [this](SSEditor& e, SSCommands&) { ports.clipboard.contents = "1\t2"; e.mnuEditEdit_Click(2); }, 1, true, true, true},
        {"Paste refused", [this](SSEditor& e, SSCommands&) { ports.clipboard.contents = "1\t2\t3"; e.mnuEditEdit_Click(2); }, 0, false, false, true},
        {"Delete", [&](SSEditor& e, SSCommands&) { selectData(e); e.mnuEditEdit_Click(3); }, 1, true, true, true},
        {"Select All", [](SSEditor& e, SSCommands&) { e.mnuEditEdit_Click(4); }, 0, false, false, true},
        {"Auto Column Width", [](SSEditor& e, SSCommands&) { e.mnuEditGridColumn_Click(0); }, 0, true, false, true},
        {"Default Column Width", [](SSEditor& e, SSCommands&) { e.mnuEditGridColumn_Click(1); }, 0, true, false, true},
        {"Insert Rows", [](SSEditor& e, SSCommands&) { e.mnuEditGridRow_Click(0); }, 1, true, true, true},
        {"Delete Rows", [](SSEditor& e, SSCommands&) { e.mnuEditGridRow_Click(1); }, 1, true, true, true},
        {"Merge Rows", [](SSEditor& e, SSCommands&) { e.mnuEditGridRow_Click(2); }, 0, true, false, true},
        {"Sort Rows...", [&](SSEditor& e, SSCommands&) { sortDialogAnswers(0, 1); selectData(e); e.mnuEditGridRow_Click(3); }, 1, true, true, true},
        {"Sort Rows... on one cell", [](SSEditor& e, SSCommands&) { sortDialogAnswers(0, 1); e.mnuEditGridRow_Click(3); }, 0, true, true, true},
        {"Sort Rows..., cancelled", [&](SSEditor& e, SSCommands&) { selectData(e); e.mnuEditGridRow_Click(3); }, 0, false, false, false},
        {"Tool Bar", [](SSEditor& e, SSCommands&) { e.mnuToolBar_Click(0); }, 0, false, false, false},
        {"Option...", [](SSEditor& e, SSCommands&) { e.mnuToolOption_Click(); }, 0, false, true, false},
        {"object option", [](SSEditor& e, SSCommands&) { e.setObjectKind(3); }, 0, false, true, false},
        {"cell edit", [](SSEditor& e, SSCommands&) { type(e, 4, 2, "0.5"); }, 1, true, true, true},
        {"cell edit, same text", [](SSEditor& e, SSCommands&) { type(e, 4, 2, "0.001"); }, 1, false, true, true},
        {"key Delete", [&](SSEditor& e, SSCommands&) { selectData(e); int k = 46; e.keyDown(k, 0); }, 1, true, true, true},
        {"key Down", [](SSEditor& e, SSCommands&) { int k = 40; e.keyDown(k, 0); }, 0, false, false, true},
    };
    // Each case gets its own editor, which is unloaded at the end so that its undo files and state
    // do not feed the next case.
    for (const Case& c : cases) {
        SSEditor e;
        open(e);
        // Turns sorting off so the rows keep the order 3, 1, 2 and no automatic sort moves cells
        // while a command runs.
        e.setSortByStrain(false);
        fillRows(e, {"3 0.003", "1 0.001", "2 0.002"});
        e.VSFlexGrid1.select(3, 1, 3, 1);
        // Taken after fillRows, so the steps fillRows itself recorded are not counted against the
        // command.
        const int16_t levelBefore = gSSEditUndoLevel;
        gSSEditRedoCount = 5; // shown as no Redo until a refresh looks at the counters
        markCurve();
        c.run(e, *this);
        EXPECT_EQ(gSSEditUndoLevel - levelBefore, c.undoSteps) << c.name;
        EXPECT_EQ(!e.m_Saved, c.unsaved) << c.name;
        EXPECT_EQ(redrawn(), c.redraw) << c.name;
        EXPECT_EQ(undoRedoShown(e), c.refresh) << c.name;
        // Resets the forced redo count and any fake dialog so the next case starts from the same
        // counters and from a Sort dialog that cancels.
        gSSEditRedoCount = 0;
        e.unload();
        sheets::setGridOptionDialog({});
    }
}

// Ten edits on top of the table stored at open leave the undo level at 9, not 10, because the
// history keeps ten tables; nine undos reach level 0, where the cell holds "1" and Undo turns off.
TEST_F(SSCommands, UndoAndRedoMoveThroughTheLastTenTablesAndMarkUnsaved) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    // Ten changes of the first Stress cell: 1, 2, ..., 10.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(type(e, 3, 1, QString::number(i)));
    EXPECT_EQ(gSSEditUndoLevel, 9);
    // Marks the table saved first, to show that undo alone clears the saved flag.
    e.m_Saved = true;
    for (int i = 0; i < 9; ++i)
        e.mnuEditUndo_Click(0);
    // The oldest table left is the one after the first change.
    EXPECT_EQ(e.VSFlexGrid1.textMatrix(3, 1), "1");
    EXPECT_FALSE(e.item(SSItem::Undo).enabled);
    EXPECT_TRUE(e.item(SSItem::Redo).enabled);
    EXPECT_FALSE(e.m_Saved);
    // Index 1 is Redo: it brings back the second change ("2") and, with the level above 0 again,
    // re-enables Undo.
    e.mnuEditUndo_Click(1);
    EXPECT_EQ(e.VSFlexGrid1.textMatrix(3, 1), "2");
    EXPECT_TRUE(e.item(SSItem::Undo).enabled);
}

// After a write the table is saved, and one undo makes it unsaved again; the close question then
// names the saved path instead of "a new file", with Yes/No/Cancel buttons and a question icon,
// and Cancel keeps the window.
TEST_F(SSCommands, UndoAfterASaveMakesClosingAsk) {
    SSEditor e;
    open(e);
    type(e, 3, 1, "5");
    ASSERT_TRUE(e.fncSSEditFileWrite(path("saved.ss")));
    e.mnuEditUndo_Click(0);
    ports.messages.shown.clear();
    ports.messages.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(e.queryUnload());
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Save changes of Stress-Strain model in " + path("saved.ss") + " ?"}));
    EXPECT_EQ(ports.messages.shown.at(0).buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(ports.messages.shown.at(0).icon, platform::Icon::Question);
}

// On a new, changed table: No closes without writing, Cancel keeps the window, and Yes opens Save
// As, which either writes the file and allows closing or, when cancelled, keeps the window and the
// unsaved state.
TEST_F(SSCommands, TheCloseQuestionSavesKeepsOrDrops) {
    struct Case {
        const char* name;
        platform::Answer answer;
        bool saveAsChosen; // the Save As dialog of a new table
        bool mayClose;
        bool fileWritten;
    } cases[] = {
        {"No", platform::Answer::No, false, true, false},
        {"Cancel", platform::Answer::Cancel, false, false, false},
        {"Yes, Save As cancelled", platform::Answer::Yes, false, false, false},
        {"Yes, Save As chosen", platform::Answer::Yes, true, true, true},
    };
    for (const Case& c : cases) {
        // Each case writes to a file named after itself, with spaces turned into underscores, so a
        // file left by an earlier case cannot satisfy a later one.
        const QString target = path(QString::fromLatin1(c.name).replace(' ', '_') + ".ss");
        SSEditor e;
        open(e);
        type(e, 3, 1, "5");
        ports.messages.shown.clear();
        // The second Yes answers the "create the file?" prompt; it is used only when Save As
        // returns a path.
        ports.messages.answers = {c.answer, platform::Answer::Yes}; // then Yes to "create?"
        if (c.saveAsChosen) ports.files.choose({target});
        EXPECT_EQ(e.queryUnload(), c.mayClose) << c.name;
        EXPECT_EQ(ports.messages.prompts().value(0),
                  "Save changes of Stress-Strain model in a new file ?")
            << c.name;
        EXPECT_EQ(QFile::exists(target), c.fileWritten) << c.name;
        EXPECT_EQ(e.m_Saved, c.fileWritten) << c.name;
        // Only a Yes answer reaches Save As, so only then is there a file request to inspect; it
        // must ask before overwriting, ask before creating, and refuse read-only files.
        if (c.answer == platform::Answer::Yes) {
            const platform::FileDialogRequest& r = ports.files.saved.back();
            EXPECT_EQ(r.title, "Stress-Strain File - (New File) - Save As") << c.name;
            EXPECT_TRUE(r.overwritePrompt && r.createPrompt && r.refuseReadOnly) << c.name;
        }
        // Drops any file choice the case did not use, so it cannot answer the next case's Save As.
        ports.files.answers.clear();
        e.unload();
    }
    // A saved table closes without a question.
    SSEditor e;
    open(e);
    ports.messages.shown.clear();
    EXPECT_TRUE(e.queryUnload());
    EXPECT_TRUE(ports.messages.prompts().isEmpty());
}

// The key filter accepts digits, '-' and '.' and drops anything else with a beep; a whole text
// that passes key by key can still fail the numeric test at commit.
TEST_F(SSCommands, TypedKeysAndTextsPassTheNumericRules) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    platform::FlexGrid& g = e.VSFlexGrid1;
    g.select(3, 1, 3, 1);
    ASSERT_TRUE(g.edit().open(platform::GridEdit::Origin::User, true));
    // With the whole "0" selected, the first typed key replaces it instead of being appended.
    EXPECT_EQ(g.edit().editSelLength(), 1); // the whole "0" selected
    struct Key {
        char key;
        bool kept;
    } keys[] = {{'1', true}, {'-', true}, {'2', true}, {'.', true}, {'e', false}, {'a', false}, {',', false}};
    for (const Key& k : keys) {
        // keyPressEdit receives the code by reference and sets it to 0 to drop a key.
        int ascii = k.key;
        e.keyPressEdit(3, 1, ascii);
        EXPECT_EQ(ascii != 0, k.kept) << k.key;
    }
    EXPECT_EQ(ports.sound.tested.size(), 3); // a beep for each dropped key
    // "1-2" passed key by key but is no number.
    g.edit().userText("1-2");
    ports.messages.shown.clear();
    EXPECT_FALSE(g.edit().commit());
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Numeric expression is required."}));
    EXPECT_EQ(ports.messages.shown.at(0).icon, platform::Icon::Information);
    EXPECT_FALSE(e.m_Saved); // a refused change still counts
    g.edit().cancel();
    EXPECT_EQ(g.textMatrix(3, 1), "0");
    // An empty text is accepted and the redraw shows "0" in it.
    e.m_Saved = true;
    // An empty entry commits and is stored as "0".
    EXPECT_TRUE(type(e, 4, 2, ""));
    EXPECT_EQ(g.textMatrix(4, 2), "0");
}

// The table has 13 rows, indexes 0 to 12, so from row 12 Enter has nowhere to move; in every case
// the key code comes back as 13.
TEST_F(SSCommands, EnterMovesDownExceptOnTheLastRow) {
    SSEditor e;
    open(e);
    struct Case {
        int row;
        int after;
    } cases[] = {{3, 4}, {11, 12}, {12, 12}};
    for (const Case& c : cases) {
        e.VSFlexGrid1.select(c.row, 1, c.row, 1);
        int enter = 13;
        e.keyPressEdit(c.row, 1, enter);
        EXPECT_EQ(enter, 13) << c.row; // passed on unchanged
        EXPECT_EQ(e.VSFlexGrid1.row(), c.after) << c.row;
    }
}

// In a pasted block each cell is tested on its own: "a" is refused with the numeric message while
// 0.004 still lands, so row 3 reads "0 0.004".
TEST_F(SSCommands, APastedBlockRefusesTheCellThatIsNoNumber) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    e.VSFlexGrid1.select(3, 1, 3, 1);
    ports.clipboard.contents = "a\t0.004";
    ports.messages.shown.clear();
    e.mnuEditEdit_Click(2);
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Numeric expression is required."}));
    EXPECT_EQ(rowsOf(e).first(), "0 0.004");
    // A block that reaches past "Strain" is refused whole.
    e.m_Saved = true;
    // Two columns pasted at column 2 would spill past Strain into a column that does not exist, so
    // nothing is written and the table stays saved.
    e.VSFlexGrid1.select(4, 2, 4, 2);
    ports.clipboard.contents = "1\t2";
    ports.messages.shown.clear();
    e.mnuEditEdit_Click(2);
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Can't paste."}));
    EXPECT_TRUE(e.m_Saved);
}

// Ten data rows, 3 to 12: with the three filled rows sorted, seven untouched zero rows and the
// typed "0 0" give eight zero rows on top; pasting two rows at row 11 replaces exactly the last
// two rows.
TEST_F(SSCommands, APasteIntoASortedTableKeepsItsRowsTogether) {
    SSEditor e;
    open(e); // Sort by Strain ticked by default
    fillRows(e, {"0 0", "1 0.001", "2 0.002"});
    e.fncSSEditFigureRefresh();
    // Sorted: eight zero rows, then (1, 0.001) in row 11 and (2, 0.002) in row 12.
    e.VSFlexGrid1.select(11, 1, 11, 1);
    ports.clipboard.contents = "7\t0.005\r\n8\t0.006";
    e.mnuEditEdit_Click(2);
    // The pasted rows replace those two whole; a sort between two cells of a row would
    // have moved the row away before its strain arrived.
    QStringList expected = QStringList(8, "0 0");
    expected << "7 0.005" << "8 0.006";
    EXPECT_EQ(rowsOf(e), expected);
}

// Ticking the box sorts at once without an undo step and stores "0" as the FlexGrid sort order;
// unticking it leaves the sorted order in place.
TEST_F(SSCommands, SortByStrainSortsWithoutHistoryAndClearingItKeepsTheOrder) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    fillRows(e, {"3 0.003", "1 0.001", "2 0.002"});
    e.fncSSEditFigureRefresh();
    const int16_t level = gSSEditUndoLevel;
    e.setSortByStrain(true);
    QStringList expected = QStringList(7, "0 0");
    expected << "1 0.001" << "2 0.002" << "3 0.003";
    EXPECT_EQ(rowsOf(e), expected);
    EXPECT_EQ(gSSEditUndoLevel, level);
    EXPECT_EQ(util::fncUtilIniGetString("FlexGrid", "SortOrder", "?"), "0");
    e.setSortByStrain(false);
    EXPECT_EQ(rowsOf(e), expected);
}

// The string shows rows 0, 1 and 2 as 1 when visible: mode 0 shows only row 2, and mode 1 shows
// rows 0 and 1 and hides row 2.
TEST_F(SSCommands, MergeRowsTwiceRestoresTheHeader) {
    SSEditor e;
    open(e);
    const platform::FlexGrid& g = e.VSFlexGrid1;
    const auto shown = [&] {
        return QString("%1%2%3").arg(!g.rowHidden(0)).arg(!g.rowHidden(1)).arg(!g.rowHidden(2));
    };
    EXPECT_EQ(e.headerMode(), 0);
    EXPECT_EQ(shown(), "001");
    e.mnuEditGridRow_Click(2);
    EXPECT_EQ(e.headerMode(), 1);
    EXPECT_TRUE(e.item(SSItem::MergeRows).checked);
    EXPECT_EQ(shown(), "110");
    e.mnuEditGridRow_Click(2);
    EXPECT_EQ(e.headerMode(), 0);
    EXPECT_FALSE(e.item(SSItem::MergeRows).checked);
    EXPECT_EQ(shown(), "001");
}

// A left click enables items according to the clicked cell: Delete everywhere except on a row
// number, the row commands only on a row number, and the column widths only on header row 2.
TEST_F(SSCommands, LeftClicksOfferTheCommandsOfTheCellUnderThePointer) {
    SSEditor e;
    open(e);
    // Activation: rows and widths off, the rest on.
    EXPECT_FALSE(e.item(SSItem::InsertRows).enabled);
    EXPECT_FALSE(e.item(SSItem::DeleteRows).enabled);
    EXPECT_FALSE(e.item(SSItem::AutoWidth).enabled);
    EXPECT_FALSE(e.item(SSItem::DefaultWidth).enabled);
    EXPECT_TRUE(e.item(SSItem::SortRows).enabled);
    EXPECT_TRUE(e.buttonEnabled("Cut") && e.buttonEnabled("Option"));
    struct Case {
        const char* name;
        int row, col;
        bool del, rows, widths;
    } cases[] = {
        {"header row", 2, 1, true, false, true},
        {"header corner", 2, 0, true, false, true},
        {"row number", 5, 0, false, true, false},
        {"data cell", 5, 2, true, false, false},
    };
    for (const Case& c : cases) {
        platform::GridMouse m;
        m.button = platform::ButtonLeft;
        m.row = c.row;
        m.col = c.col;
        e.mouseDown(m);
        EXPECT_EQ(e.item(SSItem::Delete).enabled, c.del) << c.name;
        EXPECT_EQ(e.item(SSItem::InsertRows).enabled, c.rows) << c.name;
        EXPECT_EQ(e.item(SSItem::DeleteRows).enabled, c.rows) << c.name;
        EXPECT_EQ(e.item(SSItem::AutoWidth).enabled, c.widths) << c.name;
        EXPECT_EQ(e.item(SSItem::DefaultWidth).enabled, c.widths) << c.name;
    }
    // A right click triggers no enabling checks; the editor only emits popupRequested, exactly
    // once.
    int popups = 0;
    QObject::connect(&e, &SSEditor::popupRequested, [&] { ++popups; });
    platform::GridMouse right;
    right.button = platform::ButtonRight;
    e.mouseDown(right);
    EXPECT_EQ(popups, 1);
}

// Each index is one past the last valid one for its menu (Edit 0–4, column 0–1, row 0–3, undo 0–1,
// toolbar 0, button up to 1, object 1–4), and "Print" is not a button key.
TEST_F(SSCommands, IndexesOutsideTheMenusAreTheInternalError) {
    SSEditor e;
    open(e);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Edit 5", [&] { e.mnuEditEdit_Click(5); }},
        {"column 2", [&] { e.mnuEditGridColumn_Click(2); }},
        {"row 4", [&] { e.mnuEditGridRow_Click(4); }},
        {"undo 2", [&] { e.mnuEditUndo_Click(2); }},
        {"Status Bar", [&] { e.mnuToolBar_Click(1); }},
        {"button 2", [&] { e.Command1_Click(2); }},
        {"key Print", [&] { e.Toolbar1_ButtonClick("Print"); }},
        {"object 5", [&] { e.setObjectKind(5); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_THROW(call(), platform::InternalError) << name;
}

// The options opener must be told the request came from the editor and not from the chart.
TEST_F(SSCommands, ToolbarButtonsRunTheirItems) {
    SSEditor e;
    open(e);
    e.setSortByStrain(false);
    int options = 0;
    app::openers().options = [&](bool fromChart) {
        EXPECT_FALSE(fromChart);
        ++options;
    };
    e.VSFlexGrid1.select(3, 1, 3, 2);
    ports.clipboard.contents = "4\t0.004";
    e.Toolbar1_ButtonClick("Paste");
    EXPECT_EQ(rowsOf(e).first(), "4 0.004");
    e.Toolbar1_ButtonClick("Copy");
    EXPECT_EQ(ports.clipboard.contents, "4\t0.004");
    e.Toolbar1_ButtonClick("Cut");
    EXPECT_EQ(rowsOf(e).first(), "0 0");
    e.Toolbar1_ButtonClick("Undo");
    EXPECT_EQ(rowsOf(e).first(), "4 0.004");
    e.Toolbar1_ButtonClick("Redo");
    EXPECT_EQ(rowsOf(e).first(), "0 0");
    e.Toolbar1_ButtonClick("Option");
    EXPECT_EQ(options, 1);
}

// Without a settings file: toolbar shown, object 1, Sort by Strain on, header mode 0, widths 800,
// 13 rows, and undo file 7/0 created at open; unloading removes that file, keeps chart window 15,
// and writes the seven keys listed below.
TEST_F(SSCommands, SettingsAreReadAtLoadAndTheSevenWrittenAtUnload) {
    {
        SSEditor e;
        open(e);
        // Without a settings file.
        EXPECT_TRUE(e.toolBarShown());
        EXPECT_EQ(e.objectKind(), 1);
        EXPECT_TRUE(e.sortByStrain());
        EXPECT_EQ(e.headerMode(), 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(e.VSFlexGrid1.colWidth(c), 800) << c;
        EXPECT_EQ(e.VSFlexGrid1.textMatrix(2, 0), "No");
        EXPECT_EQ(e.VSFlexGrid1.textMatrix(0, 1), "Stress-Strain");
        EXPECT_EQ(e.VSFlexGrid1.rows(), 13);
        EXPECT_TRUE(QFile::exists(sheets::undoFilePath(7, 0)));
        e.mnuToolBar_Click(0);
        e.setObjectKind(4);
        e.setSortByStrain(false);
        e.VSFlexGrid1.setColWidth(1, 1200);
        e.mnuEditGridRow_Click(2);
        e.unload();
        EXPECT_FALSE(QFile::exists(sheets::undoFilePath(7, 0)));
        EXPECT_TRUE(charts::gChartForms.isOpen(15)); // the chart window stays
    }
    const QStringList keys = {"ToolBar", "Object", "SortByStrain", "FixedColWidth0",
                              "ColWidth1", "ColWidth2", "MergeCells"};
    QStringList values;
    for (const QString& k : keys)
        values << stored(k);
    // ToolBar is stored as "False", and MergeCells holds the header mode, 1 after one Merge Rows.
    EXPECT_EQ(values, QStringList({"False", "4", "0", "800", "1200", "800", "1"}));
    {
        SSEditor e;
        open(e);
        EXPECT_FALSE(e.toolBarShown());
        EXPECT_EQ(e.objectKind(), 4);
        EXPECT_FALSE(e.sortByStrain());
        EXPECT_EQ(e.headerMode(), 1);
        EXPECT_EQ(e.VSFlexGrid1.colWidth(1), 1200);
        e.unload();
    }
}

// Each case removes the settings file first, so only one out-of-range value is present at a time;
// MergeCells 7, Object 9 or 0, and SortByStrain 3 all read back as the defaults.
TEST_F(SSCommands, HandEditedSettingsReadAsTheirDefaults) {
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"MergeCells", "7"}, {"Object", "9"}, {"SortByStrain", "3"}, {"Object", "0"}};
    for (const Case& c : cases) {
        QFile::remove(dir.filePath("Kova.ini"));
        util::fncUtilIniWrite(kSSSection, c.key, c.value);
        SSEditor e;
        open(e);
        EXPECT_EQ(e.headerMode(), 0) << c.key;
        EXPECT_EQ(e.objectKind(), 1) << c.key;
        EXPECT_TRUE(e.sortByStrain()) << c.key;
        e.unload();
    }
}

// The box reads chart window 15's state at load and writes it back when set or cleared.
TEST_F(SSCommands, MaximizeFigureFollowsTheChartWindow) {
    charts::gChartForms[15].windowState = util::kWindowMaximized;
    SSEditor e;
    open(e);
    EXPECT_TRUE(e.maximizeFigure());
    e.setMaximizeFigure(false);
    EXPECT_EQ(charts::gChartForms[15].windowState, util::kWindowNormal);
    e.setMaximizeFigure(true);
    EXPECT_EQ(charts::gChartForms[15].windowState, util::kWindowMaximized);
}

// The opener's exception reaches the caller, yet the curve has still been redrawn.
TEST_F(SSCommands, OptionRedrawsEvenWhenTheDialogFails) {
    SSEditor e;
    open(e);
    app::openers().options = [](bool) { throw std::runtime_error("closed"); };
    markCurve();
    EXPECT_THROW(e.mnuToolOption_Click(), std::runtime_error);
    EXPECT_TRUE(redrawn());
}
