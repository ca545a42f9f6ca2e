// The table window's frame without a display: its load and close with the [frmTable]
// settings, the main window's commands it switches, its keys, mouse and scrolling, and
// the registry.
#include "table_fixture.h"

#include "frame/frame_layout.h"
#include "frame/window_port.h"
#include "model/section_table.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"
#include "solver/solver_table.h"
#include "tables/object_tables.h"

#include <QDir>
#include <QSignalSpy>
#include <cstdlib>
#include <functional>

using namespace kova;
using namespace kova::tables;
using platform::FlexGrid;

namespace {

class TableFrame : public kova::testing::TableTest {
protected:
    // Output Solids on sheet rows 1..n: the Solver table gets 19 + n columns.
    static void outputSolids(int n) {
        model::gSolid.assign(size_t(n), model::typSolid{});
        for (int i = 0; i < n; ++i) {
            model::gSolid[size_t(i)].Row = i;
            model::gSolid[size_t(i)].Output = -1;
        }
        model::gSolidCount = n;
    }
};

TEST_F(TableFrame, CaptionsAndTagsByKind) {
    const char* const captions[] = {"Table - Solid (Compression +)",
                                    "Table - Bar (Tension +)",
                                    "Table - PreTendon (Tension +)",
                                    "Table - PosTendon (Tension +)",
                                    "Table - External (Compression +)",
                                    "Table - Section Parameter",
                                    "Table - Solver",
                                    "Table - Log"};
    for (int k = 0; k < 8; ++k) {
        platform::gIdx = 3; // the slot decides the kind, not an earlier gIdx
        TableWindow& w = gTableForms[k];
        EXPECT_EQ(w.kind(), k);
        EXPECT_EQ(w.tag(), QString::number(k));
        EXPECT_EQ(w.caption, captions[k]);
        EXPECT_EQ(platform::gIdx, k);
    }
    EXPECT_THROW(gTableForms[8], platform::InternalError);
    EXPECT_THROW(gTableForms[-1], platform::InternalError);
    EXPECT_THROW(tableCaption(8), platform::InternalError);
}

TEST_F(TableFrame, LoadShapesHeaderRowsNumbersAndTheFirstCell) {
    const FlexGrid& g = gTableForms[kTableSolver].grid();
    EXPECT_EQ(g.rowHeight(0), 255);
    EXPECT_EQ(g.rowHeight(1), 510);
    EXPECT_EQ(g.rowHeight(2), 510);
    EXPECT_EQ(g.rowHeight(3), 255);
    EXPECT_EQ(g.textMatrix(3, 0), "1");
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.topRow(), 3);
    EXPECT_EQ(g.leftCol(), 1);
    EXPECT_EQ(g.edit().editable(), platform::EditNone);
    EXPECT_FALSE(g.imeOpen());
    // Fixed cells centred, data headers centred, data cells general.
    EXPECT_EQ(g.fixedAlignment(0), platform::GridAlign::CenterCenter);
    EXPECT_EQ(g.fixedAlignment(5), platform::GridAlign::CenterCenter);
    EXPECT_EQ(g.colAlignment(5), platform::GridAlign::General);
    // Every column merges downward, header row 0 across, data rows not.
    EXPECT_TRUE(g.mergeCol(0));
    EXPECT_TRUE(g.mergeCol(18));
    EXPECT_TRUE(g.mergeRow(0));
    EXPECT_FALSE(g.mergeRow(3));
}

