// The stress-strain file editor without its window: the table of stress and strain
// points (a FlexGrid), the file it came from, the saved flag, the caption, the object
// kind, the two check boxes, the states of its menu items and toolbar buttons, and every
// command, key and mouse event of the window. The widget (sseditor/gui) only forwards
// events to it and shows its state; tests drive it directly.
//
// The table: three header rows (0 "No", "Stress-Strain", "Stress-Strain"; 1 and 2 "No",
// "Stress", "Strain"), the row-number column "No" and the data columns "Stress" and
// "Strain". Header mode 0 shows only row 2; mode 1 shows rows 0 and 1 merged.
//
// Every change of the table marks it unsaved and redraws its curve in the stress-strain
// chart window (chart kind 15); the editor's undo history is the grid toolkit's under
// grid index 7 with the counters gSSEditUndoLevel and gSSEditRedoCount.
#pragma once

#include "charts/chart_layouts.h"
#include "charts/strain_range.h"
#include "platform/chartdata.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "sseditor/ss_preview.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

namespace kova::sseditor {

// The editor's undo counters, program-wide (undo index 7).
extern int16_t gSSEditUndoLevel;
extern int16_t gSSEditRedoCount;

// The settings section of the editor and the window's caption.
inline const QString kSSSection = QStringLiteral("frmSS");
inline const QString kSSCaption = QStringLiteral("Stress-Strain File");
inline const QString kSSToolTip = QStringLiteral("Right click to pop-up");
inline const QString kNumericRequired = QStringLiteral("Numeric expression is required.");
// The stress-strain chart window's kind.
inline constexpr int kSSChartKind = charts::kChartKindStressStrain;

// The menu items of the window (the toolbar buttons follow the items of their keys).
enum class SSItem : int {
    Undo,         // mnuEditUndo(0)
    Redo,         // mnuEditUndo(1)
    Cut,          // mnuEditEdit(0)
    Copy,         // mnuEditEdit(1)
    Paste,        // mnuEditEdit(2)
    Delete,       // mnuEditEdit(3)
    SelectAll,    // mnuEditEdit(4)
    InsertRows,   // mnuEditGridRow(0)
    DeleteRows,   // mnuEditGridRow(1)
    MergeRows,    // mnuEditGridRow(2)
    SortRows,     // mnuEditGridRow(3)
    AutoWidth,    // mnuEditGridColumn(0)
    DefaultWidth, // mnuEditGridColumn(1)
    ToolBar,      // mnuToolBar(0)
    StatusBar,    // mnuToolBar(1), never visible
    Option,       // mnuToolOption
};
inline constexpr int kSSItemCount = 16;

struct SSItemState {
    bool enabled = true;
    bool checked = false;
    bool visible = true;
};

// The toolbar's keys with buttons, left to right, and the item each follows (Option
// follows none: activation never touches it).
inline const std::array<QString, 6> kSSButtonKeys = {
    QStringLiteral("Cut"),  QStringLiteral("Copy"), QStringLiteral("Paste"),
    QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Option")};

class SSEditor : public QObject, public platform::GridHandler {
    Q_OBJECT
public:
    SSEditor();
    ~SSEditor() override;

    // --- State ---
    platform::FlexGrid VSFlexGrid1;
    QString m_FileName;
    bool m_Saved = true;
    QString caption;

    const SSItemState& item(SSItem i) const { return items_[static_cast<size_t>(i)]; }
    // A toolbar button's enabled state: that of its item ("Option": always enabled).
    bool buttonEnabled(const QString& key) const;
    // The ticked object option (1 Solid, 2 Bar, 3 PreTendon, 4 PosTendon; 0 none yet).
    int objectKind() const { return objectKind_; }
    bool maximizeFigure() const { return check1_; } // Check1
    bool sortByStrain() const { return check2_; }   // Check2
    bool toolBarShown() const { return item(SSItem::ToolBar).checked; }
    int headerMode() const { return VSFlexGrid1.mergeCells() == 0 ? 0 : 1; }
    int stressCol() const;
    int strainCol() const;
    // The first data row and the last (the header rows come first).
    int firstDataRow() const { return VSFlexGrid1.fixedRows(); }
    int lastDataRow() const { return VSFlexGrid1.rows() - 1; }

    // --- Life cycle ---
    // The load after the position: caption, toolbar flag, object kind (the first
    // drawing), Maximize Figure, Sort by Strain, the new table, the grid, the file asked
    // for (cancelled or unreadable: "Create a Stress-Strain file." and a new table), the
    // header, the numbers, the undo history, activation and the drawing of the table.
    void load();
    void activate();
    void deactivate();
    // The close question when the table is unsaved; true when the window may close.
    bool queryUnload();
    // Deactivation, the seven settings, the undo files removed. The chart window stays.
    void unload();

    // --- Buttons and check boxes ---
    // 0 Save, 1 Cancel (asks the window to close), -1 Save As; another index is 51.
    void Command1_Click(int index);
    // Save: to the file name, or Save As without one. True when the table was written.
    bool save();
    bool saveAs();
    // The user's (or code's) change of a box: its click handler runs when the value changes.
    void setMaximizeFigure(bool on);
    void setSortByStrain(bool on);
    void setObjectKind(int index);
    // Maximize Figure: chart window 15 maximized when ticked, normal when cleared.
    void Check1_Click();
    // Sort by Strain: while ticked, the rows sorted by ascending strain without an undo step.
    void Check2_Click();
    // An object option: the curve redrawn (its titles and range follow the kind).
    void Option1_Click(int index);

    // --- Menus and toolbar ---
    void mnuEditEdit_Click(int index);
    void mnuEditGridColumn_Click(int index);
    void mnuEditGridRow_Click(int index);
    void mnuEditUndo_Click(int index);
    void mnuToolBar_Click(int index);
    void mnuToolOption_Click();
    void Toolbar1_ButtonClick(const QString& key);
    // Undo and Redo (items and buttons) enabled by the counters.
    void refreshUndoRedo();

    // --- The file ---
    // Empties every data cell (texts and formats), no file name, saved.
    void fncSSEditNewFile();
    // Loads a file; false (after "Can't open NAME", the unknown-type message or "Can't
    // read PATH (REASON).") with nothing changed.
    bool fncSSEditFileRead(const QString& fileName);
    // Writes the table; false (after "Can't write PATH (REASON).") with nothing changed.
    bool fncSSEditFileWrite(const QString& fileName);

    // --- The curve ---
    // Cleans the table (cells that are no number become "0"), sorts it by strain when
    // ticked and draws it into chart window 15 over the kind's strain range.
    void fncSSEditFigureRefresh();
    // The table's points in grid order (cells read as numbers; what is no number as 0).
    SSTable tablePoints() const;
    // What the last drawing wrote (no rows after an improper range).
    CurveSampling lastSampling() const { return sampling_; }

    // --- Grid events ---
    void startEdit(int row, int col, bool& cancel) override;
    void keyPressEdit(int row, int col, int& keyAscii) override;
    void validateEdit(int row, int col, bool& cancel) override;
    void afterEdit(int row, int col) override;
    void keyDown(int& keyCode, int shift) override;
    void keyPress(int& keyAscii) override;
    void keyUp(int& keyCode, int shift) override;
    void mouseDown(const platform::GridMouse& m) override;
    void mouseMove(const platform::GridMouse& m) override;
    void afterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol) override;

signals:
    // Caption, items, boxes or the table's state changed: the window shows them again.
    void changed();
    // Tool Bar switched: the window lays its controls out again.
    void layoutRequested();
    // The right button on the table: the Edit menu at the pointer.
    void popupRequested();
    // Cancel: the window closes (through the close question).
    void closeRequested();

private:
    SSItemState& itemRef(SSItem i) { return items_[static_cast<size_t>(i)]; }
    void setEnabled(SSItem i, bool on);
    void buildGrid(int fixedColWidth, int width1, int width2);
    void setUpHeader(int mode);
    void cleanCells();
    void drawCurve(const SSTable& table);
    void markUnsaved();
    void tell() { emit changed(); }
    bool isDataColumn(int col) const;

    std::array<SSItemState, kSSItemCount> items_{};
    int objectKind_ = 0;
    bool check1_ = false;
    bool check2_ = false;
    bool loaded_ = false;
    bool rangeWarned_ = false; // the improper-range message, once per opening
    CurveSampling sampling_;
};

// Chart window 15 as the editor sees it: shown (created when its slot is empty) without
// taking the focus, its main chart's data (null while it has no columns), its window state.
platform::ChartData* showStressStrainChart();
int16_t stressStrainChartState();
void setStressStrainChartState(int16_t state);

} // namespace kova::sseditor
