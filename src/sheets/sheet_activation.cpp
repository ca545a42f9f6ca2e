#include "sheets/sheet_activation.h"

#include "frame/command_surface.h"
#include "frame/frame_layout.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_undo.h"

#include <QString>
#include <string>

namespace kova::sheets {

namespace {

const QString kSetting = QStringLiteral("mnuObjectSetting");

void set(const char* name, int16_t index, bool on, const char* key = "") {
    app::setEnabledMirrored(QString::fromLatin1(name), index, on, QString::fromLatin1(key));
}

void checkKind(const char* where, int16_t kind) {
    if (kind < model::KindBeam || kind > model::KindExternal)
        platform::raiseInternalError(std::string(where) + ": kind " + std::to_string(kind));
}

// Both handlers run the same sequence; `on` tells them apart.
void setSheetCommands(int16_t kind, int mergeCells, bool on) {
    app::CommandSurface& s = app::commands();
    const size_t k = static_cast<size_t>(kind);
    // 1. File, Edit.
    set("mnuFilePrint", 1, on, "Print");
    set("mnuEditUndo", 0, on && gUndoLevel[k] > 0, "Undo");
    set("mnuEditUndo", 1, on && gRedoCount[k] > 0, "Redo");
    set("mnuEditEdit", 0, on, "Cut");
    set("mnuEditEdit", 1, on, "Copy");
    set("mnuEditEdit", 2, on, "Paste");
    set("mnuEditEdit", 3, on);
    set("mnuEditEdit", 4, on);
    // Insert and Delete Rows and the column widths follow the left mouse button.
    set("mnuEditGridRow", 0, false);
    set("mnuEditGridRow", 1, false);
    set("mnuEditGridRow", 2, on);
    s.setItemChecked(QStringLiteral("mnuEditGridRow"), 2, mergeCells == 1);
    set("mnuEditGridRow", 3, on);
    set("mnuEditGridColumn", 0, false);
    set("mnuEditGridColumn", 1, false);
    set("mnuEditSaveAs", app::kNoIndex, on);
    // 2. The kind's Object item: "Add Solid" while the Solid sheet is active.
    if (kind != model::KindBeam) {
        const QString tag = s.itemTag(kSetting, kind);
        s.setItemCaption(kSetting, kind, on ? QStringLiteral("Add ") + tag : tag);
        s.setButtonToolTip(tag, s.itemCaption(kSetting, kind));
        set("mnuObjectDefault", 0, on);
        set("mnuObjectDefault", 1, on);
    }
    // 3. Chart: the kinds with a material law.
    set("mnuObjectChart", app::kNoIndex, on && kind != model::KindBeam && kind != model::KindExternal,
        "Chart");
    // 4. Figure and the Window commands.
    set("mnuObjectFigure", app::kNoIndex, on, "Figure");
    for (int16_t i = 0; i < 5; ++i)
        set("mnuWindowArrange", i, on);
    for (int16_t i = 0; i < 3; ++i)
        set("mnuWindowAll", i, on);
}

} // namespace

void fncGridFormActivate(int16_t kind, int mergeCells) {
    checkKind("frmGrid.Form_Activate", kind);
    setSheetCommands(kind, mergeCells, true);
}

void fncGridFormDeactivate(int16_t kind, int mergeCells) {
    checkKind("frmGrid.Form_Deactivate", kind);
    setSheetCommands(kind, mergeCells, false);
}

} // namespace kova::sheets
