// The input sheet window "frmGrid" without its widgets: its grid VSFlexGrid1, the grid's
// event handler, and what the window does when it is loaded (layout of its kind, stored
// column widths and header mode, the kind's member of the working copy, colours, the
// cursor, a fresh undo history, the main window's commands) and when it is closed (the
// member written back, widths and header mode stored, the undo files removed). One
// window per object kind lives in the registry gGridForms; a closed window keeps its
// slot, and the next request loads it again from the beginning.
//
// Settings, section "frmGrid", keys prefixed with the tag (the kind as text): "WindowState",
// "FixedColWidth" & column, "ColWidth" & column (twips, default 800) and "MergeCells"
// (the header mode, 0 or 1, default 0).
#pragma once

#include "platform/flexgrid.h"
#include "sheets/sheet_events.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace kova::sheets {

inline const QString kSheetClass = QStringLiteral("frmGrid");
// The object name of the sheet's grid, as the commands ask for the focused control.
inline const QString kSheetGridName = QStringLiteral("VSFlexGrid1");
inline const QString kSheetToolTip = QStringLiteral("Right click to pop-up");

// The settings key of a sheet: tag & word & column ("1ColWidth4"); no column for -1.
QString sheetSettingKey(int16_t kind, const char* word, int col = -1);

// What the load reads from the settings for the look of a sheet.
struct SheetLook {
    std::vector<int> widths; // twips, by column; -1 or missing: never sized
    int mergeCells = 0;      // 0 one header row with the full names, 1 two merged rows
};

// Steps of the load after the layout and the contents: widths and alignments, merging
// and header rows, header colours, row numbers, the cursor on the first data cell and
// the Type colours. A column never sized opens as wide as its content (numbers at 6
// significant digits, within a cap); the widths so given are returned by column (-1
// for a stored width), so that only the widths the user changes are stored.
std::vector<int> finishLoadedSheet(platform::FlexGrid& grid, int16_t kind, const SheetLook& look);

class SheetWindow {
public:
    SheetWindow() = default;
    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    // Loads the sheet of the kind in platform::gIdx (0..5, else internal error 51). False,
    // with the sheet not loaded, when its member cannot be read: "Can't read the Solid
    // sheet." and the member's message (a missing working copy, or one with fewer than
    // six members, loads an empty sheet without a word).
    bool load();
    bool isLoaded() const { return loaded_; }
    // Closes the sheet with the window state it had (util::kWindowNormal, ...). False when
    // it stays open: while a paste writes its cells, when an open cell editor's text is
    // refused, or when the member cannot be written ("Can't save the Solid sheet
    // (REASON)."); once the program is ending it always closes.
    bool unload(int16_t windowState);

    // The main window's commands follow the sheet (sheet_activation.h).
    void activate();
    void deactivate();

    int16_t kind() const { return kind_; }
    QString tag() const { return QString::number(kind_); }

    platform::FlexGrid VSFlexGrid1;
    SheetEvents events{VSFlexGrid1};

    // What the widget applies after the load.
    QString caption;
    QString toolTip;
    int16_t windowState = 0; // as stored: maximised comes back maximised, anything else normal
    bool closeGreyed = false; // opened during a run: the Close command stays greyed

private:
    int16_t kind_ = 0;
    bool loaded_ = false;
    std::vector<int> autoWidth_; // by column: the width its content gave it; -1 stored
};

class SheetForms {
public:
    // The window of the kind, made when its slot is empty (not loaded). A kind outside
    // 0..5 is internal error 51.
    SheetWindow& operator[](int kind);
    // The loaded window of the kind, or null.
    SheetWindow* loaded(int kind) const;

private:
    std::array<std::unique_ptr<SheetWindow>, 6> slots_;
};

extern SheetForms gGridForms;

} // namespace kova::sheets
