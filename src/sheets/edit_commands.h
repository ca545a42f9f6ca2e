// The main window's Edit menu acting on the active child window: an input sheet
// ("frmGrid"), a result table ("frmTable") or a chart window ("frmChart"). Each handler
// tells the child apart by its class name, hands the work to the grid toolkit with the
// sheet's own undo counters (gUndoLevel / gRedoCount of its kind), and then does the main
// window's share: the sheet's Type colours, the document's unsaved flag, and Undo / Redo
// enabled from the kind's counters with their toolbar buttons following.
//
//   command           sheet                                    table          chart
//   Cut, Delete       toolkit; colours; unsaved; refresh        -              -
//   Copy              toolkit; refresh                          toolkit        picture
//   Paste             mode 1; on success colours, unsaved;     -              -
//                     refresh either way
//   Select All        toolkit; refresh                          toolkit        -
//   column widths     toolkit; unsaved; refresh                 toolkit        -
//   Insert/Delete Rows toolkit; colours; unsaved; refresh       -              -
//   Merge Rows        toggle; unsaved; refresh                  toggle         -
//   Sort Rows...      dialog; cancelled: nothing more; else     Log table:     -
//                     colours; unsaved; refresh                 no history
//   Save As...        export with the default name              the same       -
//   Undo, Redo        toolkit; colours; refresh                 -              -
// "-": internal error 51, as are another class, no active child and an index outside the
// menu array. Chart Copy follows the focused control: "MSChart1" / "MSChart2" put that
// chart's picture on the clipboard, "VSFlexGrid1" empties the clipboard and puts the
// legend's picture on it. Where the child's grid, a sheet's recolouring and a chart's
// picture come from: edit_join.h. Commands arriving while a paste pumps events are
// ignored.
#pragma once

#include <QString>
#include <cstdint>

namespace kova::sheets {

// mnuEditEdit: 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 Select All.
void mnuEditEdit_Click(int16_t index);
// mnuEditGridColumn: 0 Auto Column Width, 1 Default Column Width.
void mnuEditGridColumn_Click(int16_t index);
// mnuEditGridRow: 0 Insert Rows, 1 Delete Rows, 2 Merge Rows, 3 Sort Rows...
void mnuEditGridRow_Click(int16_t index);
// mnuEditSaveAs: Save As...
void mnuEditSaveAs_Click();
// mnuEditUndo: 0 Undo, 1 Redo (the active input sheet only).
void mnuEditUndo_Click(int16_t index);

// Undo enabled exactly when the kind's level is above 0, Redo when its redo count is,
// each toolbar button ("Undo", "Redo") given its item's value.
void refreshUndoRedo(int16_t kind);
// The name the export proposes: the document's path, a blank and the caption; a blank
// and the caption for a document never saved.
QString defaultExportName(const QString& caption);

// Registers the five handlers in the main window's dispatcher.
void registerEditCommands();

} // namespace kova::sheets
