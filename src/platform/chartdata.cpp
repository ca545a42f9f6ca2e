/*
 * Keeps one chart's grid as a ChartCells per column, with the extent, label divisor, series look
 * and change bookkeeping of each column beside its cells, and derives the axis scales from those
 * extents. Every cell write goes through store() or storeRun(), which keep the extent current and
 * record what the negligible-value pass and the change record need. zeroNegligible() relies on the
 * `checked` flag, `keptMin` and the `written_` list to skip columns it has already cleared. Each
 * public change ends in touch(), which either emits changed() or marks the chart dirty while
 * redraw is off.
 */
#include "platform/chartdata.h"

#include "platform/negligible.h"
#include "platform/number_parse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kova::platform {

namespace {
// An empty extent holds lo = +inf and hi = -inf, so the first finite value replaces both;
// niceScale() gets lo > hi for a column without values and returns its default 0..1.
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

ChartData::ChartData(QObject* parent) : QObject(parent) {}

ChartData::Extent::Extent() : lo(kInf), hi(-kInf) {}

// Non-finite values are never counted, and an unknown extent is left alone until extentOf()
// rebuilds it. Example: adding 3, 1, 3 gives lo 1 with loCells 1, hi 3 with hiCells 2, cells 3.
inline void ChartData::Extent::add(double v) {
    if (!known || !std::isfinite(v)) return;
    ++cells;
    if (v < lo) {
        lo = v;
        loCells = 1;
    } else if (v == lo) {
        ++loCells;
    }
    if (v > hi) {
        hi = v;
        hiCells = 1;
    } else if (v == hi) {
        ++hiCells;
    }
}

// Losing the last cell that holds lo or hi leaves the new extreme unknown without a visit, so
// `known` drops to false. When lo equals hi, both counts are decremented, because the second test
// runs whenever the first count stays above 0.
void ChartData::Extent::remove(double v) {
    if (!known || !std::isfinite(v)) return;
    if (--cells == 0) {
        *this = Extent(); // the column's only value (a mark overwritten): nothing to look for
        return;
    }
    if ((v == lo && --loCells == 0) || (v == hi && --hiCells == 0)) known = false;
}

// The extent is mutable, so a const reader can rebuild an unknown extent with one visit of the
// column's values; a known extent is returned as it is.
const ChartData::Extent& ChartData::extentOf(const Column& c) const {
    if (!c.extent.known) {
        c.extent = Extent();
        c.cells.forEachValue([&c](size_t, double v) { c.extent.add(v); });
    }
    return c.extent;
}

// The old value leaves the extent before it is overwritten. Only checked columns note the cell,
// because an unchecked column is visited whole at the next pass anyway. Callers call touch()
// themselves.
void ChartData::store(Column& c, int row, int col, double v, bool empty) {
    const auto r = static_cast<size_t>(row - 1);
    if (const double* old = c.cells.find(r)) c.extent.remove(*old);
    c.lowestChanged = std::min(c.lowestChanged, row);
    if (empty) {
        c.cells.setEmpty(r);
        return;
    }
    c.cells.set(r, v);
    c.extent.add(v);
    if (c.checked && v != 0 && std::isfinite(v)) noteWritten(row, col);
}

template <bool Scaled>
void ChartData::storeRun(int firstRow, int col, std::span<const double> values, double divisor) {
    if (values.empty()) return;
    checkCell(firstRow, col);
    // checkCell() has already put firstRow in 1..rowCount_, so the right side is at least 1.
    // Example: rowCount_ 10 and firstRow 8 take 3 values and throw on 4, before any cell changes.
    if (values.size() > static_cast<size_t>(rowCount_ - firstRow + 1))
        throw ChartRangeError("chart rows " + std::to_string(firstRow) + " to " +
                              std::to_string(firstRow + values.size() - 1) + " out of range");
    const int lastRow = firstRow + static_cast<int>(values.size()) - 1;
    Column& c = columns_[static_cast<size_t>(col - 1)];
    // A run over the whole column gives it a new extent; a shorter one keeps it cell by cell.
    const bool whole = firstRow == 1 && lastRow == rowCount_;
    // A run covering every row replaces every cell, so it starts from an empty extent and never
    // removes old values; a shorter run updates a copy of the current one.
    Extent extent = whole ? Extent() : c.extent;
    bool mayBeNegligible = false;
    const auto first = static_cast<size_t>(firstRow - 1);
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t r = first + i;
        const double v = Scaled ? values[i] / divisor : values[i];
        if (!whole)
            if (const double* old = c.cells.find(r)) extent.remove(*old);
        c.cells.set(r, v);
        extent.add(v);
        mayBeNegligible |= v != 0 && std::isfinite(v);
    }
    // Assigned back only after the loop. A copy that became unknown stays unknown, and extentOf()
    // rebuilds it later.
    c.extent = extent;
    c.lowestChanged = std::min(c.lowestChanged, firstRow);
    // Rather than noting each cell, the next negligible-value pass visits the column whole:
    // the same result as a visit of the cells written.
    if (mayBeNegligible) c.checked = false;
    // One notification per run, not one per cell.
    touch();
}

