#include "platform/flexgrid_toolkit.h"

#include "platform/grid_edit.h"
#include "platform/grid_merge.h"
#include "platform/grid_metrics.h"
#include "platform/internal_error.h"

#include "platform/cell_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kova::platform {

void setHeaderLook(FlexGrid& grid, int row, int col, bool highlighted) {
    const bool bold = highlighted;
    const QColor back = highlighted ? kHeaderHighlightColor : grid.backColorFixed();
    if (grid.cellBold(row, col) == bold && grid.cellBackColor(row, col) == back) return;
    grid.updateCell(row, col, [bold, &back](platform::GridCell& w) {
        w.bold = bold;
        w.backColor = back;
    });
}

namespace {

bool rowShown(const FlexGrid& g, int r) {
    return !g.rowHidden(r) && g.rowHeight(r) > 0;
}

} // namespace

void fncFlexGridSetIme(FlexGrid& grid, long open) {
    grid.setImeOpen(open != 0);
}

QFont gridTextFont() {
    QFont f = QGuiApplication::font();
    f.setPointSizeF(9);
    // A 255-twip row is 12.75 points high; the line must fit with a point to spare.
    const QFontMetricsF fm(f);
    const double linePoints = fm.height() * 72.0 / fm.fontDpi();
    if (linePoints > 11.75) f.setPointSizeF(8);
    return f;
}

namespace {

// Fonts can be measured: the application is a display's (a core program's is not).
bool haveDisplay() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Widths of single characters (twips) by (bold, character), kept for one font on one
// device: a number's width is the sum of its characters', as digits, signs, point and
// "E" do not kern. Negative: not measured yet.
struct CharWidths {
    std::optional<QFont> font; // only where there is a display
    double dpi = 0;
    std::array<std::array<double, 128>, 2> widths;
    CharWidths() { clear(); }
    void clear() {
        for (auto& w : widths) w.fill(-1);
    }
};

double exactWidth(const GridViewLink* view, const QString& text, bool bold) {
    if (view) return view->textWidthTwips(text, bold);
    if (!haveDisplay()) return estimateTextWidthTwips(text);
    QFont f = gridTextFont();
    f.setBold(bold);
    const QFontMetricsF fm(f);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * kTwipsPerInch / fm.fontDpi();
}

// Measures texts for one fitting: the character cache checked against the font and the
// device once, not for every cell.
class TextMeasureTwips {
public:
    explicit TextMeasureTwips(const FlexGrid& grid) : view_(grid.viewLink()) {
        static CharWidths cache;
        cache_ = &cache;
        if (!haveDisplay()) { // no fonts without a display: the estimate
            if (cache.dpi != 0) cache.clear();
            cache.dpi = 0;
            return;
        }
        const QFont font = gridTextFont();
        const double dpi = view_ ? -1 : QFontMetricsF(font).fontDpi();
        if (cache.dpi != dpi || !cache.font || !(*cache.font == font)) {
            cache.font = font;
            cache.dpi = dpi;
            cache.clear();
        }
    }
    double operator()(const QString& text, bool bold) const {
        if (text.contains(QLatin1Char('\n')) || !isNumberText(text)) return exactWidth(view_, text, bold);
        auto& widths = cache_->widths[bold ? 1 : 0];
        double sum = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= 128) return exactWidth(view_, text, bold);
            double& w = widths[u];
            // The view's widths come in whole twips: per character they would add up
            // rounding, so single characters are measured a hundred at a time.
            if (w < 0) w = exactWidth(view_, QString(100, ch), bold) / 100.0;
            sum += w;
        }
        return sum;
    }

private:
    const GridViewLink* view_;
    CharWidths* cache_ = nullptr;
};

// The header caption's width when wrapped between words onto `lines` lines.
double captionWidth(const FlexGrid& grid, const QString& text, int lines) {
    const auto measure = [&grid](const QString& t) { return gridTextWidthTwips(grid, t, true); };
    double word = 0;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("[ \n]")), Qt::SkipEmptyParts))
        word = std::max(word, measure(w));
    const double whole = measure(text);
    if (lines <= 1 || text.contains(QLatin1Char('\n'))) return whole;
    // The narrowest width, in steps of a twentieth of the whole, whose wrap needs no more lines.
    for (double w = std::max(word, whole / lines); w < whole; w += whole / 20) {
        const CellTextLines shown = cellTextLines(text, w, lines, true, measure);
        if (!shown.cut) return std::ceil(w);
    }
    return whole;
}

} // namespace

