/*
 * Handles the grid events of one input sheet. Grey cells refuse an edit, a started edit selects
 * its whole text, and Enter moves down while other typed keys pass the column's key filter. Before
 * a value is stored, sheetValidateEdit decides whether to refuse it. After storing, the derived
 * cells are worked out, the Type colours are set and an undo step is saved, with a paste handled
 * one row at a time. Keys go to the shared spreadsheet key handling, and mouse presses set which
 * Edit-menu items are enabled. kind_ selects the checks and indexes the per-kind undo counters
 * gUndoLevel and gRedoCount.
 */
#include "sheets/sheet_events.h"

#include "frame/command_surface.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/edit_commands.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/sheet_cells.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_derive.h"
#include "sheets/sheet_validate.h"
#include "util/document.h"

#include <string>

namespace kova::sheets {

using platform::FlexGrid;
namespace gridkey = platform::gridkey;

namespace {

// The list of a Type column whose first item opens the file choice.
constexpr int kFileItem = 0;

// Solid through PosTendon: the kinds whose sheets have the Type and material columns that the
// combo handling below expects.
bool isMaterialKind(int16_t kind) {
    return kind >= model::KindSolid && kind <= model::KindPosTendon;
}

} // namespace

void SheetEvents::beforeEdit(int row, int col, bool& cancel) {
    if (isGreyCell(grid_, row, col)) cancel = true;
}

// Selecting from 0 over the full length makes the first typed key replace the old value instead of
// adding to it.
void SheetEvents::startEdit(int, int, bool&) {
    platform::GridEdit& edit = grid_.edit();
    edit.setEditSelection(0, static_cast<int>(edit.editText().size()));
}

void SheetEvents::keyPressEdit(int, int col, int& keyAscii) {
    switch (keyAscii) {
    case gridkey::Return:
        // On the last row Enter does nothing more; either way it returns before the key filter, as
        // Escape and Tab do.
        if (grid_.row() < grid_.rows() - 1) {
            const int r = grid_.row() + 1, c = grid_.col();
            grid_.select(r, c, r, c);
            grid_.showCell(r, c);
        }
        return;
    case gridkey::Escape:
    case gridkey::Tab:
        return;
    default:
        // Every other key is filtered by the key class of the column being edited.
        sheetKeyFilter(keyAscii, sheetKeyClass(kind_, grid_.colKey(col)));
    }
}

// On a material sheet, picking File... in a Type list opens the file choice, and the Unit Volume
// Weight list (and Diameter outside the Solid sheet) needs nothing here. Any other list closing,
// or any list on the Beam or External sheet, is an internal error.
void SheetEvents::comboCloseUp(int, int col, bool&) {
    const QString key = grid_.colKey(col);
    if (isMaterialKind(kind_)) {
        if (key == QLatin1String("Type")) {
            if (grid_.edit().comboIndex() == kFileItem) chooseTypeFile();
            return;
        }
        if (key == QLatin1String("Unit Volume Weight") ||
            (kind_ != model::KindSolid && key == QLatin1String("Diameter")))
            return;
    }
    platform::raiseInternalError("VSFlexGrid1_ComboCloseUp: kind " + std::to_string(kind_) +
                                 ", key \"" + key.toStdString() + "\"");
}

void SheetEvents::chooseTypeFile() {
    platform::FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("ss");
    request.initialName = QStringLiteral("*.") + request.defaultSuffix;
    request.title = QStringLiteral("Use a file for Type");
    request.filters = {QStringLiteral("Input Files (*.") + request.defaultSuffix + ")",
                       QStringLiteral("All Files (*.*)")};
    request.filterIndex = 1;
    const platform::FileDialogResult chosen = platform::chooseOpenFile(request);
    platform::GridEdit& edit = grid_.edit();
    // The edit can close while the modal dialog is open, so nothing is written into a closed edit.
    if (!edit.isOpen()) return;
    // "File..." is never left in the cell: without a file the cell keeps its former Type.
    if (chosen.cancelled || chosen.paths.isEmpty()) {
        edit.cancel();
        return;
    }
    edit.setEditText(chosen.paths.first());
    // Pending events run before the commit, and the edit may close meanwhile, hence the second
    // isOpen check.
    platform::pumpEvents();
    if (edit.isOpen()) edit.commit();
}

void SheetEvents::validateEdit(int row, int col, bool& cancel) {
    const platform::GridEdit& edit = grid_.edit();
    // cancel is true exactly when the value is refused; comboIndex tells the checks whether a list
    // item was picked.
    cancel = sheetValidateEdit(grid_, kind_, row, col, edit.editText(), edit.comboIndex());
}

void SheetEvents::afterEdit(int row, int col) {
    // Read before the derived cells are worked out, since sheetDeriveValues takes it as the picked
    // list position.
    const int listPosition = grid_.edit().comboIndex();
    // A value written by a paste shows no bar-size notice (one box per pasted row).
    const bool pasting = fncFlexGridPasteRunning();
    sheetDeriveValues(grid_, kind_, row, col, listPosition, pasting);
    const size_t k = static_cast<size_t>(kind_);
    // A paste writes many cells: each recolours its own row (the only one whose Type it
    // can change), and the paste's command the whole sheet once at its end.
    if (pasting)
        setTypeCellColorsOfRows(grid_, kind_, row, row);
    else
        fncMainSetTypeCellColors(grid_, kind_);
    // Every stored value, pasted or typed, becomes its own undo step on the counters of this
    // sheet's kind.
    fncFlexGridUndoSave(grid_, gUndoLevel[k], gRedoCount[k], kind_);
    if (!pasting) refreshUndoRedo(kind_); // a paste's command does it once, at its end
}

void SheetEvents::keyDown(int& keyCode, int shift) {
    const size_t k = static_cast<size_t>(kind_);
    // fncFlexGridKeyDown returns true when the key changed the sheet; only then are the colours
    // redone and the document marked unsaved. Undo and Redo are refreshed after every key.
    if (fncFlexGridKeyDown(grid_, keyCode, shift, gUndoLevel[k], gRedoCount[k], kind_)) {
        fncMainSetTypeCellColors(grid_, kind_);
        util::gSaved = false;
    }
    refreshUndoRedo(kind_);
}

void SheetEvents::keyPress(int&) {
    fncFlexGridHighlightHeaders(grid_);
}

void SheetEvents::keyUp(int&, int) {
    fncFlexGridHighlightHeaders(grid_);
    // After Select All (Ctrl+A) the column widths act on the whole sheet.
    if (platform::selectionIsWholeGrid(grid_)) {
        app::commands().setItemEnabled(QStringLiteral("mnuEditGridColumn"), 0, true);
        app::commands().setItemEnabled(QStringLiteral("mnuEditGridColumn"), 1, true);
    }
}

void SheetEvents::mouseDown(const platform::GridMouse& m) {
    if (m.button == platform::ButtonRight) {
        if (onRightPress) onRightPress();
        return;
    }
    if (m.button != platform::ButtonLeft) return;
    fncFlexGridHighlightHeaders(grid_);
    app::CommandSurface& s = app::commands();
    const QString edit = QStringLiteral("mnuEditEdit");
    const QString rows = QStringLiteral("mnuEditGridRow");
    const QString columns = QStringLiteral("mnuEditGridColumn");
    // On the "No" cell of a data row the row commands, elsewhere Delete.
    const bool rowHeader = m.row >= grid_.fixedRows() && m.col < grid_.fixedCols();
    s.setItemEnabled(edit, 3, !rowHeader);
    s.setItemEnabled(rows, 0, !s.itemEnabled(edit, 3));
    s.setItemEnabled(rows, 1, !s.itemEnabled(edit, 3));
    // The column-width items are enabled only by a press on a header row.
    const bool headerRow = m.row < grid_.fixedRows();
    s.setItemEnabled(columns, 0, headerRow);
    s.setItemEnabled(columns, 1, headerRow);
}

void SheetEvents::mouseMove(const platform::GridMouse& m) {
    if (m.button == platform::ButtonLeft) fncFlexGridHighlightHeaders(grid_);
}

void SheetEvents::afterScroll(int oldTopRow, int, int newTopRow, int) {
    fncFlexGridScrollStep(grid_, oldTopRow, newTopRow);
}

void SheetEvents::afterRowsAdded(int, int) {
    fncMainSetTypeCellColors(grid_, kind_);
}

void SheetEvents::afterClear(int row1, int col1, int row2, int col2) {
    sheetDeriveCleared(grid_, kind_, row1, col1, row2, col2);
}

} // namespace kova::sheets
