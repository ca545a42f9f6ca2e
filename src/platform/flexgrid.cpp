#include "platform/flexgrid.h"

#include "util/numtext.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

namespace kova::platform {

FlexGrid::FlexGrid(QObject* parent) : QAbstractTableModel(parent) {}

void FlexGrid::touchAll() {
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    beginResetModel();
    endResetModel();
}

void FlexGrid::cellChanged(int row, int col) {
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

void FlexGrid::setRedraw(bool on) {
    const bool was = redraw_;
    redraw_ = on;
    if (on && !was && dirty_) {
        dirty_ = false;
        beginResetModel();
        endResetModel();
    }
}

void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= rows())
        throw GridRangeError("grid row " + std::to_string(row) + " out of range");
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= cols())
        throw GridRangeError("grid column " + std::to_string(col) + " out of range");
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

void FlexGrid::setRows(int n) {
    n = std::max(0, n);
    if (n == rows()) return;
    const auto ncols = static_cast<size_t>(cols());
    GridRow blank;
    blank.cells.resize(ncols);
    rows_.resize(static_cast<size_t>(n), blank);
    fixedRows_ = std::min(fixedRows_, n);
    row_ = std::min(row_, std::max(0, n - 1));
    rowSel_ = std::min(rowSel_, std::max(0, n - 1));
    topRow_ = std::min(topRow_, std::max(0, n - 1));
    touchAll();
}

void FlexGrid::setCols(int n) {
    n = std::max(0, n);
    if (n == cols()) return;
    cols_.resize(static_cast<size_t>(n));
    for (GridRow& r : rows_)
        r.cells.resize(static_cast<size_t>(n));
    fixedCols_ = std::min(fixedCols_, n);
    col_ = std::min(col_, std::max(0, n - 1));
    colSel_ = std::min(colSel_, std::max(0, n - 1));
    leftCol_ = std::min(leftCol_, std::max(0, n - 1));
    touchAll();
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > rows()) throw GridRangeError("fixed rows out of range");
    fixedRows_ = n;
    touchAll();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > cols()) throw GridRangeError("fixed columns out of range");
    fixedCols_ = n;
    touchAll();
}

void FlexGrid::insertRow(int at) {
    if (at < 0 || at > rows()) throw GridRangeError("insert row out of range");
    GridRow blank;
    blank.cells.resize(static_cast<size_t>(cols()));
    rows_.insert(rows_.begin() + at, blank);
    touchAll();
}

void FlexGrid::removeRow(int at) {
    checkRow(at);
    rows_.erase(rows_.begin() + at);
    fixedRows_ = std::min(fixedRows_, rows());
    const int last = std::max(0, rows() - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::min(topRow_, last);
    touchAll();
}

void FlexGrid::clear() {
    rows_.clear();
    cols_.clear();
    fixedRows_ = fixedCols_ = 0;
    row_ = col_ = rowSel_ = colSel_ = topRow_ = leftCol_ = 0;
    touchAll();
}

QString FlexGrid::textMatrix(int row, int col) const {
    return cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)].text = text;
    cellChanged(row, col);
}

QString FlexGrid::text(int row, const QString& key) const {
    const int c = colIndex(key);
    if (c < 0) throw GridRangeError("no column keyed \"" + key.toStdString() + "\"");
    return textMatrix(row, c);
}

void FlexGrid::setText(int row, const QString& key, const QString& text) {
    const int c = colIndex(key);
    if (c < 0) throw GridRangeError("no column keyed \"" + key.toStdString() + "\"");
    setTextMatrix(row, c, text);
}

QString FlexGrid::colKey(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].key;
}

void FlexGrid::setColKey(int col, const QString& key) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].key = key;
}

int FlexGrid::colIndex(const QString& key) const {
    for (size_t c = 0; c < cols_.size(); ++c)
        if (cols_[c].key == key) return static_cast<int>(c);
    return -1;
}

ColDataType FlexGrid::colDataType(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].dataType;
}

void FlexGrid::setColDataType(int col, ColDataType type) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].dataType = type;
}

QString FlexGrid::colComboList(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].comboList;
}

void FlexGrid::setColComboList(int col, const QString& list) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].comboList = list;
}

QStringList FlexGrid::comboItems(int col) const {
    QString list = colComboList(col);
    if (list.startsWith(QLatin1Char('|'))) list.remove(0, 1);
    if (list.isEmpty()) return {};
    return list.split(QLatin1Char('|'));
}

int FlexGrid::colWidth(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].width;
}