TEST_F(TableFrame, MergeSettingDecidesTheHeaderRowsShown) {
    struct Case {
        int kind;
        const char* stored; // nullptr: no key
        int merge;
    };
    // Anything but a stored 0 merges; the Section Parameter table always merges.
    const Case cases[] = {
        {kTableSolver, nullptr, 1}, {kTableSolver, "1", 1},  {kTableSolver, "0", 0},
        {kTableSolver, "7", 1},     {kTableSolver, "-1", 1}, {kTableLog, "0", 0},
        {kTableBar, "0", 0},        {kTableSection, "0", 1}, {kTableSection, "3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, stored %2").arg(c.kind).arg(c.stored).toStdString());
        const QString key = tableSettingKey(c.kind, "MergeCells");
        if (c.stored) setFrameKey(key.toLatin1().constData(), c.stored); // else never written
        const FlexGrid& g = gTableForms[c.kind].grid();
        EXPECT_EQ(g.mergeCells(), c.merge == 1 ? platform::MergeFree : platform::MergeNever);
        EXPECT_EQ(g.rowHidden(0), c.merge == 0);
        EXPECT_EQ(g.rowHidden(1), c.merge == 0);
        EXPECT_EQ(g.rowHidden(2), c.merge == 1);
        gTableForms.unload(c.kind, 0);
        EXPECT_EQ(frameKey(key.toLatin1().constData()), QString::number(c.merge));
    }
}

// A closed Solver table holds nothing: the next load lays it out afresh, so a long run's
// rows kept after the window closed would only hold the process's memory. The widths it
// grew as the rows came are kept for the next load.
TEST_F(TableFrame, ClosingTheSolverTableReleasesItsRows) {
    outputSolids(1);
    FlexGrid& g = gTableForms[kTableSolver].grid();
    const int first = g.fixedRows();
    g.setRows(first + 5000);
    for (int r = first; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c)
            g.setTextMatrix(r, c, QStringLiteral("1.23456789012345E-04"));
    ASSERT_EQ(g.rows(), 5003);
    gTableForms.unload(kTableSolver, 0);
    EXPECT_EQ(solver::solverTable().rows(), 0);
    EXPECT_EQ(solver::solverTable().cols(), 0);

    const FlexGrid& again = gTableForms[kTableSolver].grid();
    EXPECT_EQ(&again, &solver::solverTable());
    ASSERT_EQ(again.rows(), 4);
    EXPECT_EQ(again.cols(), 20);
    EXPECT_EQ(again.textMatrix(3, 0), "1");
    EXPECT_EQ(again.textMatrix(3, 1), "");
    EXPECT_EQ(again.textMatrix(2, 1), solver::kSolverTableKeys[0]);
}

