// The clipboard commands and spreadsheet keys every grid shares: copy, cut, clear, paste
// and select all, and the key-down service (Enter, Delete, Backspace, the Insert
// combinations, Ctrl+arrows) that the windows' key handlers pass their keys to.
//
// Clipboard text of a selection: the cells row by row, one TAB between the cells of a
// row, CR LF between rows (the line end other programs on this system read), nothing
// after the last cell.
//
// A paste writes each value through the grid's edit pipeline (before-edit may refuse a
// cell, validation may refuse a value, after-edit derives), so that a window's rules run
// for pasted values as for typed ones, and records one undo step for the whole paste.
// Events are pumped between the cells; grid commands that arrive meanwhile (keys, menu
// commands, undo) are ignored, never interleaved, and the user cannot open an editor.
//
// Every command first commits an open editor and does not run when its validation
// refuses. The undo arguments (level, redo, grid index) are those of flexgrid_undo.h.
#pragma once

#include "platform/flexgrid.h"
#include "platform/ports.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace kova::sheets {

// The grid component's version as the "Can't paste." title shows it (divided by 100).
inline constexpr int kFlexGridVersion = 100;
// Title of the "Can't paste." box: "Kova FlexGrid 1.00".
QString pasteRefusalTitle();

// Set by Shift+Delete and Ctrl+Insert; while set, Enter in an editable grid pastes once
// (and clears it) instead of moving down.
extern bool gFlexGridClipPending;

// True while a paste is writing its cells (its events are being pumped).
bool fncFlexGridPasteRunning();

// A window's message about one cell it checked: the text before the row-and-key suffix,
// the data-row number (1 for the first data row; 0: a message without the suffix, shown
// as `text` alone), the column key, whether the suffix ends with a full stop, the icon.
// One cell's box reads TEXT (r, KEY). or TEXT (r, KEY).
struct CellMessage {
    QString text;
    int row = 0;
    QString key;
    bool fullStop = true;
    platform::Icon icon = platform::Icon::Information;
};
// Shows the message at once (OK button only). While a paste writes its cells the messages
// are gathered instead and shown when it has recorded its step: one box for each text,
// key and icon, naming every row that raised it in its suffix, in ascending order, runs
// of consecutive rows as first-last: "Generally non positive (4-33, Flexural Stress).";
// a message without the suffix once.
void showCellMessage(const CellMessage& message);
// The prompt of a gathered message: TEXT (ROWS, KEY). for the data-row numbers given.
QString cellMessagePrompt(const CellMessage& message, std::vector<int> rows);

// The clipboard text of the grid's current selection.
QString clipboardText(const platform::FlexGrid& grid);

// A clipboard text cut into the paste block: lines, each a list of its own cells (at
// least one); the block is as wide as its widest line (pasteBlockWidth). Quotes are read
// as spreadsheets write them: a double quote at the start of a cell opens a quoted value,
// closed by the next single quote that a TAB, a line end or the text's end follows;
// inside it "" is one quote and TABs and line ends are text, and the enclosing quotes go.
// A quote anywhere else, or one at a cell start that no quote closes so, is a plain
// character (so an inch mark never swallows the cells after it). Text with bare CR line
// ends is cut at CR only (an LF stays part of a value, a final CR gives a last empty
// line); text whose lines end with CR LF or LF is cut at either, and one line end at its
// very end is dropped (other programs end their last row with one). `ownCopy`: the text
// is this program's last copy, taken as written (its quotes are the cells' own), cut at
// CR LF only (an LF stays part of a value) and with its final line end before an empty
// last row. An empty text is one empty cell.
std::vector<QStringList> pasteBlock(const QString& text, bool ownCopy = false);
// The width of a paste block: the cell count of its widest line.
int pasteBlockWidth(const std::vector<QStringList>& block);

// Empties the clipboard and puts the selection's text on it.
void fncFlexGridCopy(platform::FlexGrid& grid);

// Every cell of the ordered selection gets empty text directly (no edit events; check-box
// cells too); the selection is selected again with the cursor on its first cell; the
// grid's handler brings its dependent cells up to date (afterClear); one undo step.
void fncFlexGridDelete(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// Copy, then Delete.
void fncFlexGridCut(platform::FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index);

// Selects from the first data cell to the last cell, then highlights the headers.
void fncFlexGridSelectAll(platform::FlexGrid& grid);

// Pastes the clipboard's text at the selection. When the block does not fit, mode 0
// refuses, 1 adds rows, 2 adds columns, 3 adds both; a refusal shows "Can't paste." and
// changes nothing (result false); a block that does not fit with a mode outside 0..3 is
// internal error 51. A one-value block fills the whole selection; one line over a single
// column fills every selected row; one column over a single row fills every selected
// column; any other block is written once from the first selected cell. A line shorter
// than the block writes its own cells and leaves the cells beyond its end as they are
// (nothing typed in the block is dropped, nothing the block does not name is emptied).
// Check-box cells are set directly (unchecked for "0", "False" in any case, or an empty
// value; checked otherwise). Afterwards the written range is selected, the headers
// highlighted and the rows renumbered; one undo step. True when the block was pasted.
bool fncFlexGridPaste(platform::FlexGrid& grid, int16_t mode, int16_t& level, int16_t& redo,
                      int16_t index);

// The spreadsheet keys (key codes of gridkey::, shift 1 Shift, 2 Ctrl, 4 Alt, added):
//  Enter: one row down (not past the last row); after a cut or copy by key, in an
//    editable grid, the paste of Shift+Insert instead (once; its result is returned);
//  Shift+Delete: cut, and Enter pastes next; Delete (any other shift), Backspace: clear;
//  Shift+Insert: paste (mode 1), the grid taking the focus back on refusal;
//  Ctrl+Insert: copy, and Enter pastes next;
//  Ctrl+arrow: jump to the edge of the filled run (keyCode set to 0);
//  Ctrl+Shift+arrow: jump and extend the selection from the first cell of the former one.
// True when the key changed the grid's contents.
bool fncFlexGridKeyDown(platform::FlexGrid& grid, int& keyCode, int shift, int16_t& level,
                        int16_t& redo, int16_t index);

// How a refused paste gives the keyboard focus back to the grid's view; the GUI installs
// it (without one nothing happens).
void setGridFocusHook(std::function<void(platform::FlexGrid&)> hook);

} // namespace kova::sheets