void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].width = twips;
    if (redraw_) emit headerDataChanged(Qt::Horizontal, col, col);
}

bool FlexGrid::colHidden(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].hidden;
}

void FlexGrid::setColHidden(int col, bool hidden) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].hidden = hidden;
    if (redraw_) emit headerDataChanged(Qt::Horizontal, col, col);
}

QVariant FlexGrid::colData(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].data;
}

void FlexGrid::setColData(int col, const QVariant& v) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].data = v;
}

bool FlexGrid::mergeCol(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].merge;
}

void FlexGrid::setMergeCol(int col, bool merge) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].merge = merge;
}

int FlexGrid::rowHeight(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].height;
}

void FlexGrid::setRowHeight(int row, int twips) {
    checkRow(row);
    rows_[static_cast<size_t>(row)].height = twips;
    if (redraw_) emit headerDataChanged(Qt::Vertical, row, row);
}

bool FlexGrid::rowHidden(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].hidden;
}

void FlexGrid::setRowHidden(int row, bool hidden) {
    checkRow(row);
    rows_[static_cast<size_t>(row)].hidden = hidden;
    if (redraw_) emit headerDataChanged(Qt::Vertical, row, row);
}

QVariant FlexGrid::rowData(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].data;
}

void FlexGrid::setRowData(int row, const QVariant& v) {
    checkRow(row);
    rows_[static_cast<size_t>(row)].data = v;
}

bool FlexGrid::mergeRow(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].merge;
}

void FlexGrid::setMergeRow(int row, bool merge) {
    checkRow(row);
    rows_[static_cast<size_t>(row)].merge = merge;
}

void FlexGrid::setMergeCells(int mode) {
    mergeCells_ = mode;
    touchAll();
}