// The characters of the longest word in a column's shown header captions.
int longestWord(const FlexGrid& g, int col) {
    int longest = 0;
    for (int r = 0; r < g.fixedRows(); ++r)
        if (!g.rowHidden(r))
            for (const QString& w : g.textMatrix(r, col).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                longest = std::max(longest, int(w.size()));
    return longest;
}

TEST_F(TableFrame, WidthsAreKeptByPositionAndClampedWhenStored) {
    setFrameKey("6FixedColWidth0", "600");
    setFrameKey("6ColWidth1", "1200");
    setFrameKey("6ColWidth5", "40000"); // no 16-bit value: the default
    setFrameKey("6ColWidth19", "1500"); // the first strain column of the last run
    setFrameKey("6ColWidth20", "1600"); // a strain column this run does not have
    outputSolids(1);
    FlexGrid& g = gTableForms[kTableSolver].grid();
    ASSERT_EQ(g.cols(), 20);
    EXPECT_EQ(g.colWidth(0), 600);
    EXPECT_EQ(g.colWidth(1), 1200);
    // Never sized: as wide as its caption's longest word in bold, at least (headless, a
    // character is estimated at 105 twips; 60-twip margins at either side).
    EXPECT_GE(g.colWidth(2), longestWord(g, 2) * 105 + 120);
    EXPECT_EQ(g.colWidth(5), 800);
    EXPECT_EQ(g.colWidth(19), 1500);

    g.setColWidth(2, 40000); // dragged wider than a stored width can be
    g.setColWidth(3, 0);
    gTableForms.unload(kTableSolver, 0);
    EXPECT_EQ(frameKey("6FixedColWidth0"), "600");
    EXPECT_EQ(frameKey("6ColWidth0"), "(missing)"); // a fixed column has no ColWidth key
    EXPECT_EQ(frameKey("6ColWidth2"), "32767");
    EXPECT_EQ(frameKey("6ColWidth3"), "0");
    EXPECT_EQ(frameKey("6ColWidth5"), "800");
    EXPECT_EQ(frameKey("6ColWidth4"), "(missing)"); // never sized: follows its content
    EXPECT_EQ(frameKey("6ColWidth20"), "1600"); // left in the file

    // Three strain columns now: the third has no width of its own.
    outputSolids(3);
    const FlexGrid& again = gTableForms[kTableSolver].grid();
    ASSERT_EQ(again.cols(), 22);
    EXPECT_EQ(again.colWidth(2), 32767);
    EXPECT_EQ(again.colWidth(19), 1500);
    EXPECT_EQ(again.colWidth(20), 1600);
    EXPECT_GE(again.colWidth(21), longestWord(again, 21) * 105 + 120);
}

TEST_F(TableFrame, TheSectionTableKeepsTwoFixedColumnsOfWidths) {
    setFrameKey("5FixedColWidth1", "1400");
    setFrameKey("5ColWidth2", "900");
    const FlexGrid& g = gTableForms[kTableSection].grid();
    EXPECT_EQ(g.colWidth(1), 1400);
    EXPECT_EQ(g.colWidth(2), 900);
    EXPECT_EQ(g.textMatrix(26, 0), "24"); // numbered until the layout writes the sections
    gTableForms.unload(kTableSection, 0);
    EXPECT_EQ(frameKey("5FixedColWidth1"), "1400");
    EXPECT_EQ(frameKey("5ColWidth14"), "(missing)"); // never sized: follows its content
    EXPECT_EQ(frameKey("5ColWidth1"), "(missing)");
}

TEST_F(TableFrame, WindowStateAndCloseCommandAtLoad) {
    struct Case {
        const char* stored;
        int16_t job;
        int16_t state;
        bool greyed;
    };
    const Case cases[] = {
        {"2", platform::JobEdit, 2, false},       {"1", platform::JobRunning, 1, true},
        {"0", platform::JobSingleStep, 0, false}, {"3", platform::JobPaused, 0, false},
        {"-1", platform::JobEnded, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setFrameKey("1WindowState", c.stored);
        platform::gJobState = c.job;
        TableWindow& w = gTableForms[kTableBar];
        EXPECT_EQ(w.windowState, c.state);
        EXPECT_EQ(w.closeGreyed, c.greyed);
        gTableForms.unload(kTableBar, 2);
        EXPECT_EQ(frameKey("1WindowState"), "2");
    }
}

// The expected states worked out from the activation table, item by item.
struct Expect {
    const char* item;
    int16_t index;
    std::function<bool(int kind, int job)> on;
};

TEST_F(TableFrame, CommandStatesForEveryKindAndJobState) {
    const auto always = [](int, int) { return true; };
    const std::vector<Expect> expects = {
        {"mnuFilePrint", 1, always},
        {"mnuEditEdit", 1, always},
        {"mnuEditEdit", 4, always},
        {"mnuEditGridRow", 2, [](int k, int) { return k <= 4 || k == 6; }},
        {"mnuEditGridRow", 3, [](int k, int) { return k == 7; }},
        {"mnuEditGridColumn", 0, [](int, int) { return false; }},
        {"mnuEditGridColumn", 1, [](int, int) { return false; }},
        {"mnuEditSaveAs", app::kNoIndex, always},
        {"mnuObjectChart", app::kNoIndex, [](int k, int) { return k == 6; }},
        {"mnuWindowArrange", 0, always},
        {"mnuWindowArrange", 4, always},
        {"mnuWindowAll", 0, always},
        {"mnuWindowAll", 1, always},
        {"mnuWindowAll", 2, [](int, int j) { return j == 0 || j == 4; }},
    };
    // Items a table leaves alone.
    const std::vector<std::pair<const char*, int16_t>> untouched = {
        {"mnuEditUndo", 0}, {"mnuEditUndo", 1},    {"mnuEditEdit", 0},   {"mnuEditEdit", 2},
        {"mnuEditEdit", 3}, {"mnuEditGridRow", 0}, {"mnuEditGridRow", 1}};
    setFrameKey("3MergeCells", "0");
    for (int kind = 0; kind < 8; ++kind) {
        gTableForms[kind];
        for (int16_t job = 0; job <= 4; ++job) {
            SCOPED_TRACE(QStringLiteral("kind %1, job %2").arg(kind).arg(job).toStdString());
            platform::gJobState = job;
            for (const auto& [item, index] : untouched)
                surface.setItemEnabled(item, index, job % 2 == 0);
            gTableForms.loaded(kind)->activate();
            for (const Expect& e : expects)
                EXPECT_EQ(surface.itemEnabled(e.item, e.index), e.on(kind, job))
                    << e.item << " " << e.index;
            EXPECT_EQ(surface.buttonEnabled("Print"), true);
            EXPECT_EQ(surface.buttonEnabled("Copy"), true);
            EXPECT_EQ(surface.buttonEnabled("Chart"), kind == 6);
            EXPECT_EQ(surface.itemChecked("mnuEditGridRow", 2), kind != 3);
            for (const auto& [item, index] : untouched)
                EXPECT_EQ(surface.itemEnabled(item, index), job % 2 == 0) << item << index;

            surface.setItemChecked("mnuEditGridRow", 2, kind == 3);
            gTableForms.loaded(kind)->deactivate();
            for (const Expect& e : expects)
                EXPECT_FALSE(surface.itemEnabled(e.item, e.index)) << e.item << " " << e.index;
            EXPECT_FALSE(surface.buttonEnabled("Print"));
            EXPECT_FALSE(surface.buttonEnabled("Copy"));
            EXPECT_FALSE(surface.buttonEnabled("Chart"));
            EXPECT_EQ(surface.itemChecked("mnuEditGridRow", 2), kind != 3);
        }
    }
    platform::gJobState = 5;
    EXPECT_THROW(gTableForms[0].activate(), platform::InternalError);
    EXPECT_THROW(tableCommandStates(0, -1, false), platform::InternalError);
    EXPECT_THROW(tableCommandStates(8, 0, true), platform::InternalError);
}

TEST_F(TableFrame, KeysNeverChangeATable) {
    model::typSolid s;
    s.Row = 0;
    s.Number = 5;
    s.Area = 10;
    model::gSolid = {s, s};
    model::gSolid[1].Row = 1;
    model::gSolid[1].Number = 6;
    model::gSolidCount = 2;
    TableWindow& w = gTableForms[kTableSolid];
    FlexGrid& g = w.grid();
    const QByteArray before = platform::gridFileText(g, platform::GridContentAll);
    const int number = g.colIndex("Number");
    g.select(3, number, 4, g.colIndex("Area"));

    namespace key = platform::gridkey;
    struct Case {
        int key;
        int shift;
    };
    const Case ignored[] = {{key::Delete, 0},
                            {key::Delete, platform::ShiftMask}, // no cut either
                            {key::Delete, platform::CtrlMask},
                            {key::Back, 0},
                            {key::Back, platform::AltMask},
                            {key::Insert, platform::ShiftMask}};
    ports->clipboard.contents = "pasted";
    for (const Case& c : ignored) {
        int code = c.key;
        w.keyDown(code, c.shift);
        EXPECT_EQ(code, 0) << c.key << " " << c.shift;
    }
    EXPECT_EQ(platform::gridFileText(g, platform::GridContentAll), before);

    // Ctrl+Insert copies: tabs between cells, CR between rows; Enter then only moves.
    int code = key::Insert;
    w.keyDown(code, platform::CtrlMask);
    EXPECT_EQ(ports->clipboard.contents, "5\t1.00000E+01\r\n6\t1.00000E+01");
    g.select(3, number, 3, number);
    code = key::Return;
    w.keyDown(code, 0);
    EXPECT_EQ(g.row(), 4);
    code = key::Return;
    w.keyDown(code, 0); // the last row: stays
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.text(3, "Number"), "5");
    EXPECT_TRUE(ports->messages.shown.empty());

    // Ctrl+Up jumps to the top of the filled block.
    code = key::Up;
    w.keyDown(code, platform::CtrlMask);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(code, 0);
}

TEST_F(TableFrame, MouseHighlightsHeadersAndOffersColumnWidthsOnHeaderRowsOnly) {
    TableWindow& w = gTableForms[kTableSolver];
    FlexGrid& g = w.grid();
    QSignalSpy menu(&w, &TableWindow::editMenuWanted);
    struct Case {
        int button;
        int row;
        bool widthItems;
    };
    const Case cases[] = {{platform::ButtonLeft, 0, true},
                          {platform::ButtonLeft, 2, true},
                          {platform::ButtonLeft, 3, false},
                          {platform::ButtonLeft, -1, false},
                          {platform::ButtonLeft, 1, true}};
    for (const Case& c : cases) {
        platform::GridMouse m;
        m.button = c.button;
        m.row = c.row;
        m.col = 2;
        w.mouseDown(m);
        EXPECT_EQ(surface.itemEnabled("mnuEditGridColumn", 0), c.widthItems) << c.row;
        EXPECT_EQ(surface.itemEnabled("mnuEditGridColumn", 1), c.widthItems) << c.row;
    }
    EXPECT_EQ(menu.count(), 0);

    // Left and right together, or the middle button: nothing.
    platform::GridMouse both;
    both.button = platform::ButtonLeft | platform::ButtonRight;
    both.row = 3;
    w.mouseDown(both);
    EXPECT_TRUE(surface.itemEnabled("mnuEditGridColumn", 0));
    EXPECT_EQ(menu.count(), 0);

    platform::GridMouse right;
    right.button = platform::ButtonRight;
    right.x = 150;
    right.y = 300;
    w.mouseDown(right);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toDouble(), 150);

    // A drag with the left button highlights the headers of the selection.
    g.select(3, 4, 3, 4);
    platform::GridMouse drag;
    drag.button = platform::ButtonLeft;
    w.mouseMove(drag);
    EXPECT_TRUE(g.cellBold(0, 4));
    EXPECT_TRUE(g.cellBold(3, 0));
    EXPECT_FALSE(g.cellBold(0, 5));
}