double gridTextWidthTwips(const FlexGrid& grid, const QString& text, bool bold) {
    return TextMeasureTwips(grid)(text, bold);
}

void fitColumnWidth(FlexGrid& grid, int col) {
    const TextMeasureTwips measure(grid);
    double widest = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        if (!rowShown(grid, r)) continue;
        const QString text = grid.textMatrix(r, col); // not the whole cell: see below
        const int state = grid.cellChecked(r, col);
        if (text.isEmpty() && state == CheckNone) continue;
        const GridBlock block = mergedBlock(grid, r, col, r, r);
        if (block.col1 != block.col2) continue; // merged across: shared with its neighbours
        const bool boxAlone = state != CheckNone && r >= grid.fixedRows() &&
                              grid.colDataType(col) == ColDataType::Boolean;
        const bool bold = grid.isFixedCell(r, col) || grid.cellBold(r, col);
        double width = 0;
        if (!boxAlone && !text.isEmpty()) width = measure(text, bold);
        if (state != CheckNone) width += kCheckBoxTwips + (width > 0 ? kCheckGapTwips : 0);
        widest = std::max(widest, width);
    }
    grid.setColWidth(col, static_cast<int>(std::ceil(widest)) + 2 * kCellMarginTwips);
}

int contentColumnWidth(const FlexGrid& grid, int col, int row1, int row2, int digits, int least,
                       int cap, int textCap) {
    row1 = std::max(0, row1);
    row2 = std::min(grid.rows() - 1, row2);
    const TextMeasureTwips measure(grid);
    double widest = 0, widestText = 0, caption = 0;
    for (int r = row1; r <= row2; ++r) {
        if (!rowShown(grid, r)) continue;
        // The text and the weight read apart: a whole cell would be copied out of the
        // rows' packed store at every measure (here and in fitColumnWidth).
        const QString text = grid.textMatrix(r, col);
        if (text.isEmpty()) continue;
        const bool fixed = grid.isFixedCell(r, col);
        if (r < grid.fixedRows()) {
            const GridBlock block = mergedBlock(grid, r, col, r, r);
            if (block.col1 != block.col2) continue; // merged across: shared with its neighbours
            const int lines = std::max(1, grid.rowHeight(r) / 255);
            double width = captionWidth(grid, text, lines);
            if (grid.cellChecked(r, col) != CheckNone) width += kCheckBoxTwips + kCheckGapTwips;
            caption = std::max(caption, width);
            continue;
        }
        const bool bold = fixed || grid.cellBold(r, col);
        // A number is rounded to fit a narrower cell, a text is cut: texts are measured
        // whole and kept apart, each kind within its own cap.
        if (isNumberText(text))
            widest = std::max(widest, measure(numberAtDigits(text, digits), bold));
        else
            widestText = std::max(widestText, measure(text, bold));
    }
    const auto withMargins = [](double w) {
        return static_cast<int>(std::ceil(w)) + 2 * kCellMarginTwips;
    };
    const int content = std::max(std::min(withMargins(widest), cap),
                                 std::min(withMargins(widestText), textCap));
    return std::max({least, content, withMargins(caption)});
}

bool selectionIsWholeGrid(const FlexGrid& g) {
    const auto whole = [](int a, int b, int first, int count) {
        return std::min(a, b) == first && std::max(a, b) == count - 1;
    };
    return g.rows() > g.fixedRows() && g.cols() > g.fixedCols() &&
           whole(g.row(), g.rowSel(), g.fixedRows(), g.rows()) &&
           whole(g.col(), g.colSel(), g.fixedCols(), g.cols());
}

int fncFlexGridComboFind(const FlexGrid& grid, const QString& text) {
    const platform::GridEdit& edit = grid.edit();
    const int col = edit.isOpen() ? edit.editCol() : grid.col();
    if (col < 0 || col >= grid.cols()) return -1;
    return static_cast<int>(edit.list(col).values.indexOf(text));
}

