/*
 * Routes the Edit menu's commands to the active child window. activeTarget sorts that child by
 * class name into sheet, table or chart. Each handler then calls the grid toolkit, passing an
 * input sheet's undo level and redo count by reference so the toolkit moves that kind's own
 * counters. After a sheet command changes cells, sheetChanged repaints the Type colours and clears
 * the saved flag, and refreshUndoRedo sets Undo and Redo from the counters. An unsupported class,
 * an index outside the menu array or no active child ends in fail, which raises an internal error
 * under the handler's name.
 */
#include "sheets/edit_commands.h"

#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/frame.h"
#include "frame/openers.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/edit_join.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_export.h"
#include "sheets/flexgrid_rows.h"
#include "sheets/flexgrid_sort.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "util/document.h"
#include "util/placement.h"

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// activeTarget compares the active child's className() against these; any other class is an
// internal error.
const QString kSheetClass = QStringLiteral("frmGrid");
const QString kTableClass = QStringLiteral("frmTable");

// After Select All the column widths act on the whole grid.
void enableColumnWidths() {
    // Items 0 (Auto Column Width) and 1 (Default Column Width) of the column menu array.
    app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 0, true);
    app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 1, true);
}
const QString kChartClass = QStringLiteral("frmChart");
// Of the result tables, only one whose tag equals this may use Sort Rows, and it sorts without
// undo history.
const QString kLogTableTag = QStringLiteral("7");

// The message starts with the handler's name, e.g. "mnuEditEdit_Click: Index 7". Since it never
// returns, callers need no code after it.
[[noreturn]] void fail(const char* where, const QString& what) {
    platform::raiseInternalError(std::string(where) + ": " + what.toStdString());
}

enum class ChildClass { Sheet, Table, Chart };

// The active child as the Edit commands see it.
struct Target {
    app::ChildPtr child;
    ChildClass cls;
    const char* where;

    // A sheet or table child that returns no grid becomes an internal error instead of a null
    // dereference.
    FlexGrid& grid() const {
        FlexGrid* g = child->grid();
        if (!g) fail(where, child->className() + QStringLiteral(" has no grid"));
        return *g;
    }
    // An input sheet's grid with its kind's undo counters and history index.
    struct Sheet {
        FlexGrid& grid;
        int16_t kind;
        int16_t& level;
        int16_t& redo;
    };
    // level and redo are references into the global per-kind arrays, so the toolkit's changes
    // reach the counters that refreshUndoRedo reads; e.g. tag "3" binds gUndoLevel[3] and
    // gRedoCount[3].
    Sheet sheet() const {
        const int16_t k = kind();
        return {grid(), k, gUndoLevel[static_cast<size_t>(k)], gRedoCount[static_cast<size_t>(k)]};
    }
    // The sheet's kind: the index of its undo counters and history.
    int16_t kind() const {
        // The tag must parse as an integer from 0 to below gUndoLevel's size; a tag such as "x" or
        // "-1" fails instead of indexing outside the array.
        bool ok = false;
        const int k = child->tag().toInt(&ok);
        if (!ok || k < 0 || k >= static_cast<int>(gUndoLevel.size()))
            fail(where, QStringLiteral("kind \"%1\"").arg(child->tag()));
        return static_cast<int16_t>(k);
    }
};

Target activeTarget(const char* where) {
    app::ChildPtr child = app::frame().activeChild();
    if (!child) fail(where, QStringLiteral("no active child window"));
    const QString name = child->className();
    // Each branch sets cls except the last, which fails and does not return.
    ChildClass cls;
    if (name == kSheetClass)
        cls = ChildClass::Sheet;
    else if (name == kTableClass)
        cls = ChildClass::Table;
    else if (name == kChartClass)
        cls = ChildClass::Chart;
    else
        fail(where, QStringLiteral("window class \"%1\"").arg(name));
    return {child, cls, where};
}

// Used wherever the header's table marks a command "-". Save As passes app::kNoIndex here.
[[noreturn]] void unsupported(const Target& t, int16_t index) {
    fail(t.where, QStringLiteral("Index %1 on %2").arg(index).arg(t.child->className()));
}

// index must lie in 0..last, where last is the final item of the handler's menu array; e.g. 4 for
// the five Edit items.
void checkIndex(const char* where, int16_t index, int16_t last) {
    if (index < 0 || index > last) fail(where, QStringLiteral("Index %1").arg(index));
}