void ChartData::setValues(int firstRow, int col, std::span<const double> values) {
    storeRun<false>(firstRow, col, values, 1);
}

// The cell is checked before divisor() reads the label, so a bad row or column raises
// ChartRangeError rather than ChartDivisorError.
void ChartData::setScaledValues(int firstRow, int col, std::span<const double> quantities) {
    if (quantities.empty()) return;
    checkCell(firstRow, col);
    storeRun<true>(firstRow, col, quantities, divisor(col));
}

// The cap is the grid's cell count, but at least 64: a 10 x 2 grid still notes 64 cells. Once the
// cap is reached, every column is unchecked and the list is cleared, so the next pass visits every
// column whole.
void ChartData::noteWritten(int row, int col) {
    const size_t cells = static_cast<size_t>(rowCount_) * columns_.size();
    if (written_.size() >= std::max<size_t>(cells, 64)) {
        for (Column& c : columns_)
            c.checked = false;
        written_.clear();
        return;
    }
    written_.emplace_back(row, col);
}

void ChartData::zeroNegligible(int pairs, double spanX, double spanY) {
    // Only the first `pairs` pairs are treated, with a negative count as 0 and the total clamped
    // to the columns present; odd (X) columns use spanX and even (Y) columns use spanY.
    const int cols = std::min(2 * std::max(pairs, 0), columnCount());
    const auto span = [&](int col) { return col % 2 ? spanX : spanY; };
    // The value v at (row, col) is set to 0 when negligible, else it bounds `kept`, the
    // smallest magnitude kept. Storing 0 over a value moves no block, so a visit of the
    // column's values goes on undisturbed.
    bool zeroed = false;
    // Storing 0 through store() notes nothing, since store() notes only non-zero values, and it
    // leaves the extent and the change record current.
    const auto check = [&](Column& c, int row, int col, double v, double& kept) {
        if (v == 0 || !std::isfinite(v)) return;
        if (fncMathIsNegligible(v, span(col))) {
            store(c, row, col, 0, false);
            zeroed = true;
        } else {
            kept = std::min(kept, std::fabs(v));
        }
    };
    // A column is visited whole unless its values were all checked before and the
    // smallest of them is still not negligible: the test is monotonic in the magnitude.
    std::vector<uint8_t> visited(static_cast<size_t>(cols) + 1, 0);
    for (int col = 1; col <= cols; ++col) {
        Column& c = columns_[static_cast<size_t>(col - 1)];
        if (c.checked && !fncMathIsNegligible(c.keptMin, span(col))) continue;
        visited[static_cast<size_t>(col)] = 1;
        // Set before the visit, so the zeros this pass stores are not added to `written_`.
        c.checked = true;
        // The smallest magnitude kept, in four chains side by side (a minimum of positive
        // numbers: any order gives the same).
        double kept[4] = {kInf, kInf, kInf, kInf};
        c.cells.forEachValue(
            [&](size_t r, double v) { check(c, static_cast<int>(r) + 1, col, v, kept[r % 4]); });
        // After a full visit, keptMin is the smallest magnitude that survived, which later passes
        // compare with the span.
        c.keptMin = std::min(std::min(kept[0], kept[1]), std::min(kept[2], kept[3]));
    }
    // A value set to 0 here is not noted, so the list stays as it is while it is read.
    for (const auto& [row, col] : written_) {
        // Shrinking the grid leaves stale entries in the list; they are skipped here rather than
        // removed there.
        if (col > columnCount() || row > rowCount_) continue; // gone since
        Column& c = columns_[static_cast<size_t>(col - 1)];
        if (col > cols)
            c.checked = false; // not checked by this pass
        else if (!visited[static_cast<size_t>(col)])
            if (const double* v = c.cells.find(static_cast<size_t>(row - 1)))
                check(c, row, col, *v, c.keptMin);
    }
    // Every noted cell has now been checked or has unchecked its column, so the list starts empty
    // for the next pass.
    written_.clear();
    if (zeroed) touch();
}

