// Undo and redo through snapshot files: the ten-level history, the selections that come
// back with each step, the files of each grid index, and the failures of a snapshot that
// cannot be written or read.
#include "sheets/flexgrid_rows.h"
#include "sheets/flexgrid_undo.h"
#include "toolkit_fixture.h"
#include "util/document.h"

#include <QDir>
#include <QFileInfo>

using namespace kova;
using namespace kova::platform;
using namespace kova::sheets;
using kova::testing::dataTexts;
using kova::testing::selectionOf;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class UndoTest : public kova::testing::ToolkitTest {
protected:
    // Edit i: "v<i>" into row i, column 1, with (i,1)-(i,2) selected, then recorded.
    void edit(int i) {
        grid.setTextMatrix(i, 1, QStringLiteral("v%1").arg(i));
        grid.select(i, 1, i, 2);
        fncFlexGridUndoSave(grid, level, redo, kIndex);
    }
};

} // namespace

TEST_F(UndoTest, SnapshotFilesAreNamedByGridIndexAndTwoDigitLevel) {
    EXPECT_EQ(QFileInfo(undoFilePath(1, 3)).fileName(), "$1FlexGrid03.Kova");
    EXPECT_EQ(QFileInfo(undoFilePath(7, 0)).fileName(), "$7FlexGrid00.Kova");
    EXPECT_EQ(QFileInfo(undoFilePath(1, 3)).absolutePath(), QDir(util::gTempDir()).absolutePath());
}

TEST_F(UndoTest, TenEditsKeepTenSnapshotsAndNineUndoStepsEachSelectingTheStepUndone) {
    kova::testing::buildGrid(grid, 12, 3);
    startHistory();
    for (int i = 1; i <= 10; ++i)
        edit(i);
    // The tenth edit dropped the load-time snapshot: level 9 is the state after edit 10.
    EXPECT_EQ(level, 9);
    EXPECT_EQ(redo, 0);
    for (int l = 0; l < kUndoLevels; ++l)
        EXPECT_TRUE(QFile::exists(undoFilePath(kIndex, l))) << l;

    for (int j = 1; j <= 9; ++j) {
        SCOPED_TRACE(j);
        fncFlexGridUndo(grid, level, redo, kIndex);
        EXPECT_EQ(level, 9 - j);
        EXPECT_EQ(redo, j);
        // Back to the state after edit 10 - j; the cells of edit 11 - j are selected.
        const int undone = 11 - j;
        EXPECT_EQ(grid.textMatrix(undone - 1, 1), QStringLiteral("v%1").arg(undone - 1));
        EXPECT_EQ(grid.textMatrix(undone, 1), QString());
        EXPECT_EQ(selectionOf(grid), QStringLiteral("%1,1-%1,2").arg(undone));
    }
    // Level 0 is edit 1's state: the loaded, empty grid is no longer reachable.
    EXPECT_EQ(grid.textMatrix(1, 1), "v1");

    // Redo brings back each step with its own selection.
    fncFlexGridRedo(grid, level, redo, kIndex);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(redo, 8);
    EXPECT_EQ(grid.textMatrix(2, 1), "v2");
    EXPECT_EQ(selectionOf(grid), "2,1-2,2");
}

TEST_F(UndoTest, UndoThenANewEditGivesUpTheRedoSteps) {
    kova::testing::buildGrid(grid, 6, 3);
    startHistory();
    edit(1);
    edit(2);
    fncFlexGridUndo(grid, level, redo, kIndex);
    ASSERT_EQ(redo, 1);
    edit(3);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(redo, 0);
    EXPECT_EQ(dataTexts(grid), QStringList({"v1 -", "- -", "v3 -", "- -", "- -"}));
}