// The main window's share after a sheet command that changed the cells.
void sheetChanged(const Target& t) {
    // Touches no undo state; the caller refreshes Undo/Redo afterwards.
    recolourSheet(t.grid(), t.kind());
    util::gSaved = false;
}

// The chart's picture, or the legend's after the clipboard was emptied.
void chartCopy(const Target& t) {
    const QString control = t.child->focusedControl();
    const bool chart =
        control == QLatin1String("MSChart1") || control == QLatin1String("MSChart2");
    if (!chart && control != QLatin1String("VSFlexGrid1"))
        fail(t.where, QStringLiteral("focused control \"%1\"").arg(control));
    bool ok = false;
    // The chart's tag must be an integer and is passed on as the chart kind.
    const int kind = t.child->tag().toInt(&ok);
    if (!ok) fail(t.where, QStringLiteral("chart kind \"%1\"").arg(t.child->tag()));
    // Only the legend empties the clipboard before its picture is put on it.
    if (!chart) platform::ports().clipboard->clear();
    // With no chartCopy installed, nothing more happens; for the legend the clipboard then stays
    // empty.
    if (app::openers().chartCopy) app::openers().chartCopy(kind, control);
}

void mergeToggle(FlexGrid& grid) {
    app::CommandSurface& s = app::commands();
    const QString item = QStringLiteral("mnuEditGridRow");
    // The new check state is the inverse of item 2 (Merge Rows), and the grid's merge mode follows
    // it, so the menu check and the grid mode stay paired.
    const bool checked = !s.itemChecked(item, 2);
    s.setItemChecked(item, 2, checked);
    grid.setMergeCells(checked ? platform::MergeFree : platform::MergeNever);
    showHeaderRowsForMerge(grid);
}

} // namespace

void refreshUndoRedo(int16_t kind) {
    const QString item = QStringLiteral("mnuEditUndo");
    app::setEnabledMirrored(item, 0, gUndoLevel.at(kind) > 0, QStringLiteral("Undo"));
    app::setEnabledMirrored(item, 1, gRedoCount.at(kind) > 0, QStringLiteral("Redo"));
}

QString defaultExportName(const QString& caption) {
    return util::gFilePath + QLatin1Char(' ') + caption;
}

void mnuEditEdit_Click(int16_t index) {
    if (fncFlexGridPasteRunning()) return;
    const Target t = activeTarget("mnuEditEdit_Click");
    checkIndex(t.where, index, 4);
    switch (t.cls) {
    case ChildClass::Sheet: {
        const Target::Sheet s = t.sheet();
        switch (index) {
        case 0:
            fncFlexGridCut(s.grid, s.level, s.redo, s.kind);
            sheetChanged(t);
            break;
        case 1:
            fncFlexGridCopy(s.grid);
            break;
        case 2:
            // Mode 1 may add rows but not columns. On refusal the colours and saved flag stay as
            // they were, yet Undo/Redo are still refreshed below.
            if (fncFlexGridPaste(s.grid, 1, s.level, s.redo, s.kind)) sheetChanged(t);
            break;
        case 3:
            fncFlexGridDelete(s.grid, s.level, s.redo, s.kind);
            sheetChanged(t);
            break;
        default:
            // Select All changes no cells, so nothing is recoloured and the document is not marked
            // unsaved.
            fncFlexGridSelectAll(s.grid);
            enableColumnWidths();
            break;
        }
        // Runs after every sheet index, Copy and Select All included, even though those leave the
        // counters unchanged.
        refreshUndoRedo(s.kind);
        return;
    }
    case ChildClass::Table:
        // Tables allow only Copy (1) and Select All (4); Cut, Paste and Delete fail.
        if (index == 1)
            fncFlexGridCopy(t.grid());
        else if (index == 4) {
            fncFlexGridSelectAll(t.grid());
            enableColumnWidths();
        }
        else
            unsupported(t, index);
        return;
    case ChildClass::Chart:
        // Charts allow only Copy; chartCopy picks the picture from the focused control.
        if (index != 1) unsupported(t, index);
        chartCopy(t);
        return;
    }
}

