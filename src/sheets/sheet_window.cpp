#include "sheets/sheet_window.h"

#include "frame/frame.h"
#include "model/members.h"
#include "model/readers.h"
#include "platform/archive.h"
#include "platform/flexgrid_toolkit.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "platform/window_index.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_rows.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/sheet_activation.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_layout.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QFileInfo>
#include <string>

namespace kova::sheets {

using platform::FlexGrid;
using platform::GridAlign;

SheetForms gGridForms;

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kMemberCount = 6;

int storedInteger(int16_t kind, const char* word, int col, int defaultValue) {
    return util::fncUtilIniGetInteger(kSheetClass, sheetSettingKey(kind, word, col),
                                      static_cast<int16_t>(defaultValue));
}

void write(int16_t kind, const char* word, int col, int value) {
    util::fncUtilIniWrite(kSheetClass, sheetSettingKey(kind, word, col), QString::number(value));
}

// The look stored for a kind's sheet: a width for every column of its layout and the
// header mode. A stored header mode other than 0 or 1 reads as 0.
SheetLook storedLook(int16_t kind, int cols, int fixedCols) {
    SheetLook look;
    for (int c = 0; c < cols; ++c) {
        const char* word = c < fixedCols ? "FixedColWidth" : "ColWidth";
        const bool stored =
            !util::fncUtilIniGetString(kSheetClass, sheetSettingKey(kind, word, c), QString()).isEmpty();
        look.widths.push_back(stored ? storedInteger(kind, word, c, kDefaultWidth) : -1);
    }
    const int mode = storedInteger(kind, "MergeCells", -1, 0);
    look.mergeCells = mode == 1 ? 1 : 0;
    return look;
}

void information(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information);
}

// The kind's member of the working copy, cell data only. A missing working copy, or one
// with fewer than six members, leaves the empty rows without a word. A member that
// cannot be read is reported ("Can't read the Solid sheet." and the reason) and false:
// the sheet does not open, since the empty sheet in its place would be written over the
// member when it closes.
bool loadMember(FlexGrid& grid, int16_t kind) {
    const QString copy = model::workingCopyPath();
    if (!QFileInfo(copy).isFile()) return true;
    QString why;
    const std::optional<int> count = platform::archiveMemberCount(copy, &why);
    if (count && *count < kMemberCount) return true;
    bool loaded = false;
    {
        platform::BusyCursor busy;
        loaded = model::fncMainLoadObjectGrid(grid, kind, model::ContentData, &why);
    }
    if (loaded || why.isEmpty()) return true;
    information(QStringLiteral("Can't read the ") +
                model::sheetName(static_cast<model::ObjectKind>(kind)) +
                QStringLiteral(" sheet.\n") + why);
    return false;
}

} // namespace

QString sheetSettingKey(int16_t kind, const char* word, int col) {
    return QString::number(kind) + QString::fromLatin1(word) +
           (col < 0 ? QString() : QString::number(col));
}

std::vector<int> finishLoadedSheet(FlexGrid& grid, int16_t kind, const SheetLook& look) {
    // Widths; headers centred both ways, data cells left and vertically centred.
    for (int c = 0; c < grid.cols(); ++c) {
        const size_t i = static_cast<size_t>(c);
        if (i < look.widths.size() && look.widths[i] >= 0) grid.setColWidth(c, look.widths[i]);
        grid.setFixedAlignment(c, GridAlign::CenterCenter);
        if (c >= grid.fixedCols()) grid.setColAlignment(c, GridAlign::LeftCenter);
    }
    // Merging and the header rows of the header mode.
    fncFlexGridMergeSetup(grid, 0);
    grid.setMergeCells(look.mergeCells == 1 ? platform::MergeFree : platform::MergeNever);
    grid.setRowHeight(0, 255);
    grid.setRowHeight(1, 510);
    grid.setRowHeight(2, 510);
    showHeaderRowsForMerge(grid);
    // Columns never sized: as wide as their content with the header rows shown.
    std::vector<int> autoWidth(size_t(grid.cols()), -1);
    for (int c = 0; c < grid.cols(); ++c) {
        const size_t i = static_cast<size_t>(c);
        if (i < look.widths.size() && look.widths[i] >= 0) continue;
        autoWidth[i] = platform::contentColumnWidth(grid, c, 0, grid.rows() - 1,
                                                    platform::kContentDigits,
                                                    platform::kContentWidthLeast,
                                                    platform::kContentWidthCap,
                                                    platform::kContentWidthCap);
        grid.setColWidth(c, autoWidth[i]);
    }
    // Colours of the headers, copied down to the data cells with the row numbers.
    fncGridHeaderColors(grid, kind, kInputTextColor);
    fncFlexGridRenumber(grid, 255, false);
    // The cursor on the first data cell, scrolled to the top left.
    if (grid.rows() > grid.fixedRows() && grid.cols() > grid.fixedCols()) {
        const int r = grid.fixedRows(), c = grid.fixedCols();
        grid.select(r, c, r, c);
        grid.setTopRow(r);
        grid.setLeftCol(c);
    }
    fncMainSetTypeCellColors(grid, kind);
    return autoWidth;
}