// Resets every column's lowest changed row to INT_MAX and bumps the record number, which makes
// older records stale. Only mutable members change, so the method is const.
uint64_t ChartData::startChangeRecord() const {
    for (const Column& c : columns_)
        c.lowestChanged = std::numeric_limits<int>::max();
    return ++changeRecord_;
}

int ChartData::lowestChangedRow(int col, uint64_t record) const {
    checkCol(col);
    // A newer record has reset lowestChanged since this one began, so only "everything from row 1"
    // is certain.
    if (record != changeRecord_) return 1;
    // An unchanged column reports rowCount_ + 1: with 50 rows, INT_MAX becomes 51.
    return std::min(columns_[static_cast<size_t>(col - 1)].lowestChanged, rowCount_ + 1);
}

int ChartData::lastFilledRow(int col) const {
    checkCol(col);
    return static_cast<int>(columns_[static_cast<size_t>(col - 1)].cells.end());
}

void ChartData::changedFrom(int row) {
    for (Column& c : columns_)
        c.lowestChanged = std::min(c.lowestChanged, row);
}

// While redraw is off, only the dirty flag is set, and setRedraw() emits once for all the changes.
void ChartData::touch() {
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    emit changed();
}

// Only a switch from off to on with pending changes emits; switching on while already on emits
// nothing.
void ChartData::setRedraw(bool on) {
    const bool was = redraw_;
    redraw_ = on;
    if (on && !was && dirty_) {
        dirty_ = false;
        emit changed();
    }
}

void ChartData::checkCol(int col) const {
    if (col < 1 || col > columnCount())
        throw ChartRangeError("chart column " + std::to_string(col) + " out of range");
}

void ChartData::checkCell(int row, int col) const {
    if (row < 1 || row > rowCount_)
        throw ChartRangeError("chart row " + std::to_string(row) + " out of range");
    checkCol(col);
}

void ChartData::checkLabel(int col, int level) const {
    checkCol(col);
    if (level < 1 || level > labelCount_)
        throw ChartRangeError("chart label level " + std::to_string(level) + " out of range");
}

// Example: with 5 columns, series 1 and 3 exist, but series 5 does not, since column 6 is missing.
void ChartData::checkSeries(int series) const {
    // A series is a complete X/Y pair: an odd X column with its Y column beside it.
    if (series < 1 || series % 2 == 0 || series + 1 > columnCount())
        throw ChartRangeError("chart series " + std::to_string(series) + " does not exist");
}

// Shrinking marks the rows from n + 1 as changed; growing adds only empty rows, so no lower row is
// reported.
void ChartData::setRowCount(int n) {
    if (n < 0) throw ChartRangeError("negative chart row count");
    if (n == rowCount_) return;
    // Growing stores nothing: the new rows lie past every column's blocks.
    for (Column& c : columns_) {
        if (n < rowCount_) c.extent.known = false; // the dropped cells may hold an extreme
        c.cells.setLength(static_cast<size_t>(n));
    }
    if (n < rowCount_) changedFrom(n + 1);
    rowCount_ = n;
    touch();
}

// New columns get the current length and label levels. Every column counts as changed from row 1,
// which is what lowestChangedRow() reports after a column change.
void ChartData::setColumnCount(int n) {
    if (n < 0) throw ChartRangeError("negative chart column count");
    if (n == columnCount()) return;
    const size_t had = columns_.size();
    columns_.resize(static_cast<size_t>(n));
    for (size_t k = had; k < columns_.size(); ++k) {
        columns_[k].cells.setLength(static_cast<size_t>(rowCount_));
        columns_[k].labels.resize(static_cast<size_t>(labelCount_));
    }
    changedFrom(1);
    touch();
}

void ChartData::setColumnLabelCount(int levels) {
    if (levels < 0) throw ChartRangeError("negative chart label level count");
    if (levels == labelCount_) return;
    for (Column& c : columns_) {
        c.labels.resize(static_cast<size_t>(levels));
        // A cached divisor may belong to a level-2 label that is now gone, so it is dropped.
        c.divisor.reset();
    }
    labelCount_ = levels;
    touch();
}

// Axis titles, scales, followed axes, looks and the uniform setting stay as they were.
void ChartData::clear() {
    columns_.clear();
    written_.clear();
    labelCount_ = 0;
    rowCount_ = 0;
    touch();
}