const GridCell& FlexGrid::cell(int row, int col) const {
    checkCell(row, col);
    return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

GridCell& FlexGrid::cellRef(int row, int col) {
    checkCell(row, col);
    cellChanged(row, col);
    return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

bool FlexGrid::isBooleanCell(int row, int col) const {
    return row >= fixedRows_ && cols_[static_cast<size_t>(col)].dataType == ColDataType::Boolean;
}

int FlexGrid::cellChecked(int row, int col) const {
    const GridCell& c = cell(row, col);
    if (isBooleanCell(row, col))
        return util::parseBooleanCell(c.text).value_or(false) ? CheckChecked : CheckUnchecked;
    return c.checked;
}

void FlexGrid::setCellChecked(int row, int col, int state) {
    checkCell(row, col);
    if (isBooleanCell(row, col)) {
        const bool on = state == CheckChecked || state == CheckTSChecked;
        setTextMatrix(row, col, on ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    }
    cellRef(row, col).checked = state;
}
void FlexGrid::setCellBold(int row, int col, bool bold) {
    cellRef(row, col).bold = bold;
}
void FlexGrid::setCellBackColor(int row, int col, const QColor& c) {
    cellRef(row, col).backColor = c;
}
void FlexGrid::setCellForeColor(int row, int col, const QColor& c) {
    cellRef(row, col).foreColor = c;
}
void FlexGrid::setCellFlood(int row, int col, const QColor& c, double percent) {
    GridCell& cl = cellRef(row, col);
    cl.floodColor = c;
    cl.floodPercent = percent;
}
void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    cellRef(row, col).alignment = alignment;
}
void FlexGrid::setCellPicture(int row, int col, const QString& picture) {
    cellRef(row, col).picture = picture;
}

void FlexGrid::setRow(int r) {
    checkRow(r);
    row_ = r;
}
void FlexGrid::setCol(int c) {
    checkCol(c);
    col_ = c;
}
void FlexGrid::setRowSel(int r) {
    checkRow(r);
    rowSel_ = r;
}
void FlexGrid::setColSel(int c) {
    checkCol(c);
    colSel_ = c;
}

void FlexGrid::select(int row, int col, int rowSel, int colSel) {
    checkCell(row, col);
    checkCell(rowSel, colSel);
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
}

void FlexGrid::setTopRow(int r) {
    topRow_ = std::clamp(r, std::min(fixedRows_, std::max(0, rows() - 1)), std::max(0, rows() - 1));
}

void FlexGrid::setLeftCol(int c) {
    leftCol_ =
        std::clamp(c, std::min(fixedCols_, std::max(0, cols() - 1)), std::max(0, cols() - 1));
}

void FlexGrid::showCell(int row, int col) {
    checkCell(row, col);
    if (row < topRow_) setTopRow(row);
    if (col < leftCol_) setLeftCol(col);
    // Without a view the visible extent is unknown: the cell becomes the last one shown
    // only when it lies before the top row; a view scrolls itself on its own.
}

void FlexGrid::clampCursor() {
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    row_ = std::min(row_, lastRow);
    rowSel_ = std::min(rowSel_, lastRow);
    topRow_ = std::min(topRow_, lastRow);
    col_ = std::min(col_, lastCol);
    colSel_ = std::min(colSel_, lastCol);
    leftCol_ = std::min(leftCol_, lastCol);
}

void FlexGrid::assign(std::vector<GridRow> rows, std::vector<GridCol> cols, int fixedRows,
                      int fixedCols, int mergeCells) {
    for (const GridRow& r : rows)
        if (r.cells.size() != cols.size()) throw GridRangeError("row width differs from columns");
    if (fixedRows < 0 || fixedRows > static_cast<int>(rows.size()) || fixedCols < 0 ||
        fixedCols > static_cast<int>(cols.size()))
        throw GridRangeError("fixed counts out of range");
    rows_ = std::move(rows);
    cols_ = std::move(cols);
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    mergeCells_ = mergeCells;
    clampCursor();
    touchAll();
}

namespace {

// One key cell of a row prepared for comparison.
struct SortValue {
    QString text;
    std::optional<double> number;
};

int compareTexts(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

// <0, 0, >0 as a sorts before, with or after b under the key.
int compareValues(const SortValue& a, const SortValue& b, const SortKey& key) {
    const bool aEmpty = a.text.isEmpty(), bEmpty = b.text.isEmpty();
    if (aEmpty || bEmpty) return int(aEmpty) - int(bEmpty); // empty last in both directions
    int c = 0;
    if (key.compare == SortCompare::Numeric && (a.number || b.number)) {
        if (a.number && b.number)
            c = *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
        else
            c = a.number ? -1 : 1; // numbers before texts
    } else {
        c = compareTexts(a.text, b.text);
    }
    return key.descending ? -c : c;
}

} // namespace

void FlexGrid::sortRows(int first, int last, const std::vector<SortKey>& keys) {
    if (first > last) std::swap(first, last);
    checkRow(first);
    checkRow(last);
    for (const SortKey& k : keys)
        checkCol(k.col);
    const size_t n = static_cast<size_t>(last - first + 1);
    std::vector<std::vector<SortValue>> values(n);
    for (size_t i = 0; i < n; ++i) {
        const GridRow& r = rows_[static_cast<size_t>(first) + i];
        for (const SortKey& k : keys) {
            const QString& t = r.cells[static_cast<size_t>(k.col)].text;
            values[i].push_back(
                {t, k.compare == SortCompare::Numeric ? util::parseNumber(t) : std::nullopt});
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(values[a][k], values[b][k], keys[k]);
            if (c != 0) return c < 0;
        }
        return false;
    });
    std::vector<GridRow> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        sorted.push_back(std::move(rows_[static_cast<size_t>(first) + i]));
    std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
    touchAll();
}

int FlexGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}
int FlexGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols();
}

QVariant FlexGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows() || index.column() >= cols()) return {};
    const GridCell& c =
        rows_[static_cast<size_t>(index.row())].cells[static_cast<size_t>(index.column())];
    const bool fixed = index.row() < fixedRows_ || index.column() < fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::CheckStateRole:
        switch (cellChecked(index.row(), index.column())) {
        case CheckChecked:
        case CheckTSChecked:
            return Qt::Checked;
        case CheckUnchecked:
        case CheckTSUnchecked:
            return Qt::Unchecked;
        case CheckTSGrayed:
            return Qt::PartiallyChecked;
        default:
            return {};
        }
    case Qt::BackgroundRole:
        if (c.backColor.isValid()) return c.backColor;
        return fixed ? QVariant(backColorFixed_) : QVariant();
    case Qt::ForegroundRole:
        return c.foreColor.isValid() ? QVariant(c.foreColor) : QVariant();
    case Qt::TextAlignmentRole:
        return c.alignment ? QVariant(c.alignment) : QVariant();
    default:
        return {};
    }
}

bool FlexGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        setTextMatrix(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        setCellChecked(index.row(), index.column(),
                       value.toInt() == Qt::Checked ? CheckChecked : CheckUnchecked);
        return true;
    }
    return false;
}

Qt::ItemFlags FlexGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.row() >= fixedRows_ && index.column() >= fixedCols_) f |= Qt::ItemIsEditable;
    if (cellChecked(index.row(), index.column()) != CheckNone) f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace kova::platform