bool SheetWindow::load() {
    // 1. The tag, before anything reads a setting under it.
    const int16_t kind = platform::gIdx;
    const SheetLayout& layout = sheetLayout(static_cast<model::ObjectKind>(kind)); // 51 outside 0..5
    kind_ = kind;
    events.setKind(kind);
    // 2. The window state: a sheet closed maximised comes back maximised; minimised, or a
    // state the program never stores, comes back normal.
    windowState = storedInteger(kind, "WindowState", -1, util::kWindowNormal) ==
                          util::kWindowMaximized
                      ? util::kWindowMaximized
                      : util::kWindowNormal;
    // 3. Opened during a run, the sheet cannot be closed by the user.
    closeGreyed = platform::closeGreyedAtLoad();
    // 4. and 5. Editable from keyboard and mouse; the input method closed.
    toolTip = kSheetToolTip;
    VSFlexGrid1.edit().setHandler(&events);
    VSFlexGrid1.edit().setEditable(platform::EditKeyboardMouse);
    fncFlexGridSetIme(VSFlexGrid1, 0);
    // 6. The kind's layout.
    caption = layout.caption;
    layOutSheetGrid(VSFlexGrid1, static_cast<model::ObjectKind>(kind));
    // 8. The contents (cell data only: columns and headers stay as laid out).
    if (!loadMember(VSFlexGrid1, kind)) return false;
    // 7., 9. to 15. The look stored for the kind, colours, numbers, cursor.
    autoWidth_ = finishLoadedSheet(VSFlexGrid1, kind,
                      storedLook(kind, VSFlexGrid1.cols(), VSFlexGrid1.fixedCols()));
    // 16. A fresh undo history.
    const size_t k = static_cast<size_t>(kind);
    fncFlexGridUndoInit(VSFlexGrid1, gUndoLevel[k], gRedoCount[k], kind);
    loaded_ = true;
    // 17. The main window's commands.
    activate();
    return true;
}

bool SheetWindow::unload(int16_t state) {
    if (!loaded_) return true;
    const bool ending = app::programEnding();
    // A paste is writing the grid: its cells would be lost half-way.
    if (fncFlexGridPasteRunning() && !ending) return false;
    // What is typed in an open cell editor is stored first; refused text keeps it open.
    platform::GridEdit& edit = VSFlexGrid1.edit();
    if (!edit.commitBeforeCommand()) {
        if (!ending) return false;
        edit.cancel();
    }
    // 1. The window state.
    write(kind_, "WindowState", -1, state);
    // 3. The contents, as the kind's member of the working copy. Written before the
    // commands go off, so that a sheet that must stay open stays as it was.
    QString why;
    if (!model::fncMainSaveObjectGrid(VSFlexGrid1, kind_, model::ContentAll, &why) && !ending) {
        if (why.endsWith(QLatin1Char('.'))) why.chop(1);
        information(QStringLiteral("Can't save the ") +
                    model::sheetName(static_cast<model::ObjectKind>(kind_)) +
                    QStringLiteral(" sheet (") + why + QStringLiteral(")."));
        return false;
    }
    // 2. The main window's sheet commands off.
    deactivate();
    loaded_ = false;
    // 4. One width key per column present, 5. the header mode.
    for (int c = 0; c < VSFlexGrid1.cols(); ++c)
        if (size_t(c) >= autoWidth_.size() || autoWidth_[size_t(c)] != VSFlexGrid1.colWidth(c))
            write(kind_, c < VSFlexGrid1.fixedCols() ? "FixedColWidth" : "ColWidth", c,
              VSFlexGrid1.colWidth(c));
    write(kind_, "MergeCells", -1, VSFlexGrid1.mergeCells());
    // 6. The undo files.
    const size_t k = static_cast<size_t>(kind_);
    fncFlexGridUndoDelete(VSFlexGrid1, gUndoLevel[k], gRedoCount[k], kind_);
    return true;
}

void SheetWindow::activate() {
    if (loaded_) fncGridFormActivate(kind_, VSFlexGrid1.mergeCells());
}

void SheetWindow::deactivate() {
    fncGridFormDeactivate(kind_, VSFlexGrid1.mergeCells());
}

SheetWindow& SheetForms::operator[](int kind) {
    if (kind < 0 || kind >= static_cast<int>(slots_.size()))
        platform::raiseInternalError("gGridForms: kind " + std::to_string(kind));
    std::unique_ptr<SheetWindow>& slot = slots_[static_cast<size_t>(kind)];
    if (!slot) slot = std::make_unique<SheetWindow>();
    return *slot;
}

SheetWindow* SheetForms::loaded(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(slots_.size())) return nullptr;
    SheetWindow* w = slots_[static_cast<size_t>(kind)].get();
    return w && w->isLoaded() ? w : nullptr;
}

} // namespace kova::sheets