std::optional<double> ChartData::value(int row, int col) const {
    checkCell(row, col);
    const Column& c = columns_[static_cast<size_t>(col - 1)];
    if (const double* v = c.cells.find(static_cast<size_t>(row - 1))) return *v;
    return std::nullopt;
}

bool ChartData::isEmpty(int row, int col) const {
    checkCell(row, col);
    return columns_[static_cast<size_t>(col - 1)].cells.isEmpty(static_cast<size_t>(row - 1));
}

void ChartData::setValue(int row, int col, double v) {
    checkCell(row, col);
    store(columns_[static_cast<size_t>(col - 1)], row, col, v, false);
    touch();
}

void ChartData::setEmpty(int row, int col) {
    checkCell(row, col);
    store(columns_[static_cast<size_t>(col - 1)], row, col, 0, true);
    touch();
}

const ChartCells& ChartData::cells(int col) const {
    checkCol(col);
    return columns_[static_cast<size_t>(col - 1)].cells;
}

size_t ChartData::storedCells() const {
    size_t n = 0;
    for (const Column& c : columns_)
        n += c.cells.storedCells();
    return n;
}

QString ChartData::columnLabel(int col, int level) const {
    checkLabel(col, level);
    return columns_[static_cast<size_t>(col - 1)].labels[static_cast<size_t>(level - 1)];
}

void ChartData::setColumnLabel(int col, int level, const QString& text) {
    checkLabel(col, level);
    Column& c = columns_[static_cast<size_t>(col - 1)];
    c.labels[static_cast<size_t>(level - 1)] = text;
    // Only the level-2 label feeds the divisor; the cache is dropped so the next divisor() call
    // parses the new text.
    if (level == 2) c.divisor.reset();
    touch();
}

double ChartData::divisor(int col) const {
    checkLabel(col, 2);
    // The number of the label as last read: live charts scale every value they store.
    const Column& c = columns_[static_cast<size_t>(col - 1)];
    // A failed parse throws before caching, so each later call parses the label again until it
    // holds a valid number.
    if (c.divisor) return *c.divisor;
    const QString& label = c.labels[1];
    const std::optional<double> d = parseNumber(label);
    // A divisor of 0 or one that is no number would store infinities or garbage.
    if (!d || *d == 0 || !std::isfinite(*d))
        throw ChartDivisorError("chart column " + std::to_string(col) + " has the divisor \"" +
                                label.toStdString() + "\"");
    c.divisor = *d;
    return *d;
}

void ChartData::setScaledValue(int row, int col, double quantity) {
    checkCell(row, col);
    setValue(row, col, quantity / divisor(col));
}

const SeriesStyle& ChartData::seriesStyle(int series) const {
    checkSeries(series);
    return columns_[static_cast<size_t>(series - 1)].style;
}

// Only the line fields change; the marker settings stay as they are.
void ChartData::setSeriesLine(int series, int penStyle, int width, int32_t color) {
    checkSeries(series);
    SeriesStyle& s = columns_[static_cast<size_t>(series - 1)].style;
    s.showLine = true;
    s.penStyle = penStyle;
    s.penWidth = width;
    s.penColor = color;
    touch();
}

void ChartData::setSeriesMarker(int series, int markerStyle, int size, int32_t color) {
    checkSeries(series);
    SeriesStyle& s = columns_[static_cast<size_t>(series - 1)].style;
    s.showLine = false;
    s.markerVisible = true;
    s.markerStyle = markerStyle;
    s.markerSize = size;
    s.markerColor = color;
    s.markerPenWidth = 30;
    touch();
}

void ChartData::setAxisTitle(ChartAxis axis, const QString& title) {
    titles_[index(axis)] = title;
    touch();
}

// A followed axis keeps its link when it is given exactly the scale it shows. Since a followed
// axis reads with autoScale false, setting an automatic scale always breaks the link.
void ChartData::setAxisScale(ChartAxis axis, const AxisScale& scale) {
    if (axisSource(axis)) {
        const AxisScale shown = axisScale(axis);
        if (scale.autoScale == shown.autoScale && scale.minimum == shown.minimum &&
            scale.maximum == shown.maximum && scale.majorDivision == shown.majorDivision)
            return; // the scale the axis shows already: it goes on following
        sources_[index(axis)] = nullptr;
    }
    scales_[index(axis)] = scale;
    touch();
}

// Example: when A follows B and B is told to follow A, the walk from A reaches B itself, so B's
// link is cleared instead.
void ChartData::followAxis(ChartAxis axis, const ChartData* source) {
    // A chain of links that came back here would have no scale to show.
    for (const ChartData* c = source; c; c = c->axisSource(axis))
        if (c == this) {
            source = nullptr;
            break;
        }
    sources_[index(axis)] = source;
    touch();
}

