#include "charts/solver_table_charts.h"

#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "charts/producer_windows.h"
#include "sheets/flexgrid_sort.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <algorithm>
#include <optional>

namespace kova::charts {

using platform::ChartAxis;
using platform::ChartData;
using platform::FlexGrid;

namespace {

const QString kWatchMark = QStringLiteral("Watch");
const QString kLiveMark = QStringLiteral("Live");
constexpr int kKeyRow = 2;

// A cell of the table read as a number; nothing when it is not one (or has no column).
std::optional<double> cell(const FlexGrid& table, int row, int col) {
    if (col < 0 || col >= table.cols()) return std::nullopt;
    return util::parseNumber(table.textMatrix(row, col));
}

// Writes one point, each cell divided by its column's divisor; empty when either cell
// is not a number.
void writePoint(ChartData& chart, int row, int x, std::optional<double> px,
                std::optional<double> py) {
    if (px && py) {
        chart.setScaledValue(row, x, *px);
        chart.setScaledValue(row, x + 1, *py);
    } else {
        chart.setEmpty(row, x);
        chart.setEmpty(row, x + 1);
    }
}

// The columns of a curve chart: which table column feeds each pair.
struct CurveColumns {
    const char* x;               // the X of every pair
    const char* y[3];            // the Y of pairs 1-3 (null: the pair is not written)
    const char* marked;          // the Y of the maximum, Watch and Live points
};

// The rows of a rebuilt chart: one per table row below the header, none below zero.
int chartRows(const FlexGrid& table) {
    return std::max(0, table.rows() - table.fixedRows());
}

void rebuildCurve(const FlexGrid& table, ChartData& chart, const CurveColumns& cols,
                  double& greatest) {
    {
        const ChartData::RedrawSuspension quiet(chart);
        chart.setRowCount(chartRows(table));
        const int last = chart.rowCount() - 1;
        const int xCol = table.colIndex(QString::fromLatin1(cols.x));
        const int markedCol = table.colIndex(QString::fromLatin1(cols.marked));
        int yCols[3];
        for (int p = 0; p < 3; ++p)
            yCols[p] = cols.y[p] ? table.colIndex(QString::fromLatin1(cols.y[p])) : -1;
        for (int i = 1; i <= last; ++i) {
            const int r = table.fixedRows() + i - 1;
            const std::optional<double> x = cell(table, r, xCol);
            for (int p = 0; p < 3; ++p)
                if (cols.y[p]) writePoint(chart, i, 2 * p + 1, x, cell(table, r, yCols[p]));
            const std::optional<double> y = cell(table, r, markedCol);
            if (y && *y > greatest) {
                greatest = *y;
                writePoint(chart, 1, kSeriesCurveMaximum, x, y);
            }
            const QString mark = table.textMatrix(r, 0);
            if (mark == kWatchMark) writePoint(chart, i, kSeriesCurveWatch, x, y);
            if (mark == kLiveMark) writePoint(chart, i, kSeriesCurveLiveStart, x, y);
        }
    }
    fncChartZeroNegligible(chart);
}

QString key(const FlexGrid& table, int col) {
    return col >= 0 && col < table.cols() && table.rows() > kKeyRow
               ? table.textMatrix(kKeyRow, col)
               : QString();
}

// The stored position of a column in [FlexGrid], as a grid column; the default is the
// position of the key's column.
int storedColumn(const FlexGrid& grid, const char* settingKey, const char* defaultKey) {
    const int fixed = grid.fixedCols();
    return fixed + util::fncUtilIniGetLong(QStringLiteral("FlexGrid"),
                                           QString::fromLatin1(settingKey),
                                           grid.colIndex(QString::fromLatin1(defaultKey)) - fixed);
}

} // namespace

void rebuildMomentCurvature(const FlexGrid& table, ChartData& chart, double& greatestMoment) {
    static const CurveColumns kColumns{
        "Curvature Total", {"Moment Total", "Moment Live", "Moment Dead"}, "Moment Total"};
    rebuildCurve(table, chart, kColumns, greatestMoment);
}

void rebuildLoadDisplacement(const FlexGrid& table, ChartData& chart, double& greatestLiveLoad) {
    static const CurveColumns kColumns{
        "Displacement Total", {nullptr, "Load Live", "Load Dead"}, "Load Live"};
    rebuildCurve(table, chart, kColumns, greatestLiveLoad);
}

QString twoColumnsCaption(const FlexGrid& table, int x, int y) {
    return QStringLiteral("Chart - ") + key(table, y) + QLatin1Char('-') + key(table, x);
}

void rebuildTwoColumns(const FlexGrid& table, ChartData& chart, int x, int y) {
    {
        const ChartData::RedrawSuspension quiet(chart);
        chart.setColumnLabel(kSeriesCurve, 1, key(table, y) + QLatin1Char('-') + key(table, x));
        chart.setColumnLabel(kSeriesCurve + 1, 1, chart.columnLabel(kSeriesCurve, 1));
        chart.setAxisTitle(ChartAxis::X, key(table, x));
        chart.setAxisTitle(ChartAxis::Y, key(table, y));
        chart.setRowCount(chartRows(table));
        const int last = chart.rowCount() - 1;
        for (int i = 1; i <= last; ++i) {
            const int r = table.fixedRows() + i - 1;
            const std::optional<double> px = cell(table, r, x);
            const std::optional<double> py = cell(table, r, y);
            writePoint(chart, i, kSeriesCurve, px, py);
            const QString mark = table.textMatrix(r, 0);
            if (mark == kWatchMark) writePoint(chart, i, kSeriesWatch, px, py);
            if (mark == kLiveMark) writePoint(chart, i, kSeriesLive, px, py);
        }
    }
    fncChartZeroNegligible(chart);
}

int twoColumnsGridColumn(const FlexGrid& table, int position) {
    const int fixed = table.fixedCols();
    const int lastPosition = std::max(0, table.cols() - 1 - fixed);
    return fixed + std::clamp(position, 0, lastPosition);
}

bool fncChartSolverTable(FlexGrid& activeGrid, const FlexGrid& table) {
    double greatestMoment = 0;
    double greatestLiveLoad = 0;

    ChartWindow& moments = showProducerWindow(kChartKindMomentCurvature);
    focusSolverTable();
    rebuildMomentCurvature(table, moments.MSChart1, greatestMoment);

    ChartWindow& loads = showProducerWindow(kChartKindLoadDisplacement);
    focusSolverTable();
    rebuildLoadDisplacement(table, loads.MSChart1, greatestLiveLoad);

    const int yPreselection = storedColumn(activeGrid, "Select2ColY", "Load Live");
    const sheets::TwoColumns choice =
        sheets::fncFlexGridSelectTwoCols(activeGrid, kKeyRow, yPreselection);
    if (choice.result != 0) return false;
    // The positions the dialog returns: a settings file that cannot be written must not
    // chart stale columns.
    const int x = twoColumnsGridColumn(table, choice.x);
    const int y = twoColumnsGridColumn(table, choice.y);

    ChartWindow& two = producerWindow(kChartKindTwoColumns);
    two.setCaption(twoColumnsCaption(table, x, y));
    {
        // Named and titled before the window shows; filled after.
        const ChartData::RedrawSuspension quiet(two.MSChart1);
        rebuildTwoColumns(table, two.MSChart1, x, y);
        showProducerWindow(kChartKindTwoColumns);
        focusSolverTable();
    }
    return true;
}

} // namespace kova::charts
