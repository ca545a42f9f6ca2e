/*
 * Holds the stress-strain editor's state: a FlexGrid with three header rows, a number column and
 * Stress and Strain columns, the menu item states, the file name with its saved flag, and the
 * object kind and the two box flags. load reads the settings, builds the grid, asks for a file and
 * starts the undo history; unload writes the settings back and drops the history. Each edit goes
 * through the shared sheets routines with the module-wide undo level and redo count, marks the
 * table unsaved and calls fncSSEditFigureRefresh, which cleans, sorts and redraws chart window 15.
 * The window learns of changes through tell and the three request signals.
 */
#include "sseditor/ss_editor.h"

#include "frame/dispatcher.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "platform/files.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_rows.h"
#include "sheets/flexgrid_sort.h"
#include "sheets/grid_option_dialog.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sseditor/ss_file.h"
#include "util/findable_file.h"
#include "util/input_rules.h"
#include "util/numtext.h"
#include "util/placement.h"
#include "util/settings.h"
#include "util/text_path.h"


namespace kova::sseditor {

// These globals are shared with the sheets undo routines. fncFlexGridUndoInit resets them on each
// load and fncFlexGridUndoDelete clears them on unload.
int16_t gSSEditUndoLevel = 0;
int16_t gSSEditRedoCount = 0;

namespace {

using platform::FlexGrid;
constexpr int16_t kUndoIndex = sheets::kSSEditUndoIndex;
// The header rows: row 0 holds the merged title, and rows 1 and 2 each hold the column key.
constexpr int kFixedRows = 3;
// A new grid has ten empty data rows, giving 3 + 10 = 13 rows in all.
constexpr int kNewRows = 10;
constexpr int kRowHeight = 255;
constexpr int kDefaultWidth = 800;
const QString kFileFilter = QStringLiteral("Input Files (*.ss)");
const QString kAllFiles = QStringLiteral("All Files (*.*)");

// Reports an impossible index as an internal error naming the place and the value; it never
// returns.
[[noreturn]] void raise51(const char* where, int index) {
    platform::raiseInternalError(std::string(where) + ": " + std::to_string(index));
}

void information(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

// A stored integer that must be one of two values: anything else reads as `otherwise`.
int16_t storedFlag(const QString& key, int16_t defaultValue, int16_t otherwise) {
    const int16_t v = util::fncUtilIniGetInteger(kSSSection, key, defaultValue);
    // With otherwise 1, a stored 7 reads as 1, while stored values of 0 and 1 pass through as they
    // are.
    return v == 0 || v == 1 ? v : otherwise;
}

QString fileCaption(const QString& fileName) {
    // The caption is the editor name plus the path shortened by fncUtilShortenPath with a limit of
    // 30.
    return kSSCaption + QStringLiteral(" - ") + util::fncUtilShortenPath(fileName, 30);
}

// The request shared by Open and Save As: the .ss filter comes first, All Files second, and the
// default suffix is ss.
platform::FileDialogRequest fileRequest(const QString& title, const QString& name) {
    platform::FileDialogRequest r;
    r.title = title;
    r.filters = {kFileFilter, kAllFiles};
    r.filterIndex = 1;
    r.defaultSuffix = QStringLiteral("ss");
    r.initialName = name;
    return r;
}

} // namespace

// --- Chart window 15 ---

platform::ChartData* showStressStrainChart() {
    // Uses the registered chart opener when there is one; otherwise the charts module lays out the
    // main chart of the stress-strain kind.
    if (app::openers().chart) return app::openers().chart(kSSChartKind);
    return charts::laidOutMainChart(kSSChartKind);
}

namespace {

// Finds the open frmChart child whose tag is the stress-strain chart kind; null when there is
// none.
app::ChildPtr chartChild() {
    for (const app::ChildPtr& c : app::frame().children())
        if (c->className() == QLatin1String("frmChart") &&
            c->tag() == QString::number(kSSChartKind))
            return c;
    return nullptr;
}

} // namespace

int16_t stressStrainChartState() {
    // The state comes from the open chart child when there is one, else from the loaded chart form
    // record, else it is normal.
    if (const app::ChildPtr c = chartChild()) return c->windowState();
    const charts::ChartWindow* w = charts::gChartForms.loaded(kSSChartKind);
    return w ? w->windowState : util::kWindowNormal;
}

void setStressStrainChartState(int16_t state) {
    if (const app::ChildPtr c = chartChild()) {
        c->setWindowState(state);
        return;
    }
    // With no child open, the state is kept on the loaded form record instead; with neither,
    // nothing changes.
    if (charts::ChartWindow* w = charts::gChartForms.loaded(kSSChartKind)) w->windowState = state;
}

// --- The editor ---

SSEditor::SSEditor() {
    // The status bar item is hidden and the toolbar counts as shown until load reads the stored
    // setting.
    itemRef(SSItem::StatusBar).visible = false;
    itemRef(SSItem::ToolBar).checked = true;
}

SSEditor::~SSEditor() {
    // The editor detaches from the grid's edit events only while it is still their handler.
    if (VSFlexGrid1.edit().handler() == this) VSFlexGrid1.edit().setHandler(nullptr);
}

int SSEditor::stressCol() const {
    return VSFlexGrid1.colIndex(QStringLiteral("Stress"));
}

int SSEditor::strainCol() const {
    return VSFlexGrid1.colIndex(QStringLiteral("Strain"));
}

bool SSEditor::isDataColumn(int col) const {
    // Either column lookup may give a negative index, so the col >= 0 test keeps a missing column
    // from matching.
    return col >= 0 && (col == stressCol() || col == strainCol());
}

bool SSEditor::buttonEnabled(const QString& key) const {
    // kSSButtonKeys[i] is paired with followed[i] for the first five keys, so the keys' order must
    // be Cut, Copy, Paste, Undo, Redo. Any other key, such as Option, is always enabled.
    static const std::array<SSItem, 5> followed = {SSItem::Cut, SSItem::Copy, SSItem::Paste,
                                                   SSItem::Undo, SSItem::Redo};
    for (size_t i = 0; i < followed.size(); ++i)
        if (key == kSSButtonKeys[i]) return item(followed[i]).enabled;
    return true;
}

void SSEditor::setEnabled(SSItem i, bool on) {
    itemRef(i).enabled = on;
}

void SSEditor::markUnsaved() {
    m_Saved = false;
}

// --- Life cycle ---

void SSEditor::buildGrid(int fixedColWidth, int width1, int width2) {
    FlexGrid& g = VSFlexGrid1;
    // This editor becomes the grid's edit handler, which the destructor and unload undo.
    g.edit().setHandler(this);
    g.edit().setEditable(platform::EditKeyboardMouse);
    sheets::fncFlexGridSetIme(g, 0);
    g.setRows(kFixedRows + kNewRows);
    g.setCols(3);
    g.setFixedRows(kFixedRows);
    g.setFixedCols(1);
    const QString keys[3] = {QStringLiteral("No"), QStringLiteral("Stress"),
                             QStringLiteral("Strain")};
    const QString row0[3] = {keys[0], QStringLiteral("Stress-Strain"),
                             QStringLiteral("Stress-Strain")};
    const int widths[3] = {fixedColWidth, width1, width2};
    for (int c = 0; c < 3; ++c) {
        g.setColKey(c, keys[c]);
        g.setTextMatrix(0, c, row0[c]);
        g.setTextMatrix(1, c, keys[c]);
        g.setTextMatrix(2, c, keys[c]);
        g.setColWidth(c, widths[c]);
        // Column 0 keeps the default type; only Stress and Strain are typed Double.
        if (c > 0) g.setColDataType(c, platform::ColDataType::Double);
    }
}

void SSEditor::setUpHeader(int mode) {
    FlexGrid& g = VSFlexGrid1;
    sheets::fncFlexGridMergeSetup(g, 0);
    // Mode 1 merges header cells freely and mode 0 never; any other mode raises. Rows 1 and 2 are
    // twice the height of row 0.
    if (mode != 0 && mode != 1) raise51("frmSS header mode", mode);
    g.setMergeCells(mode == 1 ? platform::MergeFree : platform::MergeNever);
    g.setRowHeight(0, 255);
    g.setRowHeight(1, 510);
    g.setRowHeight(2, 510);
    sheets::showHeaderRowsForMerge(g);
    itemRef(SSItem::MergeRows).checked = mode == 1;
}

void SSEditor::load() {
    // Reset on each load, so an improper strain range is announced again once per load.
    rangeWarned_ = false;
    // 1. (The position is the window's.) The caption.
    caption = kSSCaption;
    // 2. The toolbar's flag.
    itemRef(SSItem::ToolBar).checked = util::fncUtilIniGetBoolean(kSSSection, QStringLiteral("ToolBar"), true);
    // 3. The object kind; choosing it draws once and so creates chart window 15.
    int16_t kind = util::fncUtilIniGetInteger(kSSSection, QStringLiteral("Object"), 1);
    // A stored kind outside 1..4 falls back to 1.
    if (kind < 1 || kind > 4) kind = 1;
    setObjectKind(kind);
    // 4. Maximize Figure follows the chart window.
    setMaximizeFigure(stressStrainChartState() == util::kWindowMaximized);
    // 5. Sort by Strain.
    setSortByStrain(storedFlag(QStringLiteral("SortByStrain"), 1, 1) == 1);
    // 7. The grid (built before the new table empties it, so that it has cells to empty).
    buildGrid(util::fncUtilIniGetInteger(kSSSection, QStringLiteral("FixedColWidth0"), kDefaultWidth),
              util::fncUtilIniGetInteger(kSSSection, QStringLiteral("ColWidth1"), kDefaultWidth),
              util::fncUtilIniGetInteger(kSSSection, QStringLiteral("ColWidth2"), kDefaultWidth));
    // 6. A new table.
    fncSSEditNewFile();
    // 8. The file to edit.
    platform::FileDialogRequest open = fileRequest(caption + QStringLiteral(" - Open"),
                                                   QStringLiteral("*.ss"));
    const platform::FileDialogResult chosen = platform::chooseOpenFile(open);
    // Cancelling, choosing no path or a file that fails to read all leave the emptied table, named
    // as a new file.
    if (chosen.cancelled || chosen.paths.isEmpty() || !fncSSEditFileRead(chosen.paths.first())) {
        information(QStringLiteral("Create a Stress-Strain file."));
        caption = kSSCaption + QStringLiteral(" - (New File)");
    }
    // 9. The header.
    setUpHeader(storedFlag(QStringLiteral("MergeCells"), 0, 0));
    // 10. Numbers, cursor on the first data cell, scrolled to the top left.
    FlexGrid& g = VSFlexGrid1;
    // Numbers the data rows and gives each one the standard 255-twip height.
    sheets::fncFlexGridRenumber(g, kRowHeight, false);
    g.select(firstDataRow(), stressCol(), firstDataRow(), stressCol());
    g.setTopRow(firstDataRow());
    g.setLeftCol(g.fixedCols());
    // 11. The undo history starts with the table as loaded.
    sheets::fncFlexGridUndoInit(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
    // Set only after the header, the numbers and the undo history exist.
    loaded_ = true;
    // 12. Menus, then the curve of the loaded table.
    activate();
    // Draws the curve of the table as loaded, which also applies the sort by strain.
    fncSSEditFigureRefresh();
    tell();
}

// Undo and Redo follow the history. The row and width items start disabled, and mouseDown enables
// them only when a number cell or a header row is clicked.
void SSEditor::activate() {
    setEnabled(SSItem::Undo, gSSEditUndoLevel >= 1);
    setEnabled(SSItem::Redo, gSSEditRedoCount >= 1);
    for (SSItem i : {SSItem::Cut, SSItem::Copy, SSItem::Paste, SSItem::Delete, SSItem::SelectAll,
                     SSItem::SortRows})
        setEnabled(i, true);
    for (SSItem i : {SSItem::InsertRows, SSItem::DeleteRows, SSItem::AutoWidth, SSItem::DefaultWidth})
        setEnabled(i, false);
    itemRef(SSItem::MergeRows).checked = headerMode() == 1;
    tell();
}

// Turns off every edit item, so nothing acts on the grid during the unload.
void SSEditor::deactivate() {
    for (SSItem i : {SSItem::Undo, SSItem::Redo, SSItem::Cut, SSItem::Copy, SSItem::Paste,
                     SSItem::Delete, SSItem::SelectAll, SSItem::InsertRows, SSItem::DeleteRows,
                     SSItem::SortRows, SSItem::AutoWidth, SSItem::DefaultWidth})
        setEnabled(i, false);
    itemRef(SSItem::MergeRows).checked = headerMode() == 1;
    tell();
}

bool SSEditor::queryUnload() {
    // A saved table closes without asking.
    if (m_Saved) return true;
    const QString name = m_FileName.isEmpty() ? QStringLiteral("a new file") : m_FileName;
    const platform::Answer a = platform::messageBox(
        QStringLiteral("Save changes of Stress-Strain model in ") + name + QStringLiteral(" ?"),
        platform::Buttons::YesNoCancel, platform::Icon::Question);
    // Yes returns the save's result, so a failed or cancelled save keeps the window open; any
    // answer other than the three raises.
    switch (a) {
    case platform::Answer::Cancel:
        return false;
    case platform::Answer::Yes:
        return save();
    case platform::Answer::No:
        return true;
    default:
        raise51("frmSS.Form_QueryUnload answer", static_cast<int>(a));
    }
}

// ToolBar is written as the text True or False and the other keys as numbers. Column widths are
// written only while the grid has its three columns.
void SSEditor::unload() {
    deactivate();
    FlexGrid& g = VSFlexGrid1;
    const auto write = [](const char* key, const QString& value) {
        util::fncUtilIniWrite(kSSSection, QString::fromLatin1(key), value);
    };
    write("ToolBar", toolBarShown() ? QStringLiteral("True") : QStringLiteral("False"));
    write("Object", QString::number(objectKind_));
    write("SortByStrain", QString::number(check2_ ? 1 : 0));
    if (g.cols() >= 3) {
        write("FixedColWidth0", QString::number(g.colWidth(0)));
        write("ColWidth1", QString::number(g.colWidth(1)));
        write("ColWidth2", QString::number(g.colWidth(2)));
    }
    write("MergeCells", QString::number(headerMode()));
    // The module-wide undo history is dropped before this editor stops handling the grid's edits.
    sheets::fncFlexGridUndoDelete(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
    g.edit().setHandler(nullptr);
    loaded_ = false;
}

// --- Buttons and check boxes ---

bool SSEditor::save() {
    // A table that has never been named goes through Save As.
    if (m_FileName.isEmpty()) return saveAs();
    return fncSSEditFileWrite(m_FileName);
}

bool SSEditor::saveAs() {
    // The current file name is offered. Overwrite and create prompts are on and read-only files
    // are refused; a cancelled dialog returns false.
    platform::FileDialogRequest r = fileRequest(caption + QStringLiteral(" - Save As"), m_FileName);
    r.overwritePrompt = true;
    r.createPrompt = true;
    r.refuseReadOnly = true;
    const platform::FileDialogResult chosen = platform::chooseSaveFile(r);
    if (chosen.cancelled || chosen.paths.isEmpty()) return false;
    return fncSSEditFileWrite(chosen.paths.first());
}

void SSEditor::Command1_Click(int index) {
    // 0 saves, 1 asks the window to close (which runs the unsaved-changes question), and -1 is
    // Save As; any other index raises.
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        emit closeRequested();
        break;
    case -1:
        saveAs();
        break;
    default:
        raise51("frmSS.Command1_Click", index);
    }
}

void SSEditor::setMaximizeFigure(bool on) {
    // An unchanged value returns at once, so setting the same state twice neither resizes the
    // chart nor tells the window.
    if (check1_ == on) return;
    check1_ = on;
    Check1_Click();
    tell();
}

void SSEditor::setSortByStrain(bool on) {
    if (check2_ == on) return;
    check2_ = on;
    Check2_Click();
    tell();
}

void SSEditor::setObjectKind(int index) {
    // A kind outside 1..4 raises before anything changes; the same kind returns without a redraw.
    if (index < 1 || index > 4) raise51("frmSS.Option1", index);
    if (objectKind_ == index) return;
    objectKind_ = index;
    Option1_Click(index);
    tell();
}

void SSEditor::Check1_Click() {
    setStressStrainChartState(check1_ ? util::kWindowMaximized : util::kWindowNormal);
}

void SSEditor::Check2_Click() {
    FlexGrid& g = VSFlexGrid1;
    const int strain = strainCol();
    // Does nothing when the box is off, when there is no Strain column, or when there are no data
    // rows.
    if (!check2_ || strain < 0 || g.rows() <= g.fixedRows()) return;
    const int row = g.row(), col = g.col(), rowSel = g.rowSel(), colSel = g.colSel();
    g.select(firstDataRow(), strain, lastDataRow(), strain);
    // The shared SortOrder setting is set to 0 before the sort, and the user's selection is put
    // back afterwards.
    util::fncUtilIniWrite(sheets::kFlexGridSection, QStringLiteral("SortOrder"), QStringLiteral("0"));
    sheets::fncFlexGridSort(g, 2, strain);
    g.select(row, col, rowSel, colSel);
    sheets::fncFlexGridHighlightHeaders(g);
}

void SSEditor::Option1_Click(int) {
    fncSSEditFigureRefresh();
}

// --- Menus and toolbar ---

void SSEditor::mnuEditEdit_Click(int index) {
    // Cut and Delete always count as changes, Paste only when fncFlexGridPaste reports one; Copy
    // and Select All change nothing. Undo and Redo are refreshed in every case.
    FlexGrid& g = VSFlexGrid1;
    bool changedCells = false;
    switch (index) {
    case 0:
        sheets::fncFlexGridCut(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        changedCells = true;
        break;
    case 1:
        sheets::fncFlexGridCopy(g);
        break;
    case 2:
        changedCells = sheets::fncFlexGridPaste(g, 1, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        break;
    case 3:
        sheets::fncFlexGridDelete(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        changedCells = true;
        break;
    case 4:
        sheets::fncFlexGridSelectAll(g);
        break;
    default:
        raise51("frmSS.mnuEditEdit_Click", index);
    }
    if (changedCells) {
        markUnsaved();
        fncSSEditFigureRefresh();
    }
    refreshUndoRedo();
}

void SSEditor::mnuEditGridColumn_Click(int index) {
    switch (index) {
    case 0:
        sheets::fncFlexGridColumnAutoSize(VSFlexGrid1);
        break;
    case 1:
        sheets::fncFlexGridColumnWidthDefault(VSFlexGrid1);
        break;
    default:
        raise51("frmSS.mnuEditGridColumn_Click", index);
    }
    // The width commands leave the curve alone but still mark the table unsaved.
    markUnsaved();
    refreshUndoRedo();
}

void SSEditor::mnuEditGridRow_Click(int index) {
    FlexGrid& g = VSFlexGrid1;
    switch (index) {
    case 0:
        sheets::fncFlexGridRowsInsert(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        markUnsaved();
        fncSSEditFigureRefresh();
        break;
    case 1:
        sheets::fncFlexGridRowsDelete(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        markUnsaved();
        fncSSEditFigureRefresh();
        break;
    case 2: {
        // Flips the merge check and applies MergeFree or MergeNever, the same mapping setUpHeader
        // uses. The curve is not redrawn.
        SSItemState& merge = itemRef(SSItem::MergeRows);
        merge.checked = !merge.checked;
        g.setMergeCells(merge.checked ? platform::MergeFree : platform::MergeNever);
        sheets::showHeaderRowsForMerge(g);
        markUnsaved();
        break;
    }
    case 3:
        // A cancelled sort dialog returns before marking the table unsaved or refreshing Undo and
        // Redo.
        if (sheets::fncFlexGridSort(g, 2, 0, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex) ==
            util::kDialogCancelled)
            return;
        markUnsaved();
        fncSSEditFigureRefresh();
        break;
    default:
        raise51("frmSS.mnuEditGridRow_Click", index);
    }
    refreshUndoRedo();
}

void SSEditor::mnuEditUndo_Click(int index) {
    FlexGrid& g = VSFlexGrid1;
    switch (index) {
    case 0:
        // With an undo level of 0 there is nothing to undo, and the method returns with nothing
        // changed.
        if (gSSEditUndoLevel < 1) return;
        sheets::fncFlexGridUndo(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        break;
    case 1:
        // Likewise, a redo count of 0 returns with nothing changed.
        if (gSSEditRedoCount < 1) return;
        sheets::fncFlexGridRedo(g, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        break;
    default:
        raise51("frmSS.mnuEditUndo_Click", index);
    }
    // The table now differs from what was last saved or read, or may: closing must ask.
    markUnsaved();
    fncSSEditFigureRefresh();
    refreshUndoRedo();
}

void SSEditor::mnuToolBar_Click(int index) {
    if (index != 0) raise51("frmSS.mnuToolBar_Click", index);
    SSItemState& bar = itemRef(SSItem::ToolBar);
    // The toolbar flag is the ToolBar item's checked state; layoutRequested makes the window lay
    // itself out again.
    bar.checked = !bar.checked;
    tell();
    emit layoutRequested();
}

void SSEditor::mnuToolOption_Click() {
    // The curve follows whatever the dialog changed, and is redrawn even when it failed.
    struct Redraw {
        SSEditor& e;
        ~Redraw() { e.fncSSEditFigureRefresh(); }
    } redraw{*this};
    // With no options opener registered, only the redraw runs.
    if (app::openers().options) app::openers().options(false);
}

void SSEditor::Toolbar1_ButtonClick(const QString& key) {
    // Each toolbar key reuses its menu handler with that item's index; an unknown key raises.
    if (key == QLatin1String("Cut")) return mnuEditEdit_Click(0);
    if (key == QLatin1String("Copy")) return mnuEditEdit_Click(1);
    if (key == QLatin1String("Paste")) return mnuEditEdit_Click(2);
    if (key == QLatin1String("Undo")) return mnuEditUndo_Click(0);
    if (key == QLatin1String("Redo")) return mnuEditUndo_Click(1);
    if (key == QLatin1String("Option")) return mnuToolOption_Click();
    platform::raiseInternalError("frmSS.Toolbar1_ButtonClick: " + key.toStdString());
}

void SSEditor::refreshUndoRedo() {
    setEnabled(SSItem::Undo, gSSEditUndoLevel >= 1);
    setEnabled(SSItem::Redo, gSSEditRedoCount >= 1);
    tell();
}

// --- The file ---

void SSEditor::fncSSEditNewFile() {
    // Empties the data cells but keeps the row count and the headers; the new table counts as
    // saved.
    m_FileName.clear();
    m_Saved = true;
    FlexGrid& g = VSFlexGrid1;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            g.updateCell(r, c, [](platform::GridCell& cell) { cell = platform::GridCell(); });
    tell();
}

bool SSEditor::fncSSEditFileRead(const QString& fileName) {
    // The file must be findable, then readable, then parsable. Each failure shows a message and
    // returns before the grid is touched.
    if (!util::isFindableFile(fileName)) {
        information(QStringLiteral("Can't open ") + fileName);
        return false;
    }
    QString why;
    const std::optional<QByteArray> bytes = platform::readWholeFile(fileName, &why);
    if (!bytes) {
        information(QStringLiteral("Can't read ") + fileName + QStringLiteral(" (") + why +
                    QStringLiteral(")."));
        return false;
    }
    const std::optional<std::vector<SSPoint>> points = parseStressStrainText(*bytes);
    if (!points) {
        information(kUnknownFileType);
        return false;
    }
    platform::BusyCursor busy;
    FlexGrid& g = VSFlexGrid1;
    {
        sheets::RedrawSuspended quiet(g);
        // Shrinking to the fixed rows first drops every old data row; then exactly one row is made
        // per point.
        g.setRows(g.fixedRows());
        g.setRows(g.fixedRows() + static_cast<int>(points->size()));
        const int stress = stressCol(), strain = strainCol();
        int r = g.fixedRows();
        for (const SSPoint& p : *points) {
            g.setTextMatrix(r, stress, p.stress);
            g.setTextMatrix(r, strain, p.strain);
            ++r;
        }
    }
    // Numbering runs after the redraw suspension ends.
    sheets::fncFlexGridRenumber(g, kRowHeight, false);
    caption = fileCaption(fileName);
    m_FileName = fileName;
    m_Saved = true;
    tell();
    return true;
}

bool SSEditor::fncSSEditFileWrite(const QString& fileName) {
    // On a failed write, the caption, the name and the saved flag keep their old values.
    platform::BusyCursor busy;
    QString why;
    if (!platform::writeWholeFile(fileName, stressStrainFileBytes(VSFlexGrid1, stressCol(), strainCol()),
                                  &why)) {
        information(QStringLiteral("Can't write ") + fileName + QStringLiteral(" (") + why +
                    QStringLiteral(")."));
        return false;
    }
    caption = fileCaption(fileName);
    m_FileName = fileName;
    m_Saved = true;
    tell();
    return true;
}

// --- The curve ---

void SSEditor::cleanCells() {
    FlexGrid& g = VSFlexGrid1;
    const int stress = stressCol(), strain = strainCol();
    if (stress < 0 || strain < 0) return;
    const QString zero = QStringLiteral("0");
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        // Any cell whose text does not parse as a number is written as 0, so that the table and
        // the curve agree.
        if (!util::parseNumber(g.textMatrix(r, strain))) g.setTextMatrix(r, strain, zero);
        if (!util::parseNumber(g.textMatrix(r, stress))) g.setTextMatrix(r, stress, zero);
    }
}

SSTable SSEditor::tablePoints() const {
    const FlexGrid& g = VSFlexGrid1;
    const int stress = stressCol(), strain = strainCol();
    SSTable t;
    if (stress < 0 || strain < 0) return t;
    t.reserve(static_cast<size_t>(g.rows()));
    // One point per data row, in row order, as stress then strain; text that does not parse counts
    // as 0.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        t.push_back({util::parseNumber(g.textMatrix(r, stress)).value_or(0),
                     util::parseNumber(g.textMatrix(r, strain)).value_or(0)});
    return t;
}

void SSEditor::drawCurve(const SSTable& table) {
    // Cleared first, so sampling_ stays empty on every early return.
    sampling_ = {};
    platform::ChartData* chart = showStressStrainChart();
    if (charts::ChartWindow* w = charts::gChartForms.loaded(kSSChartKind)) w->setLegendShown(false);
    // A missing chart, or one with fewer than two columns, gets no curve.
    if (!chart || chart->columnCount() < 2) return;
    const platform::ChartData::RedrawSuspension quiet(*chart);
    // Kinds 0 and 1 are labelled compression and all others tension; the range is read for a kind
    // of at least 1.
    const bool solid = objectKind_ <= 1;
    chart->setAxisTitle(platform::ChartAxis::X, solid ? QStringLiteral("Compression Strain (%)")
                                                      : QStringLiteral("Tension Strain (%)"));
    chart->setAxisTitle(platform::ChartAxis::Y, solid ? QStringLiteral("Compression Stress")
                                                      : QStringLiteral("Tension Stress"));
    const charts::StrainRange range = charts::readStrainRange(objectKind_ < 1 ? 1 : objectKind_);
    if (const QString problem = charts::improperStrainRangeText(range); !problem.isEmpty()) {
        clearStressStrainCurve(*chart);
        // An improper range clears the curve every time but warns only once until the next load.
        if (!rangeWarned_) {
            rangeWarned_ = true;
            information(problem);
        }
        return;
    }
    sampling_ = drawStressStrainCurve(*chart, table, range);
}

void SSEditor::fncSSEditFigureRefresh() {
    SSTable table;
    {
        // Cleaning, sorting and reading happen under one grid redraw suspension, so the table
        // repaints once.
        sheets::RedrawSuspended quiet(VSFlexGrid1);
        cleanCells();
        Check2_Click();
        table = tablePoints();
    }
    // A chart that cannot take the curve (a divisor that is no number) leaves it as it is;
    // the table's own state is already settled above.
    try {
        drawCurve(table);
    } catch (const platform::ChartDivisorError&) {
    } catch (const platform::ChartRangeError&) {
    }
}

// --- Grid events ---

void SSEditor::startEdit(int, int, bool&) {
    // Selects all of the editor's text, so typing replaces the old value.
    VSFlexGrid1.edit().setEditSelection(0, static_cast<int>(VSFlexGrid1.edit().editText().size()));
}

void SSEditor::keyPressEdit(int row, int col, int& keyAscii) {
    switch (keyAscii) {
    case platform::gridkey::Return:
        // Return moves the cursor one row down in the same column, except on the last data row;
        // Escape and Tab pass through.
        if (row != lastDataRow()) {
            const int r = row + 1, c = VSFlexGrid1.col();
            VSFlexGrid1.select(r, c, r, c);
            VSFlexGrid1.showCell(r, c);
        }
        return;
    case platform::gridkey::Escape:
    case platform::gridkey::Tab:
        return;
    default:
        break;
    }
    if (!isDataColumn(col)) return;
    // In the Stress and Strain columns, a key the -Double rule refuses is set to 0 and a beep
    // sounds.
    if (!util::isKeyAllowed(keyAscii, QStringLiteral("-Double"))) {
        keyAscii = 0;
        platform::playSoundOrBeep(QString()); // no sound file: the system beep
    }
}

void SSEditor::validateEdit(int row, int col, bool& cancel) {
    const QString text = VSFlexGrid1.edit().editText();
    // Any changed text marks the table unsaved, even when the edit is cancelled below.
    if (text != VSFlexGrid1.textMatrix(row, col)) markUnsaved();
    // An empty entry is accepted; only non-empty text that does not parse cancels the edit.
    if (isDataColumn(col) && !text.isEmpty() && !util::parseNumber(text)) {
        information(kNumericRequired);
        cancel = true;
    }
    tell();
}

void SSEditor::afterEdit(int, int) {
    // A paste writes its block cell by cell and redraws once at its end: a sort by strain
    // between two cells of one pasted row would split the row.
    if (sheets::fncFlexGridPasteRunning()) return;
    // The refresh (clean, sort, redraw) runs before the undo snapshot, so the snapshot holds the
    // cleaned and sorted table.
    app::runCommand(QStringLiteral("frmSS.VSFlexGrid1_AfterEdit"), [this] {
        fncSSEditFigureRefresh();
        sheets::fncFlexGridUndoSave(VSFlexGrid1, gSSEditUndoLevel, gSSEditRedoCount, kUndoIndex);
        refreshUndoRedo();
    });
}

void SSEditor::keyDown(int& keyCode, int shift) {
    app::runCommand(QStringLiteral("frmSS.VSFlexGrid1_KeyDown"), [&] {
        // A true result means cells changed, and only then is the table marked unsaved and
        // redrawn.
        if (sheets::fncFlexGridKeyDown(VSFlexGrid1, keyCode, shift, gSSEditUndoLevel,
                                       gSSEditRedoCount, kUndoIndex)) {
            markUnsaved();
            fncSSEditFigureRefresh();
        }
        refreshUndoRedo();
    });
}

void SSEditor::keyPress(int&) {
    sheets::fncFlexGridHighlightHeaders(VSFlexGrid1);
}

void SSEditor::keyUp(int&, int) {
    sheets::fncFlexGridHighlightHeaders(VSFlexGrid1);
}

void SSEditor::mouseDown(const platform::GridMouse& m) {
    // A right click only asks for the Edit popup, and buttons other than left are ignored.
    if (m.button == platform::ButtonRight) {
        emit popupRequested();
        return;
    }
    if (m.button != platform::ButtonLeft) return;
    sheets::fncFlexGridHighlightHeaders(VSFlexGrid1);
    // Header rows turn on the width commands. A number cell (column 0 below the headers) turns on
    // the row commands and turns off Delete.
    const bool header = m.row >= 0 && m.row < VSFlexGrid1.fixedRows();
    const bool number = !header && m.col == 0;
    setEnabled(SSItem::Delete, !number);
    setEnabled(SSItem::InsertRows, number);
    setEnabled(SSItem::DeleteRows, number);
    setEnabled(SSItem::AutoWidth, header);
    setEnabled(SSItem::DefaultWidth, header);
    tell();
}

void SSEditor::mouseMove(const platform::GridMouse& m) {
    if (m.button & platform::ButtonLeft) sheets::fncFlexGridHighlightHeaders(VSFlexGrid1);
}

void SSEditor::afterScroll(int oldTopRow, int, int newTopRow, int) {
    // Hands the old and new top rows to the shared scroll-step routine.
    sheets::fncFlexGridScrollStep(VSFlexGrid1, oldTopRow, newTopRow);
}

} // namespace kova::sseditor