const ChartData* ChartData::axisSource(ChartAxis axis) const {
    // QPointer returns null once the source chart is destroyed, which ends the link.
    return sources_[index(axis)].data();
}

void ChartData::automaticScales(NiceScale& x, NiceScale& y) const {
    NiceScale* scales[2] = {&x, &y};
    for (int a = 0; a < 2; ++a) {
        const ChartData* source = sources_[a].data();
        // `a` doubles as the axis index: 0 is X and 1 is Y.
        const AxisScale fixed = source ? source->axisScale(static_cast<ChartAxis>(a)) : scales_[a];
        // A followed or fixed axis becomes a NiceScale with at least one division, so the uniform
        // widening can measure the other axis against it.
        if (source || !fixed.autoScale) {
            // The uniform axis measures the other axis against this one as set.
            const int div = std::max(1, fixed.majorDivision);
            *scales[a] = {fixed.minimum, fixed.maximum, (fixed.maximum - fixed.minimum) / div, div};
            continue;
        }
        // Every finite value in the axis' columns of every complete pair, from the
        // columns' extents.
        double lo = kInf;
        double hi = -lo;
        const int pairs = columnCount() / 2;
        for (int p = 1; p <= pairs; ++p) {
            // Column index 2p - 2 + a is pair p's X column (a = 0) or Y column (a = 1). Without
            // pairs, lo and hi stay infinite and niceScale() gives 0..1.
            const Extent& e = extentOf(columns_[static_cast<size_t>(2 * p - 2 + a)]);
            lo = std::min(lo, e.lo);
            hi = std::max(hi, e.hi);
        }
        *scales[a] = niceScale(lo, hi);
    }
    // Only an automatic axis that follows no other chart may be widened.
    if (uniform_)
        makeUniform(x, y, plotWidth_, plotHeight_, scales_[0].autoScale && !sources_[0],
                    scales_[1].autoScale && !sources_[1], uniformTicksAnew_);
}

AxisScale ChartData::axisScale(ChartAxis axis) const {
    if (const ChartData* source = axisSource(axis)) {
        AxisScale shown = source->axisScale(axis);
        // A followed axis always reads as fixed, and its values are the source's laid-out scale.
        shown.autoScale = false;
        return shown;
    }
    const AxisScale& s = scales_[index(axis)];
    if (!s.autoScale) return s;
    NiceScale x, y;
    // Both axes are computed, because the uniform widening of one depends on the other.
    automaticScales(x, y);
    const NiceScale& n = axis == ChartAxis::X ? x : y;
    return {true, n.minimum, n.maximum, n.divisions};
}

AxisRange ChartData::axisRange(ChartAxis axis) const {
    const AxisScale s = axisScale(axis);
    return {s.minimum, s.maximum};
}

AxisTicks ChartData::axisTicks(ChartAxis axis) const {
    if (const ChartData* source = axisSource(axis)) return source->axisTicks(axis);
    const AxisScale& s = scales_[index(axis)];
    if (!s.autoScale) {
        // Example: a fixed 0..10 with 4 divisions puts ticks from 0 every 2.5.
        if (s.majorDivision <= 0) return {s.minimum, 0};
        return {s.minimum, (s.maximum - s.minimum) / s.majorDivision};
    }
    NiceScale x, y;
    automaticScales(x, y);
    // Origin 0: automatic ticks fall on multiples of the step.
    return {0, axis == ChartAxis::X ? x.step : y.step};
}

void ChartData::setUniformAxis(bool on) {
    if (uniform_ == on) return;
    uniform_ = on;
    touch();
}

void ChartData::setUniformTicksAnew(bool on) {
    if (uniformTicksAnew_ == on) return;
    uniformTicksAnew_ = on;
    touch();
}

// A size without width or height is ignored. Nothing is emitted, because the reporting view
// redraws itself.
void ChartData::setPlotAreaSize(double width, double height) {
    if (width > 0 && height > 0) {
        plotWidth_ = width;
        plotHeight_ = height;
    }
}

void ChartData::setAxisLook(ChartAxis axis, const AxisLook& look) {
    looks_[index(axis)] = look;
    touch();
}

void ChartData::setBackdropColor(int32_t color) {
    backdrop_ = color;
    touch();
}

void ChartData::setPlotWallPen(const ChartPen& pen) {
    wall_ = pen;
    touch();
}

} // namespace kova::platform
