#include "sheets/flexgrid_undo.h"

#include "platform/files.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/grid_command.h"
#include "util/document.h"
#include "util/text_path.h"

#include <QFile>
#include <algorithm>

namespace kova::sheets {

using platform::FlexGrid;

UndoSelection gFlexGridUndoSelection[kUndoLevels][kUndoIndexes];
bool gFlexGridUndoSuspended = false;
std::array<int16_t, 7> gUndoLevel{};
std::array<int16_t, 7> gRedoCount{};

namespace {

void checkIndex(int16_t index, const char* where) {
    if (index < 0 || index >= kUndoIndexes)
        platform::raiseInternalError(std::string(where) + ": grid index " + std::to_string(index));
}

void report(const QString& what, const QString& path, const QString& reason) {
    platform::messageBox(QStringLiteral("Can't %1 %2 (%3).").arg(what, path, reason),
                         platform::Buttons::Ok, platform::Icon::Information);
}

// Writes the whole grid (content 0: layout, colours and texts) as a snapshot; the file is
// replaced only when complete.
bool writeSnapshot(const FlexGrid& grid, const QString& path) {
    QString why;
    if (platform::writeWholeFile(path, platform::gridFileText(grid, platform::GridContentAll),
                                 &why))
        return true;
    report(QStringLiteral("write"), path, why);
    return false;
}

// Loads a snapshot into the grid; on failure the grid is left as it was.
bool readSnapshot(FlexGrid& grid, const QString& path) {
    QString why;
    const std::optional<QByteArray> text = platform::readWholeFile(path, &why);
    if (text && platform::loadGridFileText(grid, *text, platform::GridContentAll, &why))
        return true;
    report(QStringLiteral("read"), path, why);
    return false;
}

UndoSelection currentSelection(const FlexGrid& g) {
    return {g.row(), g.col(), g.rowSel(), g.colSel()};
}

// Selects a stored selection, each coordinate limited to the grid, and shows the cursor.
void selectStored(FlexGrid& g, const UndoSelection& s) {
    if (g.rows() == 0 || g.cols() == 0) return;
    const int lastRow = g.rows() - 1, lastCol = g.cols() - 1;
    g.select(std::min(s.row, lastRow), std::min(s.col, lastCol), std::min(s.rowSel, lastRow),
             std::min(s.colSel, lastCol));
    g.showCell(g.row(), g.col());
}

// Drops snapshot 00 and moves 01..09 to 00..08 with their selections. False when a file
// could not be moved (reported).
bool dropOldest(int16_t index) {
    QFile::remove(undoFilePath(index, 0));
    for (int level = 1; level < kUndoLevels; ++level) {
        const QString from = undoFilePath(index, level), to = undoFilePath(index, level - 1);
        QFile file(from);
        if (!file.rename(to)) {
            report(QStringLiteral("write"), to, file.errorString());
            return false;
        }
        gFlexGridUndoSelection[level - 1][index] = gFlexGridUndoSelection[level][index];
    }
    return true;
}

} // namespace

QString undoFilePath(int16_t index, int level) {
    const QString name = QStringLiteral("$%1FlexGrid%2.%3")
                             .arg(index)
                             .arg(level, 2, 10, QLatin1Char('0'))
                             .arg(platform::kAppTitle);
    return util::fncUtilPathJoin(util::gTempDir(), name);
}

void fncFlexGridUndoInit(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    checkIndex(index, "fncFlexGridUndoInit");
    level = 0;
    redo = 0;
    writeSnapshot(grid, undoFilePath(index, 0));
    gFlexGridUndoSelection[0][index] = currentSelection(grid);
}

bool fncFlexGridUndoSave(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    if (gFlexGridUndoSuspended) return false;
    checkIndex(index, "fncFlexGridUndoSave");
    if (level >= kUndoLevels - 1) {
        // The files moved down even when a later step fails: the level follows them, so
        // that it keeps naming the snapshot of the grid as it was before this change.
        if (!dropOldest(index)) return false;
        level = kUndoLevels - 2;
    }
    const int next = level + 1;
    if (!writeSnapshot(grid, undoFilePath(index, next))) return false;
    level = static_cast<int16_t>(next);
    redo = 0;
    gFlexGridUndoSelection[next][index] = currentSelection(grid);
    return true;
}

void fncFlexGridUndo(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    checkIndex(index, "fncFlexGridUndo");
    if (!gridCommandMayRun(grid)) return;
    const int back = level - 1;
    if (back < 0) return; // nothing to undo (the callers do not offer it)
    if (!readSnapshot(grid, undoFilePath(index, back))) return;
    level = static_cast<int16_t>(back);
    redo = static_cast<int16_t>(redo + 1);
    selectStored(grid, gFlexGridUndoSelection[back + 1][index]);
}

void fncFlexGridRedo(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    checkIndex(index, "fncFlexGridRedo");
    if (!gridCommandMayRun(grid)) return;
    const int next = level + 1;
    if (redo <= 0 || next >= kUndoLevels) return; // nothing to redo
    if (!readSnapshot(grid, undoFilePath(index, next))) return;
    level = static_cast<int16_t>(next);
    redo = static_cast<int16_t>(redo - 1);
    selectStored(grid, gFlexGridUndoSelection[next][index]);
}

void fncFlexGridUndoDelete(FlexGrid&, int16_t&, int16_t&, int16_t index) {
    checkIndex(index, "fncFlexGridUndoDelete");
    for (int level = 0; level < kUndoLevels; ++level)
        QFile::remove(undoFilePath(index, level));
}

} // namespace kova::sheets
