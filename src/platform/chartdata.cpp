#include "platform/chartdata.h"

#include "platform/number_parse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kova::platform {

ChartData::ChartData(QObject* parent) : QObject(parent) {}

void ChartData::touch() {
    if (!redraw_) {
        dirty_ = true;
        return;
    }
    emit changed();
}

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

void ChartData::checkSeries(int series) const {
    // A series is a complete X/Y pair: an odd X column with its Y column beside it.
    if (series < 1 || series % 2 == 0 || series + 1 > columnCount())
        throw ChartRangeError("chart series " + std::to_string(series) + " does not exist");
}

void ChartData::setRowCount(int n) {
    if (n < 0) throw ChartRangeError("negative chart row count");
    if (n == rowCount_) return;
    for (Column& c : columns_) {
        c.values.resize(static_cast<size_t>(n), 0.0);
        c.empty.resize(static_cast<size_t>(n), 1);
    }
    rowCount_ = n;
    touch();
}

void ChartData::setColumnCount(int n) {
    if (n < 0) throw ChartRangeError("negative chart column count");
    if (n == columnCount()) return;
    Column blank;
    blank.values.assign(static_cast<size_t>(rowCount_), 0.0);
    blank.empty.assign(static_cast<size_t>(rowCount_), 1);
    blank.labels.resize(static_cast<size_t>(labelCount_));
    columns_.resize(static_cast<size_t>(n), blank);
    touch();
}

void ChartData::setColumnLabelCount(int levels) {
    if (levels < 0) throw ChartRangeError("negative chart label level count");
    if (levels == labelCount_) return;
    for (Column& c : columns_) {
        c.labels.resize(static_cast<size_t>(levels));
        c.divisor.reset();
    }
    labelCount_ = levels;
    touch();
}

void ChartData::clear() {
    columns_.clear();
    labelCount_ = 0;
    rowCount_ = 0;
    touch();
}

std::optional<double> ChartData::value(int row, int col) const {
    checkCell(row, col);
    const Column& c = columns_[static_cast<size_t>(col - 1)];
    const auto r = static_cast<size_t>(row - 1);
    if (c.empty[r]) return std::nullopt;
    return c.values[r];
}

bool ChartData::isEmpty(int row, int col) const {
    checkCell(row, col);
    return columns_[static_cast<size_t>(col - 1)].empty[static_cast<size_t>(row - 1)] != 0;
}

void ChartData::setValue(int row, int col, double v) {
    checkCell(row, col);
    Column& c = columns_[static_cast<size_t>(col - 1)];
    const auto r = static_cast<size_t>(row - 1);
    c.values[r] = v;
    c.empty[r] = 0;
    touch();
}

void ChartData::setEmpty(int row, int col) {
    checkCell(row, col);
    Column& c = columns_[static_cast<size_t>(col - 1)];
    const auto r = static_cast<size_t>(row - 1);
    c.values[r] = 0.0;
    c.empty[r] = 1;
    touch();
}

std::span<const double> ChartData::columnValues(int col) const {
    checkCol(col);
    return columns_[static_cast<size_t>(col - 1)].values;
}

std::span<const uint8_t> ChartData::columnEmpty(int col) const {
    checkCol(col);
    return columns_[static_cast<size_t>(col - 1)].empty;
}

QString ChartData::columnLabel(int col, int level) const {
    checkLabel(col, level);
    return columns_[static_cast<size_t>(col - 1)].labels[static_cast<size_t>(level - 1)];
}

void ChartData::setColumnLabel(int col, int level, const QString& text) {
    checkLabel(col, level);
    Column& c = columns_[static_cast<size_t>(col - 1)];
    c.labels[static_cast<size_t>(level - 1)] = text;
    if (level == 2) c.divisor.reset();
    touch();
}

double ChartData::divisor(int col) const {
    checkLabel(col, 2);
    // The number of the label as last read: live charts scale every value they store.
    const Column& c = columns_[static_cast<size_t>(col - 1)];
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

void ChartData::setAxisScale(ChartAxis axis, const AxisScale& scale) {
    scales_[index(axis)] = scale;
    touch();
}

void ChartData::automaticScales(NiceScale& x, NiceScale& y) const {
    NiceScale* scales[2] = {&x, &y};
    for (int a = 0; a < 2; ++a) {
        const AxisScale& fixed = scales_[a];
        if (!fixed.autoScale) {
            // The uniform axis measures the other axis against this one as set.
            const int div = std::max(1, fixed.majorDivision);
            *scales[a] = {fixed.minimum, fixed.maximum, (fixed.maximum - fixed.minimum) / div, div};
            continue;
        }
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        const int pairs = columnCount() / 2;
        for (int p = 1; p <= pairs; ++p) {
            const Column& c = columns_[static_cast<size_t>(2 * p - 2 + a)];
            for (size_t r = 0; r < c.values.size(); ++r) {
                if (c.empty[r] || !std::isfinite(c.values[r])) continue;
                lo = std::min(lo, c.values[r]);
                hi = std::max(hi, c.values[r]);
            }
        }
        *scales[a] = niceScale(lo, hi);
    }
    if (uniform_)
        makeUniform(x, y, plotWidth_, plotHeight_, scales_[0].autoScale, scales_[1].autoScale);
}

AxisScale ChartData::axisScale(ChartAxis axis) const {
    const AxisScale& s = scales_[index(axis)];
    if (!s.autoScale) return s;
    NiceScale x, y;
    automaticScales(x, y);
    const NiceScale& n = axis == ChartAxis::X ? x : y;
    return {true, n.minimum, n.maximum, n.divisions};
}

AxisRange ChartData::axisRange(ChartAxis axis) const {
    const AxisScale s = axisScale(axis);
    return {s.minimum, s.maximum};
}

AxisTicks ChartData::axisTicks(ChartAxis axis) const {
    const AxisScale& s = scales_[index(axis)];
    if (!s.autoScale) {
        if (s.majorDivision <= 0) return {s.minimum, 0};
        return {s.minimum, (s.maximum - s.minimum) / s.majorDivision};
    }
    NiceScale x, y;
    automaticScales(x, y);
    return {0, axis == ChartAxis::X ? x.step : y.step};
}

void ChartData::setUniformAxis(bool on) {
    if (uniform_ == on) return;
    uniform_ = on;
    touch();
}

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
