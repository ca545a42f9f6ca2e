#include "sheets/flexgrid_clipboard.h"

#include "platform/grid_edit.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "platform/pump_throttle.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/grid_command.h"

#include <algorithm>
#include <optional>

namespace kova::sheets {

using platform::FlexGrid;
using platform::GridEdit;
namespace gridkey = platform::gridkey;

bool gFlexGridClipPending = false;

namespace {

bool pasteRunning = false;
std::function<void(FlexGrid&)> focusHook;

// The cell messages of the running paste, one entry per text, key and icon in the order
// they first came, with the rows that raised each.
struct GatheredMessage {
    CellMessage message;
    std::vector<int> rows;
};
std::vector<GatheredMessage> gathered;

void showNow(const QString& prompt, platform::Icon icon) {
    platform::messageBox(prompt, platform::Buttons::Ok, icon);
}

void gather(const CellMessage& m) {
    for (GatheredMessage& g : gathered) {
        const CellMessage& k = g.message;
        if (k.text == m.text && k.key == m.key && k.icon == m.icon && k.fullStop == m.fullStop &&
            (k.row == 0) == (m.row == 0)) {
            if (m.row > 0) g.rows.push_back(m.row);
            return;
        }
    }
    gathered.push_back({m, m.row > 0 ? std::vector<int>{m.row} : std::vector<int>{}});
}

// Shows what the paste gathered, one box each.
void showGathered() {
    std::vector<GatheredMessage> messages;
    messages.swap(gathered);
    for (const GatheredMessage& g : messages)
        showNow(g.message.row > 0 ? cellMessagePrompt(g.message, g.rows) : g.message.text,
                g.message.icon);
}
// The text of the last copy: its final line end is a row of its own (an empty last cell),
// never the line end that other programs put after their last row.
QString lastCopy;

using Ordered = OrderedSelection;

bool hasCells(const FlexGrid& g) {
    return g.rows() > 0 && g.cols() > 0;
}

// Which line ends cut a clipboard text into lines.
enum class LineEnds {
    Cr,   // a bare CR (an LF is part of a value)
    CrLf, // CR LF only: this program's own copy, whose values may hold an LF
    Any,  // CR LF, LF and CR
};

// A clipboard text read into lines of cells. With `quotes`, a double quote at the start
// of a cell opens a quoted value, which the next single quote followed by a TAB, a line
// end or the end of the text closes; inside it "" stands for one quote, and TABs and line
// ends are text. A quote anywhere else, and one at a cell start that nothing closes so,
// is a plain character. The lines are cut at the line ends of `ends` outside quoted
// values; a line end at the very end of the text leaves an empty last line.
class BlockReader {
public:
    BlockReader(const QString& text, LineEnds ends, bool quotes)
        : text_(text), n_(text.size()), ends_(ends), quotes_(quotes) {}

