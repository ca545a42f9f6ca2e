// The data behind one XY scatter chart: a grid of doubles with empty cells (gaps), two
// levels of column labels (series name, scale divisor), the look of every series, the axis
// titles and scales, and the redraw switch. Producers write it; a chart window draws it
// and hears about changes through `changed()`, which is held back while redraw is off.
//
// Rows and columns are numbered from 1, as the producers count them. Columns come in X/Y
// pairs (pair p is column 2p - 1 and column 2p); a series is addressed by its X column.
#pragma once

#include "platform/chart_cells.h"
#include "platform/chart_scale.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kova::platform {

enum class ChartAxis : int { X = 0, Y = 1 };

// How a series is drawn. A line format shows the line and leaves the markers as they
// are; a marker format hides the line and shows the markers. Colours are packed RGB
// (red in bits 0-7, green 8-15, blue 16-23); a negative colour is the chart's automatic one.
// Widths and sizes are in twips.
struct SeriesStyle {
    bool showLine = true;
    int penStyle = 1; // 1: solid
    int penWidth = 0;
    int32_t penColor = -1;
    bool markerVisible = false;
    int markerStyle = 15; // 15: no marker
    int markerSize = 0;
    int32_t markerColor = -1;
    int markerPenWidth = 0;
};

// An axis' value scale: automatic, or fixed from minimum to maximum in majorDivision
// equal divisions. Read back from an automatic axis it holds the laid-out scale.
struct AxisScale {
    bool autoScale = true;
    double minimum = 0;
    double maximum = 0;
    int majorDivision = 5;
};

// Where an axis' major ticks and grid lines go: at origin + k * step inside the range.
struct AxisTicks {
    double origin = 0;
    double step = 0;
};

// A pen of the chart's furniture: style (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot, 6 finely dotted), width in twips, packed RGB colour.
struct ChartPen {
    int style = 1;
    int width = 0;
    int32_t color = 0;
};

// How an axis looks: title and label font sizes (points) and colours, the axis line and
// its major grid lines, and the tick length (twips).
struct AxisLook {
    float titleFontSize = 11;
    int32_t titleColor = 0;
    float labelFontSize = 9;
    int32_t labelColor = 0;
    ChartPen axisPen;
    ChartPen gridPen;
    int tickLength = 0;
};

struct AxisRange {
    double minimum = 0;
    double maximum = 0;
    double span() const { return maximum - minimum; }
};

// A row, column, label level or series outside the chart's grid, or a negative count.
class ChartRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A column whose second-level label is not a non-zero number, so no value can be scaled
// by it.
class ChartDivisorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChartData : public QObject {
    Q_OBJECT
public:
    explicit ChartData(QObject* parent = nullptr);

    // Grid size. Growing adds empty cells (and unlabelled, unstyled columns); shrinking
    // drops the cells, labels and styles beyond the new size.
    int rowCount() const { return rowCount_; }
    void setRowCount(int n);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    void setColumnCount(int n);
    int columnLabelCount() const { return labelCount_; }
    void setColumnLabelCount(int levels);
    // Empties the grid: no columns, no label levels, no rows. Titles and scales stay.
    void clear();

    // Cells. An empty cell has no value and is a gap in its series.
    std::optional<double> value(int row, int col) const;
    bool isEmpty(int row, int col) const;
    void setValue(int row, int col, double v);
    void setEmpty(int row, int col);
    // Stores values[i] in row firstRow + i of a column, as setValue would row after row;
    // rows beyond the grid are an error and store nothing.
    void setValues(int firstRow, int col, std::span<const double> values);
    // A column's cells, rows 1.. at indexes 0..; for drawing without copying.
    const ChartCells& cells(int col) const;
    // The cells the grid holds memory for: only blocks of rows holding a value count.
    size_t storedCells() const;

