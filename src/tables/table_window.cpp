#include "tables/table_window.h"

#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/frame_layout.h"
#include "frame/window_port.h"
#include "model/section_table.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/ports.h"
#include "platform/window_index.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_rows.h"
#include "sheets/flexgrid_toolkit.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "tables/object_tables.h"
#include "platform/flexgrid_toolkit.h"
#include "util/settings.h"

#include <algorithm>
#include <string>

namespace kova::tables {

using platform::FlexGrid;
using platform::GridAlign;

TableForms gTableForms;

namespace {

void checkKind(int kind, const char* where) {
    if (kind < 0 || kind >= kTableKindCount)
        platform::raiseInternalError(std::string(where) + ": table kind " + std::to_string(kind));
}

int16_t readSetting(const QString& key, int16_t defaultValue) {
    return util::fncUtilIniGetInteger(kTableClass, key, defaultValue);
}

void writeSetting(const QString& key, int value) {
    util::fncUtilIniWrite(kTableClass, key, QString::number(value));
}

} // namespace

QString tableCaption(int kind) {
    static const char* const kCaptions[kTableKindCount] = {
        "Table - Solid (Compression +)",
        "Table - Bar (Tension +)",
        "Table - PreTendon (Tension +)",
        "Table - PosTendon (Tension +)",
        "Table - External (Compression +)",
        "Table - Section Parameter",
        "Table - Solver",
        "Table - Log",
    };
    checkKind(kind, "tableCaption");
    return QString::fromLatin1(kCaptions[kind]);
}

QString tableSettingKey(int kind, const char* name) {
    return QString::number(kind) + QString::fromLatin1(name);
}

QString tableWidthKey(int kind, int col, int fixedCols) {
    return tableSettingKey(kind, col < fixedCols ? "FixedColWidth" : "ColWidth") +
           QString::number(col);
}

int16_t storedColWidth(int twips) {
    return static_cast<int16_t>(std::clamp(twips, 0, kMaxStoredColWidth));
}

namespace {
std::function<int()>& areaWidth() {
    static std::function<int()> teller;
    return teller;
}
} // namespace

void installTableAreaWidth(std::function<int()> twips) {
    areaWidth() = std::move(twips);
}

int tableTextRoom(const FlexGrid& g) {
    const int area = areaWidth() ? areaWidth()() : 0;
    if (area <= 0) return kMaxStoredColWidth;
    int fixed = 0;
    for (int c = 0; c < g.fixedCols(); ++c)
        if (!g.colHidden(c)) fixed += std::max(0, g.colWidth(c));
    // Never below what a number may take: a text column is never narrower than that rule.
    return std::clamp(area - fixed, platform::kContentWidthCap, int(kMaxStoredColWidth));
}

QSize tableOpeningTwips(const FlexGrid& g) {
    int width = 0, cols = 0;
    for (int c = 0; c < g.cols(); ++c) {
        if (g.colHidden(c) || g.colWidth(c) <= 0) continue;
        if (c >= g.fixedCols() && ++cols > kOpeningDataCols) break;
        width += g.colWidth(c);
    }
    int height = 0, rows = 0;
    for (int r = 0; r < g.rows(); ++r) {
        if (g.rowHidden(r) || g.rowHeight(r) <= 0) continue;
        if (r >= g.fixedRows() && ++rows > kOpeningDataRows) break;
        height += g.rowHeight(r);
    }
    height += std::max(0, kOpeningDataRows - rows) * kTableRowHeight;
    return {width, height};
}

std::vector<TableCommand> tableCommandStates(int kind, int16_t jobState, bool activating) {
    checkKind(kind, "frmTable activation");
    if (jobState < platform::JobEdit || jobState > platform::JobEnded)
        platform::raiseInternalError("frmTable activation: job state " + std::to_string(jobState));
    const bool on = activating;
    const bool mergeOffered = kind != kTableSection && kind != kTableLog;
    const bool idle = jobState == platform::JobEdit || jobState == platform::JobEnded;
    std::vector<TableCommand> s = {
        {"mnuFilePrint", 1, on, "Print"},
        {"mnuEditEdit", 1, on, "Copy"},
        {"mnuEditEdit", 4, on, ""},
        {"mnuEditGridRow", 2, on && mergeOffered, ""},
        {"mnuEditGridRow", 3, on && kind == kTableLog, ""},
        {"mnuEditGridColumn", 0, false, ""},
        {"mnuEditGridColumn", 1, false, ""},
        {"mnuEditSaveAs", app::kNoIndex, on, ""},
        {"mnuObjectChart", app::kNoIndex, on && kind == kTableSolver, "Chart"},
    };
    for (int16_t i = 0; i <= 4; ++i)
        s.push_back({"mnuWindowArrange", i, on, ""});
    s.push_back({"mnuWindowAll", 0, on, ""});
    s.push_back({"mnuWindowAll", 1, on, ""});
    s.push_back({"mnuWindowAll", 2, on && idle, ""});
    return s;
}

// ---- The window ---------------------------------------------------------------------

TableWindow::TableWindow() = default;
TableWindow::~TableWindow() {
    if (grid_ && grid_->edit().handler() == this) grid_->edit().setHandler(nullptr);
}

FlexGrid& TableWindow::grid() const {
    return *grid_;
}

void TableWindow::load() {
    // 1. The kind, before anything reads a setting under it.
    kind_ = platform::gIdx;
    checkKind(kind_, "frmTable.Form_Load");

    // 2. The window state; a stored value outside 0 to 2 opens the window normal.
    const int16_t state = readSetting(tableSettingKey(kind_, "WindowState"), 0);
    windowState = state >= 0 && state <= 2 ? state : 0;

    // 3. Opened during a run, or by the run itself, the window cannot be closed by the user.
    closeGreyed = platform::closeGreyedAtLoad();

    // 4. Caption and the kind's layout first (the Log's grid exists once laid out), then
    // the base settings: read-only, no input method.
    caption = tableCaption(kind_);
    layOutKind();
    FlexGrid& g = grid();
    g.edit().setEditable(platform::EditNone);
    sheets::fncFlexGridSetIme(g, 0);

    // 6. Widths and alignments. Columns never sized follow their content as it comes.
    applyWidths();
    connect(&g, &FlexGrid::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) {
                if (grid_) growWidths(a.row(), a.column(), b.row(), b.column());
            });
    connect(&g, &FlexGrid::modelReset, this, [this] { refitWidths(); });

