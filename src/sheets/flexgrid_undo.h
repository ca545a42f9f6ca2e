// Undo and redo of an editable grid through whole-grid snapshots: after every change the
// grid is saved as a numbered file in the program's temporary folder, and Undo or Redo
// loads the neighbouring snapshot back. The six input sheets (index = their object kind)
// and the stress-strain editor's grid (index 7) keep their histories apart by the grid
// index; each caller owns its level and redo counters and passes them in by reference,
// so that its menus can offer Undo while level > 0 and Redo while redo > 0.
//
// A snapshot that cannot be written or read is reported ("Can't write PATH (REASON)." or
// "Can't read PATH (REASON).", information icon); the counters and the grid then stay as
// they were.
#pragma once

#include "platform/flexgrid.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kova::sheets {

inline constexpr int kUndoLevels = 10;  // snapshots 00..09 per grid index
inline constexpr int kUndoIndexes = 8;  // grid indexes 0..7 (6 is never used)
inline constexpr int16_t kSSEditUndoIndex = 7; // the stress-strain editor's grid

// The selection that belongs to a snapshot: cursor cell and far corner.
struct UndoSelection {
    int32_t row = 0;
    int32_t col = 0;
    int32_t rowSel = 0;
    int32_t colSel = 0;
};

// The selection of each snapshot, by level and grid index; shared by all grids.
extern UndoSelection gFlexGridUndoSelection[kUndoLevels][kUndoIndexes];
// While true no step is recorded (a paste records one step for all its cells).
extern bool gFlexGridUndoSuspended;
// The input sheets' counters, indexed by object kind (0..5; 6 spare).
extern std::array<int16_t, 7> gUndoLevel;
extern std::array<int16_t, 7> gRedoCount;

// The snapshot file of a grid index and level: "$1FlexGrid03.Kova" in gTempDir().
QString undoFilePath(int16_t index, int level);

// At a window's load: level 0, redo 0, the grid saved as snapshot 00 (also while
// recording is suspended) with the present selection.
void fncFlexGridUndoInit(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// After every change (nothing while recording is suspended): at level 9 the oldest
// snapshot is dropped and the others move down one level; then level + 1, redo 0, the
// grid saved as the new level's snapshot with the present selection. True when a step
// was recorded.
bool fncFlexGridUndoSave(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// Level - 1, redo + 1: the snapshot of the new level is loaded and the selection stored
// with the step undone is selected again (limited to the loaded grid), the cursor cell
// scrolled into view. The caller offers it only while level > 0.
void fncFlexGridUndo(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// Level + 1, redo - 1: the snapshot of the new level is loaded with its own selection.
// The caller offers it only while redo > 0.
void fncFlexGridRedo(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// At a window's unload: deletes snapshots 00 to 09 of the index; files that are missing
// or cannot be deleted are passed over silently. Grid and counters are not touched.
void fncFlexGridUndoDelete(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

} // namespace kova::sheets