TEST_F(TableFrame, AOneRowScrollMovesFourRows) {
    model::typSolid s;
    s.Row = 40;
    model::gSolid = {s};
    model::gSolidCount = 1;
    TableWindow& w = gTableForms[kTableSolid];
    FlexGrid& g = w.grid();
    struct Case {
        int from, to, expected;
    };
    const Case cases[] = {{3, 4, 7}, {10, 9, 6}, {10, 12, 12}, {20, 17, 17}};
    for (const Case& c : cases) {
        g.edit().setHandler(nullptr);
        g.setTopRow(c.from);
        g.edit().setHandler(&w);
        g.setTopRow(c.to); // the grid reports the scroll to the window
        EXPECT_EQ(g.topRow(), c.expected) << c.from << " -> " << c.to;
    }
}

TEST_F(TableFrame, LogRowsComeBackAsSavedWithoutRenumbering) {
    // No log file: no data rows, the current cell left alone.
    const FlexGrid& empty = gTableForms[kTableLog].grid();
    EXPECT_EQ(empty.rows(), 3);
    EXPECT_EQ(empty.row(), 0);
    gTableForms.unload(kTableLog, 0);
    EXPECT_TRUE(QFile::exists(solver::logFilePath()));

    // Two rows whose numbers are not 2 and 1 (as after a sort): kept as they are.
    FlexGrid& g = gTableForms[kTableLog].grid();
    g.setRows(5);
    g.setTextMatrix(3, 0, "1");
    g.setTextMatrix(4, 0, "2");
    g.setText(3, "Message", "Solver start.");
    g.setText(4, "Message", "Solver end.");
    gTableForms.unload(kTableLog, 0);
    setFrameKey("7ColWidth5", "2500");

    EXPECT_FALSE(gTableForms.isOpen(kTableLog));
    const FlexGrid& again = gTableForms[kTableLog].grid();
    ASSERT_EQ(again.rows(), 5);
    EXPECT_EQ(again.textMatrix(3, 0), "1");
    EXPECT_EQ(again.textMatrix(4, 0), "2");
    EXPECT_EQ(again.text(4, "Message"), "Solver end.");
    EXPECT_EQ(again.colWidth(5), 2500);
    EXPECT_EQ(again.row(), 3);
    EXPECT_EQ(again.col(), 1);
}