    // 7. The log file.
    if (kind_ == kTableLog) solver::reloadLogFile();

    // 8. Header merging and row heights.
    applyMerge();

    // 9. Numbers and the current cell. The grid's events reach the window from here on,
    // so that the load's own scrolling is no user's scroll step.
    number();
    g.edit().setHandler(this);
    loaded_ = true;
}

// The kind's layout, and the grid it lays out (the Log's grid once it counts as open,
// so that reaching it never loads it again).
void TableWindow::layOutKind() {
    switch (kind_) {
    case kTableSolid:
    case kTableBar:
    case kTablePreTendon:
    case kTablePosTendon:
        layoutObjectTable(kind_);
        grid_ = &objectTable(kind_);
        return;
    case kTableExternal:
        layoutExternalTable();
        grid_ = &objectTable(kind_);
        return;
    case kTableSection:
        model::loadSectionTableShape();
        grid_ = &model::sectionTable();
        return;
    case kTableSolver:
        solver::layoutSolverTable();
        grid_ = &solver::solverTable();
        return;
    case kTableLog:
        solver::openLogTable();
        grid_ = &solver::logTable();
        return;
    }
}

void TableWindow::applyWidths() {
    FlexGrid& g = grid();
    sheets::RedrawSuspended quiet(g);
    autoWidth_.assign(size_t(g.cols()), -1);
    for (int c = 0; c < g.cols(); ++c) {
        // The fixed columns come first: a text column's room is what they leave.
        const int room = tableTextRoom(g);
        const QString key = tableWidthKey(kind_, c, g.fixedCols());
        if (util::fncUtilIniGetString(kTableClass, key, QString()).isEmpty()) {
            // Never sized: as wide as the content, and growing with it.
            autoWidth_[size_t(c)] = contentWidth(c, 0, g.rows() - 1, room);
            g.setColWidth(c, autoWidth_[size_t(c)]);
        } else {
            const int16_t w = readSetting(key, int16_t(kDefaultColWidth));
            // A stored width outside 0 to 32767 reads as the default.
            g.setColWidth(c, w >= 0 ? w : kDefaultColWidth);
        }
        g.setFixedAlignment(c, GridAlign::CenterCenter);
        if (c >= g.fixedCols()) g.setColAlignment(c, GridAlign::General);
    }
}

int TableWindow::contentWidth(int col, int row1, int row2, int textRoom) const {
    return platform::contentColumnWidth(grid(), col, row1, row2, platform::kContentDigits,
                                        platform::kContentWidthLeast, platform::kContentWidthCap,
                                        textRoom);
}

bool TableWindow::widthIsAuto(int col) const {
    const size_t c = size_t(col);
    return c < autoWidth_.size() && autoWidth_[c] >= 0 && grid().colWidth(col) == autoWidth_[c];
}