    // Sets to 0 every stored value of the first `pairs` column pairs that is negligible
    // (util::fncMathIsNegligible) against the span of its axis: X columns against spanX,
    // Y columns against spanY; empty cells stay empty. The result is that of a visit of
    // every cell, but a call visits only the cells written since the last call, unless a
    // span has grown so far that a value passed before may now be negligible: a chart
    // that grows by a row at a time is checked at a cost that does not grow with it.
    void zeroNegligible(int pairs, double spanX, double spanY);

    // What changed for a view that redraws only what changed. startChangeRecord() begins a
    // new record of the changed rows and returns its number. lowestChangedRow(col, record)
    // is the lowest row of the column whose cell was written or emptied, or that was
    // dropped, since that record began (rowCount() + 1 when none); 1 when `record` is not
    // the latest (another reader began one since) or the columns changed meanwhile.
    // Changes no cell, only what is reported as changed.
    uint64_t startChangeRecord() const;
    int lowestChangedRow(int col, uint64_t record) const;
    // The last row of a column holding a value (0 when none).
    int lastFilledRow(int col) const;

    // Column labels, levels 1 to columnLabelCount().
    QString columnLabel(int col, int level) const;
    void setColumnLabel(int col, int level, const QString& text);
    // The series name of a column (its level-1 label).
    QString seriesName(int col) const { return columnLabel(col, 1); }

    // The scale divisor of a column, read from its level-2 label.
    double divisor(int col) const;
    // Stores quantity / divisor(col): the unit and direction a column shows are set by
    // its label alone.
    void setScaledValue(int row, int col, double quantity);
    // Stores quantities[i] / divisor(col) in row firstRow + i, as setScaledValue would row
    // after row; rows beyond the grid are an error and store nothing.
    void setScaledValues(int firstRow, int col, std::span<const double> quantities);

    // Series looks, addressed by the X column (1, 3, 5, ...) of a complete pair.
    const SeriesStyle& seriesStyle(int series) const;
    void setSeriesLine(int series, int penStyle, int width, int32_t color);
    void setSeriesMarker(int series, int markerStyle, int size, int32_t color);

    QString axisTitle(ChartAxis axis) const { return titles_[index(axis)]; }
    void setAxisTitle(ChartAxis axis, const QString& title);
    // The scale as set (fixed), or with Auto on the laid-out automatic scale: nice
    // numbers covering every value in the axis' columns (X: odd, Y: even) of every
    // complete pair, margin pairs included; with the uniform axis on, widened for the
    // plot-area size last reported (a square until one is).
    AxisScale axisScale(ChartAxis axis) const;
    void setAxisScale(ChartAxis axis, const AxisScale& scale);
    // The minimum and maximum of axisScale().
    AxisRange axisRange(ChartAxis axis) const;
    // The major ticks: an automatic axis at multiples of its nice step, a fixed one from
    // its minimum in majorDivision equal steps (none when it has no division).
    AxisTicks axisTicks(ChartAxis axis) const;

    // Makes the axis show the same axis of `source` as it is laid out there, at every
    // size of the source's plot area: its scale reads as the source's with Auto off and
    // its ticks are the source's. The link holds until a scale other than the one shown
    // is set on the axis, or the source is gone; a null source, or the chart itself,
    // ends it.
    void followAxis(ChartAxis axis, const ChartData* source);
    // The chart whose axis this axis follows; null when it has a scale of its own.
    const ChartData* axisSource(ChartAxis axis) const;

    // Both axes show the same length per unit.
    bool uniformAxis() const { return uniform_; }
    void setUniformAxis(bool on);
    // Whether the axis the uniform axis widens takes its ticks anew for the range it
    // shows (round values, at most eight divisions inside it) rather than keeping the
    // step of its data's range.
    bool uniformTicksAnew() const { return uniformTicksAnew_; }
    void setUniformTicksAnew(bool on);
    // The plot area's size as a view last laid it out (any unit; only the proportion
    // counts). Changes the uniform scale only; tells nobody, the reporting view redraws.
    void setPlotAreaSize(double width, double height);

