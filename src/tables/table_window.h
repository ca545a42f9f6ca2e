// The result table window "frmTable" without its widgets: everything the window decides.
// One model per table kind lives in the registry (gTableForms); the widget shows the
// model's grid and forwards its events here, and the writers of results write into the
// grid whether a widget shows it or not.
//
// Kinds: 0 Solid, 1 Bar, 2 PreTendon, 3 PosTendon, 4 External (object_tables.h),
// 5 Section Parameter (model/section_table.h), 6 Solver (solver/solver_table.h), 7 Log
// (solver/log.h). Every kind keeps in [frmTable], under keys that begin with its tag:
// "WindowState", "FixedColWidth<c>", "ColWidth<c>" (c counts all columns) and
// "MergeCells".
//
// The registry: gTableForms[k] loads the window of kind k when its slot is empty (a
// window closed by the user or by Close All leaves its slot empty), so whoever reaches a
// table (to show, read or write it) finds it laid out. Writers that must not bring a
// closed table back ask gTableForms.isOpen(k), which never loads.
#pragma once

#include "platform/flexgrid.h"
#include "platform/grid_edit.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kova::tables {

inline constexpr int kTableKindCount = 8; // 0 Solid .. 7 Log
inline constexpr int kTableSlots = 9;     // slot 8 is never used
inline constexpr int kTableSection = 5;
inline constexpr int kTableSolver = 6;
inline constexpr int kTableLog = 7;

inline const QString kTableClass = QStringLiteral("frmTable");
inline const QString kTableGridName = QStringLiteral("VSFlexGrid1");
inline const QString kTableToolTip = QStringLiteral("Right click to pop-up");

// Height of a data row and of header row 0; rows 1 and 2 are twice as high (twips).
inline constexpr int kTableRowHeight = 255;
// The width of a column without a stored width, and the largest width that is stored.
inline constexpr int kDefaultColWidth = 800;
inline constexpr int kMaxStoredColWidth = 32767;

// "Table - Solid (Compression +)" ... "Table - Log"; another kind is internal error 51.
QString tableCaption(int kind);
// The [frmTable] key of a setting of a kind: "6WindowState", "6MergeCells",
// "6ColWidth19", "5FixedColWidth0".
QString tableSettingKey(int kind, const char* name);
QString tableWidthKey(int kind, int col, int fixedCols);

// The value a width is stored as: 0 to 32767 twips.
int16_t storedColWidth(int twips);

// The width the main window gives a table window's grid when the window fills its area
// for child windows (twips), as the windows tell it; 0 or no teller: no such area (no
// display). Text columns never sized open as wide as their longest text within this
// width less the fixed columns (tableTextRoom), so that a maximised window shows them
// whole; without an area, within the largest width a column stores.
void installTableAreaWidth(std::function<int()> twips);
int tableTextRoom(const platform::FlexGrid& grid);

// A table window opens large enough to show its shown header rows and fixed columns, its
// first 8 data columns and first 15 data rows (rows still to come counted at the data-row
// height): the grid's size for that in twips, width and height.
inline constexpr int kOpeningDataCols = 8;
inline constexpr int kOpeningDataRows = 15;
QSize tableOpeningTwips(const platform::FlexGrid& grid);

// One command of the main window a table window switches: the menu item (name, index),
// the state it gets, and the toolbar button that follows the item (empty: none).
struct TableCommand {
    const char* item;
    int16_t index;
    bool enabled;
    const char* button;
};
// The commands a table of the kind sets when it is activated (activating) or
// deactivated, in the job state. The Merge Rows check mark is set apart. A kind outside
// 0 to 7 or a job state outside 0 to 4 is internal error 51.
std::vector<TableCommand> tableCommandStates(int kind, int16_t jobState, bool activating);

class TableWindow : public QObject, public platform::GridHandler {
    Q_OBJECT
public:
    TableWindow();
    ~TableWindow() override;

    // Builds the window of the kind in gIdx, in this order: the tag; the stored window
    // state (outside 0 to 2: normal); Close greyed in job state 1; the read-only grid
    // without input method; caption and the kind's layout; widths and alignments; the
    // log file (Log only); header merging and row heights; numbering (not the Log) and
    // the first data cell current. Activation follows when the window becomes the
    // active child.
    void load();
    bool isLoaded() const { return loaded_; }
    // Closes the window: writes its window state, deactivates, writes every width and
    // the merge setting, and for the Log saves the log file (a failure is shown in a box
    // and the close goes on). The model is dead afterwards.
    void unload(int16_t windowState);

    int kind() const { return kind_; }
    QString tag() const { return QString::number(kind_); }
    // The grid of the kind (valid once loaded).
    platform::FlexGrid& grid() const;

    // The main window's commands for a table (tableCommandStates) and the Merge Rows
    // check mark from the grid's merge setting.
    void activate();
    void deactivate();

    // The grid's events (GridHandler). An error raised here is shown through the message
    // port and goes no further.
    void keyDown(int& keyCode, int shift) override;
    void keyPress(int& keyAscii) override;
    void keyUp(int& keyCode, int shift) override;
    void mouseDown(const platform::GridMouse& m) override;
    void mouseMove(const platform::GridMouse& m) override;
    void afterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol) override;

    // The window's state for the widget.
    QString caption;
    int16_t windowState = 0; // as stored, applied when the window is shown
    bool closeGreyed = false;

signals:
    // A right click: the main window's Edit menu at the pointer (twips from the grid's
    // top-left corner).
    void editMenuWanted(double xTwips, double yTwips);
    // The window is closing; the model goes away after this.
    void unloading();

private:
    void layOutKind();
    void applyWidths();
    // Widths of the columns never sized: the content width of rows row1..row2 of a column,
    // whether a column still has the width its content gave it, growing those columns for
    // changed cells, and fitting them anew when the grid is laid out again.
    int contentWidth(int col, int row1, int row2, int textRoom) const;
    bool widthIsAuto(int col) const;
    void growWidths(int row1, int col1, int row2, int col2);
    void refitWidths();
    void applyMerge();
    void number();
    void setCommands(bool activating);

    int kind_ = 0;
    bool loaded_ = false;
    platform::FlexGrid* grid_ = nullptr;
    std::vector<int> autoWidth_; // by column: the width its content gave it; -1 stored

    friend class TableForms; // forgets the grids at program end
};

class TableForms {
public:
    TableForms();
    // At program end the tables' grids, made on first use after this registry, are gone
    // already: the windows left loaded are destroyed without reaching them.
    ~TableForms();
    // The window of the kind, loaded on reach (with gIdx set to the kind first). A slot
    // outside 0 to 7 is the internal error 51.
    TableWindow& operator[](int kind);
    // The loaded window of the kind, or null; never loads.
    TableWindow* loaded(int kind) const;
    bool isOpen(int kind) const { return loaded(kind) != nullptr; }
    // Closes the window of the kind, if loaded, with the window state given.
    void unload(int kind, int16_t windowState);
    // Closes every loaded window with the state it was loaded with (those left without
    // a widget, once Close All has closed the widgets).
    void unloadAll();

private:
    std::array<std::unique_ptr<TableWindow>, kTableSlots> slots_;
};

extern TableForms gTableForms;

} // namespace kova::tables