void TableWindow::growWidths(int row1, int col1, int row2, int col2) {
    FlexGrid& g = grid();
    const int room = tableTextRoom(g);
    // Columns added since the load: never sized when no width is stored for them.
    for (int c = int(autoWidth_.size()); c < g.cols(); ++c) {
        const bool stored =
            !util::fncUtilIniGetString(kTableClass, tableWidthKey(kind_, c, g.fixedCols()), QString())
                 .isEmpty();
        autoWidth_.push_back(stored ? -1 : contentWidth(c, 0, g.rows() - 1, room));
        if (!stored) g.setColWidth(c, autoWidth_.back());
    }
    // A change reported while the grid's redraw was off is the box around all its cells:
    // a run's step reports its header marks and its new row as rows 0 to the last. Only
    // the headers in the box and its last two rows (a step writes its own row and may mark
    // the one before it) are measured, so a step costs the same at any length of the
    // table; the rest was measured when it came, or at the last fit.
    constexpr int kLastRows = 2;
    const int headers = std::min(row2, g.fixedRows() - 1);
    const int tail = std::max({row1, headers + 1, row2 - kLastRows + 1});
    for (int c = std::max(0, col1); c <= std::min(col2, g.cols() - 1); ++c) {
        if (!widthIsAuto(c)) continue;
        int need = contentWidth(c, tail, row2, room);
        if (row1 <= headers) need = std::max(need, contentWidth(c, row1, headers, room));
        if (need <= g.colWidth(c)) continue;
        autoWidth_[size_t(c)] = need;
        g.setColWidth(c, need);
    }
}

void TableWindow::refitWidths() {
    FlexGrid& g = grid();
    autoWidth_.resize(std::min(autoWidth_.size(), size_t(g.cols())));
    // A grid laid out anew has its columns at the default width.
    for (int c = 0; c < int(autoWidth_.size()); ++c)
        if (autoWidth_[size_t(c)] >= 0 && g.colWidth(c) == kDefaultColWidth)
            autoWidth_[size_t(c)] = kDefaultColWidth;
    const int room = tableTextRoom(g);
    for (int c = 0; c < int(autoWidth_.size()); ++c)
        if (widthIsAuto(c)) {
            autoWidth_[size_t(c)] = contentWidth(c, 0, g.rows() - 1, room);
            g.setColWidth(c, autoWidth_[size_t(c)]);
        }
    growWidths(0, int(autoWidth_.size()), g.rows() - 1, g.cols() - 1);
}

void TableWindow::applyMerge() {
    FlexGrid& g = grid();
    sheets::fncFlexGridMergeSetup(g, 0);
    // A stored value other than 0 reads as 1; the Section Parameter table, whose merge is
    // never offered, always merges.
    const int16_t stored = readSetting(tableSettingKey(kind_, "MergeCells"), 1);
    const bool merge = kind_ == kTableSection || stored != 0;
    g.setMergeCells(merge ? platform::MergeFree : platform::MergeNever);
    g.setRowHeight(0, kTableRowHeight);
    g.setRowHeight(1, 2 * kTableRowHeight);
    g.setRowHeight(2, 2 * kTableRowHeight);
    sheets::showHeaderRowsForMerge(g);
}

void TableWindow::number() {
    FlexGrid& g = grid();
    if (kind_ != kTableLog) sheets::fncFlexGridRenumber(g, kTableRowHeight, false);
    if (kind_ == kTableLog && g.rows() - g.fixedRows() <= 0) return;
    g.setRow(g.fixedRows());
    g.setCol(g.fixedCols());
    g.setTopRow(g.row());
    g.setLeftCol(g.col());
}

void TableWindow::unload(int16_t state) {
    if (!loaded_) return;
    loaded_ = false;
    FlexGrid& g = grid();
    // 1. The window state (a failed write is ignored, as every settings write here).
    writeSetting(tableSettingKey(kind_, "WindowState"), state);
    // 2.
    app::runCommand(QStringLiteral("frmTable.Form_Deactivate"), [this] { deactivate(); });
    // 3. Every width the user set, by position; columns never sized keep following their
    // content the next time.
    for (int c = 0; c < g.cols(); ++c)
        if (!widthIsAuto(c)) writeSetting(tableWidthKey(kind_, c, g.fixedCols()), storedColWidth(g.colWidth(c)));
    // 4.
    writeSetting(tableSettingKey(kind_, "MergeCells"),
                 g.mergeCells() == platform::MergeNever ? 0 : 1);
    if (g.edit().handler() == this) g.edit().setHandler(nullptr);
    // 5. The log file; a failure is told once and the close goes on. A log file that
    // could not be read was told at its load and is kept as it is.
    if (kind_ == kTableLog) {
        disconnect(&g, nullptr, this, nullptr); // the rows go with the close
        const bool kept = solver::logFileKept();
        QString why;
        if (!solver::closeLogTable(&why) && !kept)
            platform::messageBox(why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.'),
                                 platform::Buttons::Ok, platform::Icon::Information);
    }
    if (kind_ == kTableSection) model::gSectionTableReady = false;
    emit unloading();
    if (kind_ == kTableSolver) {
        disconnect(&g, nullptr, this, nullptr);
        solver::releaseSolverTable();
    }
}