TEST_F(UndoTest, UndoLimitsTheStoredSelectionToTheLoadedGrid) {
    struct Case {
        const char* what;
        int row, col, rowSel, colSel; // selection before the step
        bool insert;                  // Insert Rows, else a paste that adds rows
        int rowsAfterUndo;
        const char* selectionAfterUndo;
    };
    const Case cases[] = {
        // Two rows inserted above rows 2..3 of a four-row grid: the step's selection
        // (the new rows) lies inside the shorter grid as well.
        {"insert rows", 2, 1, 3, 2, true, 4, "2,1-3,2"},
        // Three lines pasted on the last row add two rows; their selection reaches rows
        // 3..5, and the shorter grid ends at row 3.
        {"paste adding rows", 3, 1, 3, 1, false, 4, "3,1-3,1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        kova::testing::buildGrid(grid, 4, 3);
        startHistory();
        grid.select(k.row, k.col, k.rowSel, k.colSel);
        if (k.insert) {
            fncFlexGridRowsInsert(grid, level, redo, kIndex);
        } else {
            ports.clipboard.setText("x\ry\rz");
            ASSERT_TRUE(fncFlexGridPaste(grid, 1, level, redo, kIndex));
            ASSERT_EQ(grid.rows(), 6);
        }
        fncFlexGridUndo(grid, level, redo, kIndex);
        EXPECT_EQ(grid.rows(), k.rowsAfterUndo);
        EXPECT_EQ(selectionOf(grid), k.selectionAfterUndo);
    }
}

TEST_F(UndoTest, ColoursAndSizesComeBackWithTheSnapshot) {
    kova::testing::buildGrid(grid, 4, 3);
    grid.setCellForeColor(1, 1, Qt::red);
    grid.setColWidth(2, 1234);
    startHistory();
    grid.setCellForeColor(1, 1, Qt::blue);
    grid.setColWidth(2, 800);
    grid.setTextMatrix(1, 1, "x");
    fncFlexGridUndoSave(grid, level, redo, kIndex);
    fncFlexGridUndo(grid, level, redo, kIndex);
    EXPECT_EQ(grid.cellForeColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(grid.colWidth(2), 1234);
    EXPECT_EQ(grid.textMatrix(1, 1), QString());
}

TEST_F(UndoTest, EachGridIndexKeepsItsOwnFiles) {
    FlexGrid bar, editor;
    kova::testing::buildGrid(bar, 3, 2);
    kova::testing::buildGrid(editor, 3, 2);
    int16_t barLevel = 0, barRedo = 0, ssLevel = 0, ssRedo = 0;
    fncFlexGridUndoInit(bar, barLevel, barRedo, 2);
    fncFlexGridUndoInit(editor, ssLevel, ssRedo, kSSEditUndoIndex);
    const QByteArray barBytes = bytesOf(undoFilePath(2, 0));
    const QByteArray ssBytes = bytesOf(undoFilePath(7, 0));

    // The Solid sheet (index 1) edits, undoes, redoes and closes.
    kova::testing::buildGrid(grid, 4, 3);
    startHistory();
    edit(1);
    edit(2);
    fncFlexGridUndo(grid, level, redo, kIndex);
    fncFlexGridRedo(grid, level, redo, kIndex);
    fncFlexGridUndoDelete(grid, level, redo, kIndex);

    EXPECT_EQ(bytesOf(undoFilePath(2, 0)), barBytes);
    EXPECT_EQ(bytesOf(undoFilePath(7, 0)), ssBytes);
    for (int l = 1; l < kUndoLevels; ++l) {
        EXPECT_FALSE(QFile::exists(undoFilePath(2, l)));
        EXPECT_FALSE(QFile::exists(undoFilePath(7, l)));
    }
    EXPECT_EQ(barLevel, 0);
    EXPECT_EQ(ssLevel, 0);
}

TEST_F(UndoTest, DeleteRemovesTheTenFilesAndPassesOverMissingOnes) {
    kova::testing::buildGrid(grid, 12, 3);
    startHistory();
    for (int i = 1; i <= 10; ++i)
        edit(i);
    QFile::remove(undoFilePath(kIndex, 4));
    fncFlexGridUndoDelete(grid, level, redo, kIndex);
    for (int l = 0; l < kUndoLevels; ++l)
        EXPECT_FALSE(QFile::exists(undoFilePath(kIndex, l))) << l;
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(level, 9); // counters untouched
    // Deleting again, with every file gone, is silent too.
    fncFlexGridUndoDelete(grid, level, redo, kIndex);
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(UndoTest, NothingIsRecordedWhileRecordingIsSuspended) {
    kova::testing::buildGrid(grid, 4, 3);
    startHistory();
    gFlexGridUndoSuspended = true;
    grid.setTextMatrix(1, 1, "x");
    EXPECT_FALSE(fncFlexGridUndoSave(grid, level, redo, kIndex));
    gFlexGridUndoSuspended = false;
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(QFile::exists(undoFilePath(kIndex, 1)));
}

TEST_F(UndoTest, ASnapshotThatCannotBeWrittenIsReportedAndChangesNoCounter) {
    kova::testing::buildGrid(grid, 4, 3);
    startHistory();
    edit(1);
    fncFlexGridUndo(grid, level, redo, kIndex); // level 0, redo 1
    // A folder in the place of snapshot 01 cannot be replaced by a file.
    QFile::remove(undoFilePath(kIndex, 1));
    ASSERT_TRUE(QDir().mkpath(undoFilePath(kIndex, 1)));
    grid.setTextMatrix(2, 1, "y");
    EXPECT_FALSE(fncFlexGridUndoSave(grid, level, redo, kIndex));
    QDir(undoFilePath(kIndex, 1)).removeRecursively();
    EXPECT_EQ(level, 0);
    EXPECT_EQ(redo, 1);
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(ports.messages.shown[0].prompt.startsWith("Can't write " + undoFilePath(kIndex, 1) + " ("));
    EXPECT_TRUE(ports.messages.shown[0].prompt.endsWith(")."));
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
}

TEST_F(UndoTest, ASnapshotThatCannotBeReadIsReportedAndLeavesGridAndCounters) {
    struct Case {
        const char* what;
        QByteArray contents; // empty: the file is missing
    } const cases[] = {{"missing", {}}, {"damaged", "not a grid file\n"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ports.messages.shown.clear();
        kova::testing::buildGrid(grid, 4, 3);
        startHistory();
        edit(1);
        QFile::remove(undoFilePath(kIndex, 0));
        if (!k.contents.isEmpty()) {
            QFile f(undoFilePath(kIndex, 0));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.contents);
        }
        const QStringList before = dataTexts(grid);
        fncFlexGridUndo(grid, level, redo, kIndex);
        EXPECT_EQ(level, 1);
        EXPECT_EQ(redo, 0);
        EXPECT_EQ(dataTexts(grid), before);
        ASSERT_EQ(ports.messages.shown.size(), 1u);
        EXPECT_TRUE(ports.messages.shown[0].prompt.startsWith("Can't read " + undoFilePath(kIndex, 0) + " ("));
        EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
    }
}
