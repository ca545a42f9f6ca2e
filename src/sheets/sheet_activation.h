// The main window's commands while an input sheet is the active child window: activation
// offers the grid's editing commands with the sheet's own undo state, Print, Save As,
// Merge Rows (ticked in header mode 1), Sort Rows, Chart (object kinds with a material),
// Figure and the Window commands, and turns the kind's Object item into its "Add " form
// (kinds 1..5) with Save Default and Load Default; deactivation switches all of it off and
// gives the Object item its plain name back. Items go through the command surface, each
// toolbar button given the value read back from its item.
#pragma once

#include <cstdint>

namespace kova::sheets {

// `mergeCells` is the grid's merge mode (the header mode); the kind is 0..5, any other
// is internal error 51.
void fncGridFormActivate(int16_t kind, int mergeCells);
void fncGridFormDeactivate(int16_t kind, int mergeCells);

} // namespace kova::sheets
