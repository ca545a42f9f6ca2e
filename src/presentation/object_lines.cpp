#include "presentation/object_lines.h"

#include "model/records.h"

#include <cstdint>

namespace kova::presentation {

using platform::ChartData;

namespace {

// Columns of the point pairs and how far right their lines lie.
constexpr int kBarX = 3;
constexpr int kPreTendonX = 5;
constexpr int kPosTendonX = 7;
constexpr int kAxialX = 9;
constexpr int kMomentX = 11;
constexpr int kLineOffset = 10;

struct Source {
    double value = 0;
    bool empty = true;
};

Source read(const ChartData& chart, int row, int col) {
    const std::optional<double> v = chart.value(row, col);
    return v ? Source{*v, false} : Source{};
}

// A line cell: empty when asked, else the value.
void put(ChartData& chart, int row, int col, double value, bool empty) {
    if (empty)
        chart.setEmpty(row, col);
    else
        chart.setValue(row, col, value);
}

int sign(double x) {
    return (x > 0) - (x < 0);
}

// The segments of one point pair, three rows an object. An External's line follows its
// source cells (and the hide flag); a bar's or tendon's is always drawn.
void segments(ChartData& chart, int pointX, int32_t count, bool external, bool hide) {
    const int lineX = pointX + kLineOffset;
    for (int32_t i = 0; i < count; ++i) {
        const int row = 3 * i + 1;
        const Source x = read(chart, i + 1, pointX);
        const bool xEmpty = external && (hide || x.empty);
        put(chart, row, lineX, 0, xEmpty);
        put(chart, row + 1, lineX, x.value, xEmpty);
        chart.setEmpty(row + 2, lineX);
        const Source y = read(chart, i + 1, pointX + 1);
        const bool yEmpty = external && (hide || y.empty);
        put(chart, row, lineX + 1, y.value, yEmpty);
        put(chart, row + 1, lineX + 1, y.value, yEmpty);
        chart.setEmpty(row + 2, lineX + 1);
    }
}

// The moment lines, four rows an External: to the point, then the tick.
void momentSegments(ChartData& chart, bool hide) {
    const int lineX = kMomentX + kLineOffset;
    const double height = model::gBeam[0].Bottom - model::gBeam[0].Top;
    for (int32_t i = 0; i < model::gExternalCount; ++i) {
        const int row = 4 * i + 1;
        const Source x = read(chart, i + 1, kMomentX);
        const bool xEmpty = hide || x.empty;
        put(chart, row, lineX, 0, xEmpty);
        put(chart, row + 1, lineX, x.value, xEmpty);
        put(chart, row + 2, lineX, x.value, xEmpty);
        chart.setEmpty(row + 3, lineX);
        const Source y = read(chart, i + 1, kMomentX + 1);
        const bool yEmpty = hide || y.empty;
        const double tick = sign(model::gExternal[static_cast<size_t>(i)].BendingMoment) * 0.1 * height;
        put(chart, row, lineX + 1, y.value, yEmpty);
        put(chart, row + 1, lineX + 1, y.value, yEmpty);
        put(chart, row + 2, lineX + 1, y.value + tick, yEmpty);
        chart.setEmpty(row + 3, lineX + 1);
    }
}

} // namespace

void fncSolverChartObjectLines(ChartData& chart, bool hideExternals) {
    const ChartData::RedrawSuspension quiet(chart);
    segments(chart, kBarX, model::gBarCount, false, hideExternals);
    segments(chart, kPreTendonX, model::gPreTendonCount, false, hideExternals);
    segments(chart, kPosTendonX, model::gPosTendonCount, false, hideExternals);
    segments(chart, kAxialX, model::gExternalCount, true, hideExternals);
    momentSegments(chart, hideExternals);
}

} // namespace kova::presentation