    std::vector<QStringList> read() {
        std::vector<QStringList> lines;
        QStringList cells;
        qsizetype i = 0;
        for (;;) {
            cells << readCell(i);
            if (i >= n_) break;
            if (text_[i] == QLatin1Char('\t')) {
                ++i;
                continue;
            }
            const int end = lineEndAt(i);
            if (end == 1 && text_[i] == QLatin1Char('\r'))
                bareCr_ = true;
            else
                lf_ = true;
            i += end;
            endedWithLineEnd_ = i >= n_;
            lines.push_back(std::move(cells));
            cells = QStringList();
        }
        lines.push_back(std::move(cells));
        return lines;
    }
    // What cut the lines: a CR alone, an LF (alone or after a CR).
    bool sawBareCr() const { return bareCr_; }
    bool sawLf() const { return lf_; }
    // A line end was the text's last character(s): the last line is empty.
    bool endedWithLineEnd() const { return endedWithLineEnd_; }

private:
    // The length of the line end at i (0: none).
    int lineEndAt(qsizetype i) const {
        const QChar c = text_[i];
        const bool crLf = c == QLatin1Char('\r') && i + 1 < n_ && text_[i + 1] == QLatin1Char('\n');
        switch (ends_) {
        case LineEnds::Cr: return c == QLatin1Char('\r') ? 1 : 0;
        case LineEnds::CrLf: return crLf ? 2 : 0;
        case LineEnds::Any:
            return crLf ? 2 : (c == QLatin1Char('\r') || c == QLatin1Char('\n')) ? 1 : 0;
        }
        return 0;
    }
    bool endsCell(qsizetype i) const {
        return i >= n_ || text_[i] == QLatin1Char('\t') || lineEndAt(i) > 0;
    }
    // The cell from i on; i ends on the TAB or line end after it, or at the text's end.
    QString readCell(qsizetype& i) {
        if (quotes_ && i < n_ && text_[i] == QLatin1Char('"'))
            if (std::optional<QString> quoted = readQuoted(i)) return *quoted;
        const qsizetype start = i;
        while (!endsCell(i))
            ++i;
        return text_.mid(start, i - start);
    }
    // The quoted value opening at i, moving i past its closing quote; nothing (i kept)
    // when no quote closes it.
    std::optional<QString> readQuoted(qsizetype& i) {
        QString value;
        for (qsizetype j = i + 1; j < n_; ++j) {
            if (text_[j] != QLatin1Char('"')) {
                value.append(text_[j]);
                continue;
            }
            if (j + 1 < n_ && text_[j + 1] == QLatin1Char('"')) {
                value.append(QLatin1Char('"'));
                ++j;
                continue;
            }
            if (!endsCell(j + 1)) return std::nullopt;
            i = j + 1;
            return value;
        }
        return std::nullopt;
    }