TEST_F(TableFrame, TheLogWriterReachingAClosedLogLoadsItsWindow) {
    gTableForms[kTableLog];
    gTableForms.unload(kTableLog, 0);
    EXPECT_FALSE(gTableForms.isOpen(kTableLog));
    solver::logTable();
    EXPECT_TRUE(gTableForms.isOpen(kTableLog));

    // The Log closed behind its window's back (as Tool > Log > Initialize may): reached
    // again, it is laid out afresh, and its window's events do not reach for it again.
    solver::closeLogTable();
    FlexGrid& g = solver::logTable();
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(&gTableForms[kTableLog].grid(), &g);
}

TEST_F(TableFrame, AnUnwritableLogIsToldOnceAndTheCloseGoesOn) {
    FlexGrid& g = gTableForms[kTableLog].grid();
    g.setColWidth(3, 1700);
    // A folder where the log file should be: no file can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kova.log"));
    gTableForms.unload(kTableLog, 2);
    EXPECT_FALSE(gTableForms.isOpen(kTableLog));
    ASSERT_EQ(ports->messages.shown.size(), 1u)
        << ports->messages.prompts().join("|").toStdString();
    const platform::MessageRequest& box = ports->messages.shown[0];
    EXPECT_TRUE(box.prompt.startsWith("Can't write")) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(solver::logFilePath()));
    EXPECT_TRUE(box.prompt.endsWith("."));
    EXPECT_EQ(box.icon, platform::Icon::Information);
    // Everything else was written first.
    EXPECT_EQ(frameKey("7WindowState"), "2");
    EXPECT_EQ(frameKey("7ColWidth3"), "1700");
    EXPECT_EQ(frameKey("7MergeCells"), "1");

    // Close All finds the table closed and says nothing more.
    app::fncMdiWindowCloseAll();
    EXPECT_EQ(ports->messages.shown.size(), 1u);
}