void mnuEditGridColumn_Click(int16_t index) {
    if (fncFlexGridPasteRunning()) return;
    const Target t = activeTarget("mnuEditGridColumn_Click");
    checkIndex(t.where, index, 1);
    // Column widths need a grid, so a chart fails.
    if (t.cls == ChildClass::Chart) unsupported(t, index);
    FlexGrid& g = t.grid();
    if (index == 0)
        fncFlexGridColumnAutoSize(g);
    else
        fncFlexGridColumnWidthDefault(g);
    // Only a sheet's width change marks the document unsaved and refreshes Undo/Redo; a table gets
    // the toolkit call alone.
    if (t.cls == ChildClass::Sheet) {
        util::gSaved = false;
        refreshUndoRedo(t.kind());
    }
}

void mnuEditGridRow_Click(int16_t index) {
    if (fncFlexGridPasteRunning()) return;
    const Target t = activeTarget("mnuEditGridRow_Click");
    checkIndex(t.where, index, 3);
    switch (t.cls) {
    case ChildClass::Sheet: {
        const Target::Sheet s = t.sheet();
        switch (index) {
        case 0:
            fncFlexGridRowsInsert(s.grid, s.level, s.redo, s.kind);
            sheetChanged(t);
            break;
        case 1:
            fncFlexGridRowsDelete(s.grid, s.level, s.redo, s.kind);
            sheetChanged(t);
            break;
        case 2:
            // Merging changes no cells and records no history, so nothing is recoloured, but the
            // document counts as changed.
            mergeToggle(s.grid);
            util::gSaved = false;
            break;
        default:
            // When the dialog is cancelled the handler returns at once, skipping recolouring, the
            // unsaved flag and the Undo/Redo refresh.
            if (fncFlexGridSort(s.grid, 2, 0, s.level, s.redo, s.kind) == util::kDialogCancelled)
                return;
            sheetChanged(t);
            break;
        }
        refreshUndoRedo(s.kind);
        return;
    }
    case ChildClass::Table:
        // A table's merge toggle leaves the saved flag alone. Sorting goes through the overload
        // without undo counters, so it leaves no history.
        if (index == 2)
            mergeToggle(t.grid());
        else if (index == 3 && t.child->tag() == kLogTableTag)
            fncFlexGridSort(t.grid(), 2, 0);
        else
            unsupported(t, index);
        return;
    case ChildClass::Chart:
        // Every row command on a chart fails.
        unsupported(t, index);
    }
}

void mnuEditSaveAs_Click() {
    if (fncFlexGridPasteRunning()) return;
    const Target t = activeTarget("mnuEditSaveAs_Click");
    // Sheets and tables export alike, and there is no index to check. With path P and caption
    // Bars, the proposed name is "P Bars".
    if (t.cls == ChildClass::Chart) unsupported(t, app::kNoIndex);
    fncFlexGridSaveAs(t.grid(), defaultExportName(t.child->caption()));
}

void mnuEditUndo_Click(int16_t index) {
    if (fncFlexGridPasteRunning()) return;
    const Target t = activeTarget("mnuEditUndo_Click");
    checkIndex(t.where, index, 1);
    // Only input sheets keep undo history; tables and charts fail.
    if (t.cls != ChildClass::Sheet) unsupported(t, index);
    const Target::Sheet s = t.sheet();
    // The toolkit moves the kind's level and redo count through the references in s.
    if (index == 0)
        fncFlexGridUndo(s.grid, s.level, s.redo, s.kind);
    else
        fncFlexGridRedo(s.grid, s.level, s.redo, s.kind);
    // A snapshot keeps the colours its cells had when it was written, which for a paste,
    // a clear or a row command was before the Type colouring that followed it.
    recolourSheet(s.grid, s.kind);
    refreshUndoRedo(s.kind);
}

void registerEditCommands() {
    // Each lambda forwards the command's index, except Save As, which ignores it.
    app::registerCommand(QStringLiteral("mnuEditEdit"),
                         [](const app::Command& c) { mnuEditEdit_Click(c.index); });
    app::registerCommand(QStringLiteral("mnuEditGridColumn"),
                         [](const app::Command& c) { mnuEditGridColumn_Click(c.index); });
    app::registerCommand(QStringLiteral("mnuEditGridRow"),
                         [](const app::Command& c) { mnuEditGridRow_Click(c.index); });
    app::registerCommand(QStringLiteral("mnuEditSaveAs"),
                         [](const app::Command&) { mnuEditSaveAs_Click(); });
    app::registerCommand(QStringLiteral("mnuEditUndo"),
                         [](const app::Command& c) { mnuEditUndo_Click(c.index); });
}

} // namespace kova::sheets
