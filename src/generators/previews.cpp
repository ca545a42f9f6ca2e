/*
 * Draws the generator previews into the section figure's chart data. Columns 1–2 hold the X/depth
 * pairs of the whole outline, 3–4 the hollow and 5–6 the generated points, with rows counted from
 * 1. Each public entry returns at once on a chart with fewer than kPreviewColumns columns.
 * Otherwise it empties the preview columns under a redraw suspension, writes the new points
 * through setScaled, and then lets finishAxes extend the main chart's axes and fix the companion's
 * scale. Rows are only ever added, so the clearing step is what removes points left over from a
 * larger earlier shape.
 */
#include "generators/previews.h"

#include "charts/chart_helpers.h"
#include "charts/chart_style.h"
#include "charts/extend_axis.h"
#include "generators/shape_widths.h"
#include "platform/internal_error.h"
#include "util/math.h"

#include <cmath>
#include <optional>

namespace kova::generators {

namespace {

// Each constant is the X column of a pair; the depth goes in the column after it.
constexpr int kWholeX = 1;
constexpr int kHollowX = 3;
constexpr int kPointX = 5;

// One cell: the quantity over the column's divisor, when both make a finite value.
void setScaled(platform::ChartData& chart, int row, int col, double quantity) {
    double divisor = 0;
    try {
        // A column whose divisor cannot be read leaves the cell untouched instead of stopping the
        // whole preview.
        divisor = chart.divisor(col);
    } catch (const std::exception&) {
        return;
    }
    const double v = quantity / divisor;
    // A zero divisor or an infinite quantity gives a non-finite value, which is skipped, so the
    // cell stays as clearColumns left it.
    if (std::isfinite(v)) chart.setValue(row, col, v);
}

// The point (X, Y) at a row of the pair whose X column is xCol; Y is a depth.
void setPoint(platform::ChartData& chart, int row, int xCol, double x, double y) {
    setScaled(chart, row, xCol, x);
    setScaled(chart, row, xCol + 1, y);
}

void ensureRows(platform::ChartData& chart, int n) {
    // Rows only grow. A shape with fewer points leaves extra rows behind, and clearColumns empties
    // them.
    if (n > chart.rowCount()) chart.setRowCount(n);
}

void clearColumns(platform::ChartData& chart, int firstCol, int lastCol) {
    const int rows = chart.rowCount();
    for (int r = 1; r <= rows; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            chart.setEmpty(r, c);
}

// The closed ellipse of width a and height c whose top lies at depth t and whose centre
// line is l: 61 points from the top down the right half and up the left half, 6 degrees
// apart.
void ellipseOutline(platform::ChartData& chart, int xCol, double a, double c, double t, double l) {
    ensureRows(chart, 61);
    for (int i = 0; i <= 60; ++i) {
        // i = 0 is the top (y = t), i = 30 the bottom (y = t + c) and i = 60 the top again,
        // closing the loop; rows 1 to 31 lie right of l, the rest left of it.
        const double theta = (2.0 * i * kGeneratorPi) / 60.0;
        const double y = t + (1.0 - std::cos(theta)) * c / 2.0;
        const double w = fncAddRectEllipseWidth(a, c, t, y);
        setPoint(chart, i + 1, xCol, i <= 30 ? l + w / 2.0 : l - w / 2.0, y);
    }
}

// Top left, bottom left, bottom right, top right, top left.
void trapezoidOutline(platform::ChartData& chart, int xCol, double a, double b, double c,
                      double t, double l) {
    ensureRows(chart, 5);
    setPoint(chart, 1, xCol, l - a / 2, t);
    setPoint(chart, 2, xCol, l - b / 2, t + c);
    setPoint(chart, 3, xCol, l + b / 2, t + c);
    setPoint(chart, 4, xCol, l + a / 2, t);
    // Repeating the first corner closes the outline.
    setPoint(chart, 5, xCol, l - a / 2, t);
}

void iShapeOutline(platform::ChartData& chart, const SolidInput& in) {
    const double L = in.L, T = in.T;
    const double y1 = T + in.D, y2 = T + in.D + in.E, y3 = T + in.D + in.E + in.F;
    // There are thirteen corners: widths A, B and C stacked over heights D, E and F below depth T,
    // running round from the top left and back to it.
    const double pts[13][2] = {
        {L - in.A / 2, T},  {L - in.A / 2, y1}, {L - in.B / 2, y1}, {L - in.B / 2, y2},
        {L - in.C / 2, y2}, {L - in.C / 2, y3}, {L + in.C / 2, y3}, {L + in.C / 2, y2},
        {L + in.B / 2, y2}, {L + in.B / 2, y1}, {L + in.A / 2, y1}, {L + in.A / 2, T},
        {L - in.A / 2, T}};
    ensureRows(chart, 13);
    for (int i = 0; i < 13; ++i)
        setPoint(chart, i + 1, kWholeX, pts[i][0], pts[i][1]);
}

// The axis steps that close both previews.
void finishAxes(platform::ChartData& main, platform::ChartData& companion) {
    charts::fncChartExtendAxis(main, true, true, true, true);
    charts::fncChartFixScale(main, companion, false, true);
}

void trapezoidPoints(platform::ChartData& chart, const PointInput& in) {
    const double A = in.A, B = in.B, C = in.C, T = in.T, L = in.L;
    const int nh = in.NH, nv = in.NV;
    // There is one row per point; for example, NH = 3 and NV = 2 give 2·2 + 2·1 = 6 points.
    ensureRows(chart, 2 * (nh - 1) + 2 * (nv - 1));
    // The runs go in this order: left side down from the top left, bottom edge left to right,
    // right side up, then top edge right to left.
    int k = 1;
    // Each run goes from a corner to one step short of the next; every quotient is
    // evaluated before its product with i.
    for (int i = 0; i <= nv - 2; ++i)
        setPoint(chart, k++, kPointX, (L - A / 2) + ((A / 2 - B / 2) / (nv - 1)) * i,
                 T + (C / (nv - 1)) * i);
    for (int i = 0; i <= nh - 2; ++i)
        setPoint(chart, k++, kPointX, (L - B / 2) + (B / (nh - 1)) * i, T + C);
    for (int i = 0; i <= nv - 2; ++i)
        setPoint(chart, k++, kPointX, (L + B / 2) + ((A / 2 - B / 2) / (nv - 1)) * i,
                 (T + C) - (C / (nv - 1)) * i);
    for (int i = 0; i <= nh - 2; ++i)
        setPoint(chart, k++, kPointX, (L + A / 2) - (A / (nh - 1)) * i, T);
}

void ellipsePoints(platform::ChartData& chart, const PointInput& in) {
    // A Set Top other than 0 or 1 draws no points and raises no error here.
    if (in.setTop != 0 && in.setTop != 1) return;
    const int n = in.NH;
    ensureRows(chart, n);
    // The first ceil(n/2) points go on the right; for n = 5, h = 3, so points 0–2 lie right of L
    // and points 3–4 left of it.
    const double h = util::fncMathCeiling(n / 2.0);
    for (int i = 0; i <= n - 1; ++i) {
        // setTop 0 shifts every angle by half a step; for n = 4 that gives 45°, 135°, 225° and
        // 315° instead of 0°, 90°, 180° and 270°.
        const double theta = in.setTop == 1 ? (2.0 * i * kGeneratorPi) / n
                                            : ((i + 0.5) + (i + 0.5)) * kGeneratorPi / n;
        const double y = in.T + (1.0 - std::cos(theta)) * in.C / 2.0;
        const double w = fncAddRectEllipseWidth(in.A, in.C, in.T, y);
        setPoint(chart, i + 1, kPointX, i < h ? in.L + w / 2.0 : in.L - w / 2.0, y);
    }
}

void linePoints(platform::ChartData& chart, const PointInput& in) {
    const int n = in.NH;
    ensureRows(chart, n);
    // Points run from the lower left (L − A/2, T + C) to the upper right (L + A/2, T), the same
    // ends as the two-point outline written for the line.
    for (int i = 0; i <= n - 1; ++i)
        setPoint(chart, i + 1, kPointX, (in.L - in.A / 2) + (in.A / (n - 1)) * i,
                 (in.T + in.C) - (in.C / (n - 1)) * i);
}

} // namespace

void fncAddRectDrawFigure(platform::ChartData& main, platform::ChartData& companion,
                          const SolidInput& in) {
    if (main.columnCount() < kPreviewColumns) return; // not laid out as the section figure
    // The suspension sits in an optional so it can end at quiet.reset(), before finishAxes runs on
    // a chart that redraws again.
    std::optional<platform::ChartData::RedrawSuspension> quiet(std::in_place, main);
    clearColumns(main, 1, kPreviewColumns);
    switch (in.wholeShape) {
    case WholeTrapezoid:
        trapezoidOutline(main, kWholeX, in.A, in.B, in.C, in.T, in.L);
        break;
    case WholeEllipse:
        ellipseOutline(main, kWholeX, in.A, in.C, in.T, in.L);
        break;
    case WholeIShape:
        iShapeOutline(main, in);
        break;
    default:
        break; // reported below, after the hollow's columns are cleared
    }
    clearColumns(main, kHollowX, kHollowX + 1);
    if (in.wholeShape == WholeTrapezoid || in.wholeShape == WholeEllipse) {
        switch (in.hollowShape) {
        case HollowTrapezoid:
            trapezoidOutline(main, kHollowX, in.a, in.b, in.c, in.t, in.l);
            break;
        case HollowEllipse:
            ellipseOutline(main, kHollowX, in.a, in.c, in.t, in.l);
            break;
        case HollowNone:
        // A hollow shape of -1 is treated the same as HollowNone.
        case -1:
            break;
        default:
            platform::raiseInternalError("fncAddRectDrawFigure: hollow shape " +
                                         std::to_string(in.hollowShape));
        }
    } else if (in.wholeShape != WholeIShape) {
        platform::raiseInternalError("fncAddRectDrawFigure: whole shape " +
                                     std::to_string(in.wholeShape));
    }
    quiet.reset();
    finishAxes(main, companion);
}

void fncAddPointDrawFigure(platform::ChartData& main, platform::ChartData& companion,
                           const PointInput& in, int kind, int16_t markerSize) {
    if (main.columnCount() < kPreviewColumns) return;
    {
        platform::ChartData::RedrawSuspension quiet(main);
        if (kind >= model::KindBar && kind <= model::KindExternal) {
            // The marker style is taken from gChartStyle by the kind's offset from KindBar; kinds
            // outside Bar..External keep the current marker.
            const charts::typChartStyle& style = charts::gChartStyle[7 + kind - model::KindBar];
            charts::fncChartSeriesMarker(main, kPointX, style.Style, markerSize, style.Color);
        }
        clearColumns(main, 1, kPreviewColumns);
        switch (in.shape) {
        case ArrangeTrapezoid:
            trapezoidOutline(main, kWholeX, in.A, in.B, in.C, in.T, in.L);
            trapezoidPoints(main, in);
            break;
        case ArrangeEllipse:
            ellipseOutline(main, kWholeX, in.A, in.C, in.T, in.L);
            ellipsePoints(main, in);
            break;
        case ArrangeLine:
            // For a line, the whole-outline columns hold only its two end points.
            ensureRows(main, 2);
            setPoint(main, 1, kWholeX, in.L - in.A / 2, in.T + in.C);
            setPoint(main, 2, kWholeX, in.L + in.A / 2, in.T);
            linePoints(main, in);
            break;
        default:
            break;
        }
    }
    finishAxes(main, companion);
}

void fncClearGeneratorPreview(platform::ChartData& main, platform::ChartData& companion) {
    // Cancel uses this to empty the outlines and points; the axes are still refit afterwards, as
    // in the drawing entries.
    if (main.columnCount() < kPreviewColumns) return;
    {
        const platform::ChartData::RedrawSuspension quiet(main);
        clearColumns(main, 1, kPreviewColumns);
    }
    finishAxes(main, companion);
}

} // namespace kova::generators