    const QString& text_;
    const qsizetype n_;
    const LineEnds ends_;
    const bool quotes_;
    bool bareCr_ = false;
    bool lf_ = false;
    bool endedWithLineEnd_ = false;
};

bool uncheckingValue(const QString& v) {
    return v.isEmpty() || v == QLatin1String("0") ||
           v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

// The paste's state for its whole run, set back on every way out: recording suspended,
// the grid's editing closed to the user, and the events pumped between the cells at most
// once a frame (a large paste would spend most of its time in the event loop).
class PasteScope {
public:
    explicit PasteScope(FlexGrid& g) : grid_(g), editable_(g.edit().editable()) {
        gFlexGridUndoSuspended = true;
        pasteRunning = true;
        g.edit().setEditable(platform::EditNone);
    }
    ~PasteScope() {
        grid_.edit().setEditable(editable_);
        pasteRunning = false;
        gFlexGridUndoSuspended = false;
    }
    PasteScope(const PasteScope&) = delete;
    PasteScope& operator=(const PasteScope&) = delete;

private:
    FlexGrid& grid_;
    int editable_;
    platform::ThrottledPumps throttled_;
};

// One value into one cell, as the paste writes it: the cell becomes the cursor cell; a
// check box is set directly; any other cell through the editor opened by code, which
// the window's before-edit and validation may refuse.
void writeValue(FlexGrid& g, int r, int c, const QString& value) {
    g.select(r, c, r, c);
    GridEdit& edit = g.edit();
    if (edit.isCheckCell(r, c)) {
        g.setCellChecked(r, c, uncheckingValue(value) ? platform::CheckUnchecked
                                                      : platform::CheckChecked);
    } else if (edit.open(GridEdit::Origin::Code)) {
        edit.setEditText(value);
        edit.commit();
    }
    platform::pumpEvents();
}

// Ctrl+arrow: the jump to the edge of the filled run (or over a gap to the next filled
// cell, or to the grid's edge). Returns false for a key that is no arrow.
bool jump(FlexGrid& g, int keyCode) {
    int dr = 0, dc = 0;
    switch (keyCode) {
    case gridkey::Left: dc = -1; break;
    case gridkey::Up: dr = -1; break;
    case gridkey::Right: dc = 1; break;
    case gridkey::Down: dr = 1; break;
    default: return false;
    }
    int r = g.row(), c = g.col();
    const auto onEdge = [&](int rr, int cc) {
        if (dc < 0) return cc <= g.fixedCols();
        if (dr < 0) return rr <= g.fixedRows();
        if (dc > 0) return cc >= g.cols() - 1;
        return rr >= g.rows() - 1;
    };
    const auto empty = [&](int rr, int cc) { return g.textMatrix(rr, cc).isEmpty(); };
    if (onEdge(r, c)) return true;
    if (empty(r, c) || empty(r + dr, c + dc)) {
        // Onto the next cell, then on over empty cells to a filled one or the edge.
        r += dr;
        c += dc;
        while (!onEdge(r, c) && empty(r, c)) {
            r += dr;
            c += dc;
        }
    } else {
        // To the end of the filled run.
        while (!onEdge(r, c) && !empty(r + dr, c + dc)) {
            r += dr;
            c += dc;
        }
    }
    g.select(r, c, r, c);
    g.showCell(r, c);
    return true;
}

// What a paste gives back when it fails: the whole grid and its selection.
struct GridState {
    QByteArray file;
    int row, col, rowSel, colSel;
};

GridState saveGridState(const FlexGrid& g) {
    return {platform::gridFileText(g, platform::GridContentAll), g.row(), g.col(), g.rowSel(),
            g.colSel()};
}

void restoreGridState(FlexGrid& g, const GridState& state) {
    g.edit().cancel();
    platform::loadGridFileText(g, state.file, platform::GridContentAll);
    g.select(state.row, state.col, state.rowSel, state.colSel);
}

// The paste's growth. Added rows get at once what every row of the grid has: their
// numbers and the header colours copied down, then what the window adds (an input
// sheet's Type colours), so that each value pasted into them meets the same checks
// (grey derived cells refused) as in a row that was there before.
void grow(FlexGrid& g, int rows, int cols) {
    const int oldRows = g.rows();
    g.setRows(rows);
    g.setCols(cols);
    if (g.rows() <= oldRows) return;
    fncFlexGridRenumber(g, 255, false);
    g.edit().raiseRowsAdded(oldRows, g.rows() - 1);
}

// Writes the block by its shape and the selection's (see fncFlexGridPaste), selects the
// written range, highlights the headers and renumbers.
void writeBlock(FlexGrid& grid, const std::vector<QStringList>& block, const Ordered& s) {
    const int m = static_cast<int>(block.size());
    const int n = pasteBlockWidth(block);
    PasteScope scope(grid);
    RedrawSuspended suspended(grid);
    platform::BusyCursor busy;
    Ordered after{s.r1, s.c1, s.r1 + m - 1, s.c1 + n - 1};
    // A line shorter than the block leaves the cells it has no value for as they are.
    const auto writeLine = [&](int r, const QStringList& cells) {
        for (int j = 0; j < cells.size(); ++j)
            writeValue(grid, r, s.c1 + j, cells[j]);
    };
    if (m == 1 && n == 1) {
        const int row = grid.row(), col = grid.col(), rowSel = grid.rowSel(),
                  colSel = grid.colSel();
        for (int r = s.r1; r <= s.r2; ++r)
            for (int c = s.c1; c <= s.c2; ++c)
                writeValue(grid, r, c, block[0][0]);
        grid.select(row, col, rowSel, colSel);
        after = {-1, -1, -1, -1};
    } else if (m == 1 && s.c1 == s.c2) {
        for (int r = s.r1; r <= s.r2; ++r)
            writeLine(r, block[0]);
        after.r2 = s.r2;
    } else if (m == 1) {
        writeLine(s.r1, block[0]);
    } else if (n == 1 && s.r1 == s.r2) {
        for (int c = s.c1; c <= s.c2; ++c)
            for (int i = 0; i < m; ++i)
                writeValue(grid, s.r1 + i, c, block[i][0]);
        after.c2 = s.c2;
    } else {
        for (int i = 0; i < m; ++i)
            writeLine(s.r1 + i, block[i]);
    }
    if (after.r1 >= 0) grid.select(after.r1, after.c1, after.r2, after.c2);
    fncFlexGridHighlightHeaders(grid);
    fncFlexGridRenumber(grid, 255, false);
}

void giveFocusBack(FlexGrid& g) {
    if (focusHook) focusHook(g);
}

// Shift+Insert and the Enter paste: mode 1, the focus back to the grid on refusal.
bool keyPaste(FlexGrid& g, int16_t& level, int16_t& redo, int16_t index) {
    const bool pasted = fncFlexGridPaste(g, 1, level, redo, index);
    if (!pasted) giveFocusBack(g);
    return pasted;
}

} // namespace

QString pasteRefusalTitle() {
    return platform::kAppTitle + QStringLiteral(" FlexGrid ") +
           QString::number(kFlexGridVersion / 100.0, 'f', 2);
}

bool fncFlexGridPasteRunning() {
    return pasteRunning;
}

QString cellMessagePrompt(const CellMessage& message, std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList runs;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        runs << (j == i ? QString::number(rows[i])
                        : QStringLiteral("%1-%2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    return message.text + QStringLiteral(" (") + runs.join(QStringLiteral(", ")) +
           QStringLiteral(", ") + message.key + QStringLiteral(")") +
           (message.fullStop ? QStringLiteral(".") : QString());
}

void showCellMessage(const CellMessage& message) {
    if (pasteRunning) {
        gather(message);
        return;
    }
    showNow(message.row > 0 ? cellMessagePrompt(message, {message.row}) : message.text,
            message.icon);
}

bool gridCommandMayRun(FlexGrid& grid) {
    return !pasteRunning && hasCells(grid) && grid.edit().commitBeforeCommand();
}

void setGridFocusHook(std::function<void(FlexGrid&)> hook) {
    focusHook = std::move(hook);
}

QString clipboardText(const FlexGrid& g) {
    if (!hasCells(g)) return {};
    const Ordered s = orderedSelection(g);
    QString out;
    for (int r = s.r1; r <= s.r2; ++r) {
        if (r > s.r1) out += QLatin1String("\r\n");
        for (int c = s.c1; c <= s.c2; ++c) {
            if (c > s.c1) out += QLatin1Char('\t');
            out += g.textMatrix(r, c);
        }
    }
    return out;
}

std::vector<QStringList> pasteBlock(const QString& text, bool ownCopy) {
    // This program's own copy is read as written: its quotes are the cells' characters.
    if (ownCopy) return BlockReader(text, LineEnds::CrLf, false).read();
    BlockReader any(text, LineEnds::Any, true);
    std::vector<QStringList> block = any.read();
    // A bare CR between lines: CR line ends, an LF is part of a value.
    if (any.sawBareCr()) return any.sawLf() ? BlockReader(text, LineEnds::Cr, true).read() : block;
    // LF or CR LF line ends: one at the very end closes the last row.
    if (any.endedWithLineEnd() && block.size() > 1) block.pop_back();
    return block;
}

int pasteBlockWidth(const std::vector<QStringList>& block) {
    qsizetype width = 0;
    for (const QStringList& cells : block)
        width = std::max(width, cells.size());
    return static_cast<int>(width);
}

void fncFlexGridCopy(FlexGrid& grid) {
    if (!gridCommandMayRun(grid)) return;
    platform::ports().clipboard->clear();
    RedrawSuspended suspended(grid);
    platform::BusyCursor busy;
    lastCopy = clipboardText(grid);
    platform::ports().clipboard->setText(lastCopy);
}

void fncFlexGridDelete(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    if (!gridCommandMayRun(grid)) return;
    {
        RedrawSuspended suspended(grid);
        const Ordered s = orderedSelection(grid);
        platform::BusyCursor busy;
        for (int r = s.r1; r <= s.r2; ++r)
            for (int c = s.c1; c <= s.c2; ++c)
                grid.setTextMatrix(r, c, QString());
        grid.select(s.r1, s.c1, s.r2, s.c2);
        grid.edit().raiseClear(s.r1, s.c1, s.r2, s.c2);
    }
    fncFlexGridUndoSave(grid, level, redo, index);
}

void fncFlexGridCut(FlexGrid& grid, int16_t& level, int16_t& redo, int16_t index) {
    if (!gridCommandMayRun(grid)) return;
    fncFlexGridCopy(grid);
    fncFlexGridDelete(grid, level, redo, index);
}

void fncFlexGridSelectAll(FlexGrid& grid) {
    if (!gridCommandMayRun(grid) || grid.rows() <= grid.fixedRows() || grid.cols() <= grid.fixedCols())
        return;
    grid.select(grid.fixedRows(), grid.fixedCols(), grid.rows() - 1, grid.cols() - 1);
    fncFlexGridHighlightHeaders(grid);
}

bool fncFlexGridPaste(FlexGrid& grid, int16_t mode, int16_t& level, int16_t& redo,
                      int16_t index) {
    if (!gridCommandMayRun(grid)) return false;
    gFlexGridUndoSuspended = false;
    const QString text = platform::ports().clipboard->text();
    const std::vector<QStringList> block = pasteBlock(text, text == lastCopy);
    const int m = static_cast<int>(block.size());
    const int n = pasteBlockWidth(block);
    const Ordered s = orderedSelection(grid);

    // Room test; the mode decides what may grow.
    const bool rowsFit = s.r1 + m <= grid.rows(), colsFit = s.c1 + n <= grid.cols();
    if (!rowsFit || !colsFit) {
        if (mode < 0 || mode > 3)
            platform::raiseInternalError("fncFlexGridPaste: mode " + std::to_string(mode));
        const bool addRows = mode == 1 || mode == 3, addCols = mode == 2 || mode == 3;
        if ((!rowsFit && !addRows) || (!colsFit && !addCols)) {
            platform::messageBox(QStringLiteral("Can't paste."), platform::Buttons::Ok,
                                 platform::Icon::Information, 0, pasteRefusalTitle());
            return false;
        }
    }

    // A paste is whole or nothing: when a window's event fails while the block is written,
    // the grid goes back to what it was and the error goes on to the command boundary.
    const GridState before = saveGridState(grid);
    try {
        if (!rowsFit || !colsFit) grow(grid, rowsFit ? grid.rows() : s.r1 + m,
                                       colsFit ? grid.cols() : s.c1 + n);
        writeBlock(grid, block, s);
    } catch (...) {
        gathered.clear();
        restoreGridState(grid, before);
        throw;
    }
    fncFlexGridUndoSave(grid, level, redo, index);
    showGathered();
    return true;
}

bool fncFlexGridKeyDown(FlexGrid& grid, int& keyCode, int shift, int16_t& level, int16_t& redo,
                        int16_t index) {
    if (pasteRunning || !hasCells(grid)) return false;
    RedrawSuspended suspended(grid);
    switch (keyCode) {
    case gridkey::Return:
        if (gFlexGridClipPending && grid.edit().editable() != platform::EditNone) {
            gFlexGridClipPending = false;
            return keyPaste(grid, level, redo, index);
        }
        if (grid.row() < grid.rows() - 1) {
            const int r = grid.row() + 1, c = grid.col();
            grid.select(r, c, r, c);
            grid.showCell(r, c);
        }
        return false;
    case gridkey::Delete:
        if (shift == platform::ShiftMask) {
            fncFlexGridCut(grid, level, redo, index);
            gFlexGridClipPending = true;
        } else {
            fncFlexGridDelete(grid, level, redo, index);
        }
        return true;
    case gridkey::Back:
        fncFlexGridDelete(grid, level, redo, index);
        return true;
    case gridkey::Insert:
        if (shift == platform::ShiftMask) return keyPaste(grid, level, redo, index);
        if (shift == platform::CtrlMask) {
            fncFlexGridCopy(grid);
            gFlexGridClipPending = true;
        }
        return false;
    case gridkey::Left:
    case gridkey::Up:
    case gridkey::Right:
    case gridkey::Down:
        if (shift == platform::CtrlMask) {
            jump(grid, keyCode);
            keyCode = 0;
        } else if (shift == (platform::CtrlMask | platform::ShiftMask)) {
            const Ordered before = orderedSelection(grid);
            jump(grid, keyCode);
            grid.select(grid.row(), grid.col(), before.r1, before.c1);
            keyCode = 0;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kova::sheets