// ---- Activation -----------------------------------------------------------------------

void TableWindow::setCommands(bool activating) {
    for (const TableCommand& c : tableCommandStates(kind_, platform::gJobState, activating))
        app::setEnabledMirrored(QString::fromLatin1(c.item), c.index, c.enabled,
                                QString::fromLatin1(c.button));
    app::commands().setItemChecked(QStringLiteral("mnuEditGridRow"), 2,
                                   grid().mergeCells() != platform::MergeNever);
}

void TableWindow::activate() {
    setCommands(true);
}

void TableWindow::deactivate() {
    setCommands(false);
}

// ---- Keys, mouse, scrolling -------------------------------------------------------------

void TableWindow::keyDown(int& keyCode, int shift) {
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_KeyDown"), [&] {
        namespace key = platform::gridkey;
        // Nothing that changes a grid reaches the toolkit: clearing, cutting, pasting.
        if (keyCode == key::Delete || keyCode == key::Back ||
            (keyCode == key::Insert && shift == platform::ShiftMask)) {
            keyCode = 0;
            return;
        }
        int16_t level = 0;
        int16_t redo = 0;
        if (sheets::fncFlexGridKeyDown(grid(), keyCode, shift, level, redo, 0))
            platform::raiseInternalError("frmTable.VSFlexGrid1_KeyDown: a key changed the table");
    });
}

void TableWindow::keyPress(int&) {
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_KeyPress"),
                    [this] { sheets::fncFlexGridHighlightHeaders(grid()); });
}

void TableWindow::keyUp(int&, int) {
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_KeyUp"), [this] {
        sheets::fncFlexGridHighlightHeaders(grid());
        // After Select All (Ctrl+A) the column widths act on the whole table.
        if (platform::selectionIsWholeGrid(grid())) {
            app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 0, true);
            app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 1, true);
        }
    });
}

void TableWindow::mouseDown(const platform::GridMouse& m) {
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_MouseDown"), [&] {
        if (m.button == platform::ButtonRight) {
            emit editMenuWanted(m.x, m.y);
            return;
        }
        if (m.button != platform::ButtonLeft) return;
        FlexGrid& g = grid();
        sheets::fncFlexGridHighlightHeaders(g);
        const bool header = m.row >= 0 && m.row < g.fixedRows();
        app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 0, header);
        app::setEnabledMirrored(QStringLiteral("mnuEditGridColumn"), 1, header);
    });
}

void TableWindow::mouseMove(const platform::GridMouse& m) {
    if (m.button != platform::ButtonLeft) return;
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_MouseMove"),
                    [this] { sheets::fncFlexGridHighlightHeaders(grid()); });
}

void TableWindow::afterScroll(int oldTopRow, int, int newTopRow, int) {
    app::runCommand(QStringLiteral("frmTable.VSFlexGrid1_AfterScroll"),
                    [&] { sheets::fncFlexGridScrollStep(grid(), oldTopRow, newTopRow); });
}

// ---- The registry -----------------------------------------------------------------------

TableForms::TableForms() {
    // The solver's log writer reaching a closed Log table loads its window.
    solver::setLogTableOpener([this] { (*this)[kTableLog]; });
    // Window > Close All closes the tables loaded without a window.
    app::setCoreWindowsCloser(app::CoreWindows::Tables, [] { gTableForms.unloadAll(); });
}

TableForms::~TableForms() {
    for (std::unique_ptr<TableWindow>& window : slots_)
        if (window) window->grid_ = nullptr;
}

TableWindow& TableForms::operator[](int kind) {
    checkKind(kind, "gTableForms");
    std::unique_ptr<TableWindow>& slot = slots_[static_cast<size_t>(kind)];
    if (!slot) {
        auto window = std::make_unique<TableWindow>();
        platform::gIdx = static_cast<int16_t>(kind); // a window loaded through slot k is kind k
        window->load();
        slot = std::move(window);
    }
    return *slot;
}

TableWindow* TableForms::loaded(int kind) const {
    if (kind < 0 || kind >= kTableSlots) return nullptr;
    return slots_[static_cast<size_t>(kind)].get();
}

void TableForms::unload(int kind, int16_t windowState) {
    if (!loaded(kind)) return;
    // The slot is empty before anyone hears of the closing, so nothing reaches the
    // window that is going.
    std::unique_ptr<TableWindow> going = std::move(slots_[static_cast<size_t>(kind)]);
    going->unload(windowState);
}

void TableForms::unloadAll() {
    for (int k = 0; k < kTableSlots; ++k)
        if (TableWindow* w = loaded(k)) unload(k, w->windowState);
}

} // namespace kova::tables