void fncFlexGridScrollStep(FlexGrid& grid, int oldTopRow, int newTopRow) {
    constexpr int kExtension = 3;
    // A table following its newest row moves by the rows written, never a step further.
    if (grid.showingNewestRow()) return;
    RedrawSuspended suspended(grid);
    if (newTopRow - oldTopRow == 1)
        grid.setTopRow(grid.topRow() + kExtension);
    else if (newTopRow - oldTopRow == -1)
        grid.setTopRow(grid.topRow() - kExtension);
}

bool fncFlexGridRowsEmpty(const FlexGrid& grid, int row1, int row2) {
    if (row2 == 0) row2 = row1;
    for (int r = row1; r <= row2; ++r) {
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
            if (grid.textMatrix(r, c).isEmpty()) continue;
            switch (grid.cellChecked(r, c)) {
            case platform::CheckUnchecked:
            case platform::CheckTSUnchecked:
                continue; // a cleared check box counts as empty
            case platform::CheckNone:
            case platform::CheckChecked:
            case platform::CheckTSChecked:
            case platform::CheckTSGrayed:
                return false;
            default:
                platform::raiseInternalError("fncFlexGridRowsEmpty: check-box state " +
                                             std::to_string(grid.cellChecked(r, c)));
            }
        }
    }
    return true;
}

int fncFlexGridUsedRows(FlexGrid& grid) {
    RedrawSuspended suspended(grid);
    for (int r = grid.rows() - 1; r >= 0; --r)
        if (!fncFlexGridRowsEmpty(grid, r, r)) return r + 1;
    return 0;
}

void fncFlexGridHighlightHeaders(FlexGrid& grid) {
    if (grid.fixedRows() < 1 || grid.fixedCols() < 1)
        throw platform::GridRangeError("header highlight needs a fixed row and a fixed column");
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            setHeaderLook(grid, r, c, false);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, false);

    const int c1 = std::min(grid.col(), grid.colSel()), c2 = std::max(grid.col(), grid.colSel());
    for (int r = 0; r < grid.fixedRows(); ++r)
        for (int c = c1; c <= c2; ++c)
            setHeaderLook(grid, r, c, true);
    const int r1 = std::min(grid.row(), grid.rowSel()), r2 = std::max(grid.row(), grid.rowSel());
    for (int r = r1; r <= r2; ++r)
        for (int c = 0; c < grid.fixedCols(); ++c)
            setHeaderLook(grid, r, c, true);
}

void fncFlexGridMarkRow(FlexGrid& grid, const QString& text) {
    {
        RedrawSuspended suspended(grid);
        grid.showCell(grid.row(), grid.col());
        const QColor back = grid.backColorFixed();
        grid.updateCell(grid.row(), grid.col(), [&back](platform::GridCell& cell) {
            cell.bold = true;
            cell.backColor = back;
        });
        grid.setTextMatrix(grid.row(), 0, text);
    }
    fncFlexGridHighlightHeaders(grid);
}

void fncFlexGridRenumber(FlexGrid& grid, int rowHeight, bool descending) {
    RedrawSuspended suspended(grid);
    const int fixed = grid.fixedRows();
    // Rows, numbers and colours that are right already are left alone: after a paste or
    // a row command most of a large grid is.
    for (int r = fixed; r < grid.rows(); ++r) {
        if (grid.rowHeight(r) != rowHeight) grid.setRowHeight(r, rowHeight);
        const int number = descending ? grid.rows() - r : r - fixed + 1;
        const QString text = QString::number(number);
        if (grid.textMatrix(r, 0) != text) grid.setTextMatrix(r, 0, text);
    }
    if (fixed >= grid.rows()) return; // no data rows
    for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
        const QColor header = grid.cellForeColor(0, c);
        for (int r = fixed; r < grid.rows(); ++r)
            if (grid.cellForeColor(r, c) != header) grid.setCellForeColor(r, c, header);
    }
}

void fncFlexGridMergeSetup(FlexGrid& grid, int row) {
    for (int c = 0; c < grid.cols(); ++c)
        grid.setMergeCol(c, true);
    if (row >= 0 && row < grid.fixedRows()) grid.setMergeRow(row, true);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        grid.setMergeRow(r, false);
}

} // namespace kova::platform