    AxisLook axisLook(ChartAxis axis) const { return looks_[index(axis)]; }
    void setAxisLook(ChartAxis axis, const AxisLook& look);
    // The backdrop's fill and the frame around the plot area.
    int32_t backdropColor() const { return backdrop_; }
    void setBackdropColor(int32_t color);
    ChartPen plotWallPen() const { return wall_; }
    void setPlotWallPen(const ChartPen& pen);

    // Redraw switch: while off, changes are collected and `changed()` stays silent;
    // switching it back on emits once when anything changed meanwhile.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Switches redraw off for its lifetime and then restores the setting it found, so a
    // nested suspension leaves an outer one in force.
    class RedrawSuspension {
    public:
        explicit RedrawSuspension(ChartData& chart) : chart_(chart), was_(chart.redraw()) {
            chart_.setRedraw(false);
        }
        ~RedrawSuspension() { chart_.setRedraw(was_); }
        RedrawSuspension(const RedrawSuspension&) = delete;
        RedrawSuspension& operator=(const RedrawSuspension&) = delete;

    private:
        ChartData& chart_;
        bool was_;
    };

signals:
    // Anything of the chart changed; a view redraws it all.
    void changed();

private:
    // The smallest and the largest finite value of a column, with the number of cells
    // holding each and of all finite values, kept as cells change; unknown once the last
    // cell holding an extreme lost it while others remain (found again by a visit of the
    // column when asked).
    struct Extent {
        double lo;
        double hi;
        size_t loCells = 0;
        size_t hiCells = 0;
        size_t cells = 0;
        bool known = true;
        Extent();
        void add(double v);
        void remove(double v);
    };
    struct Column {
        ChartCells cells;
        std::vector<QString> labels;           // one per level
        mutable std::optional<double> divisor; // the level-2 label's number, once read
        SeriesStyle style;                     // used on X columns
        mutable Extent extent;
        // The negligible-value pass: when `checked`, every value of the column that is
        // not among the cells written since the last pass is at least `keptMin` in
        // magnitude (or 0, or not finite).
        bool checked = false;
        double keptMin = 0;
        // The lowest row changed since the change record began.
        mutable int lowestChanged = 1;
    };
    static int index(ChartAxis axis) { return static_cast<int>(axis); }
    // The automatic scales of both axes, the uniform widening applied.
    void automaticScales(NiceScale& x, NiceScale& y) const;
    const Extent& extentOf(const Column& c) const;
    // Stores a cell and keeps the column's extent and the written cells up to date.
    void store(Column& c, int row, int col, double v, bool empty);
    // Stores a run of a column's cells (each value divided by `divisor` when Scaled): the
    // extent, the change record and the negligible-value pass kept as by store().
    template <bool Scaled>
    void storeRun(int firstRow, int col, std::span<const double> values, double divisor);
    // The written cells' list grows no longer than the grid has cells: beyond that every
    // column is visited whole at the next pass.
    void noteWritten(int row, int col);
    // Every column as changed from `row` on.
    void changedFrom(int row);
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    void checkLabel(int col, int level) const;
    void checkSeries(int series) const;
    void touch();

    std::vector<Column> columns_;
    int rowCount_ = 0;
    int labelCount_ = 0;
    QString titles_[2];
    AxisScale scales_[2];
    QPointer<const ChartData> sources_[2]; // followed axes
    AxisLook looks_[2];
    bool uniform_ = false;
    bool uniformTicksAnew_ = false;
    double plotWidth_ = 1;
    double plotHeight_ = 1;
    int32_t backdrop_ = 0xFFFFFF;
    ChartPen wall_;
    bool redraw_ = true;
    bool dirty_ = false; // changes made while redraw was off
    // The cells written with a value that may be negligible (finite, not 0) into checked
    // columns since the last negligible-value pass.
    std::vector<std::pair<int, int>> written_;
    mutable uint64_t changeRecord_ = 0;
};

} // namespace kova::platform