TEST_F(TableFrame, AnErrorInTheCloseIsShownAndTheCloseGoesOn) {
    gTableForms[kTableBar];
    platform::gJobState = 9; // the deactivation refuses this state
    gTableForms.unload(kTableBar, 0);
    EXPECT_FALSE(gTableForms.isOpen(kTableBar));
    ASSERT_EQ(ports->messages.shown.size(), 1u);
    EXPECT_TRUE(ports->messages.shown[0].prompt.contains("51"));
    EXPECT_EQ(frameKey("1MergeCells"), "1");
}

TEST_F(TableFrame, CloseAllClosesTheTablesLoadedWithoutAWindow) {
    for (int k : {0, 4, 5, 6, 7})
        gTableForms[k];
    model::gSectionTableReady = true;
    app::fncMdiWindowCloseAll();
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE(gTableForms.isOpen(k)) << k;
    EXPECT_FALSE(model::gSectionTableReady);
    EXPECT_TRUE(QFile::exists(solver::logFilePath()));
    EXPECT_EQ(frameKey("4MergeCells"), "1");
}

TEST_F(TableFrame, TablesLeftLoadedAtProgramEndGoWithoutReachingTheirGrids) {
    // In a child process: every table loaded, then the program ends with them loaded. The
    // grids, made on first use, are destroyed before the registry; a window that reached
    // its grid then would read freed memory (fatal in the sanitizer build).
    EXPECT_EXIT(
        {
            for (int k = 0; k < kTableKindCount; ++k)
                gTableForms[k];
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
