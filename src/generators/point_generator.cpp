#include "generators/point_generator.h"

#include "generators/cells.h"
#include "generators/row_writers.h"
#include "generators/shape_widths.h"
#include "platform/internal_error.h"
#include "util/math.h"

#include <cmath>
#include <string>

namespace kova::generators {

using platform::FlexGrid;

namespace {

// NH points evenly spaced from the lower left end (T + C, L - A/2) to the upper right end
// (T, L + A/2); each quotient is taken before its product with i.
void linePoints(const PointInput& in, std::vector<PointPosition>& points) {
    const int steps = in.NH - 1;
    for (int i = 0; i < in.NH; ++i)
        points.push_back(
            {(in.T + in.C) - (in.C / steps) * i, (in.L - in.A / 2) + (in.A / steps) * i});
}

// NH points on the ellipse of width A and height C whose top lies at T, from the top
// down the right half and up the left half; the first ceil(NH / 2) lie on the right.
void ellipsePoints(const PointInput& in, std::vector<PointPosition>& points) {
    const double rightHalf = util::fncMathCeiling(in.NH / 2.0);
    for (int i = 0; i < in.NH; ++i) {
        const double k = in.setTop == 1 ? 2.0 * i : (i + 0.5) + (i + 0.5);
        const double theta = (k * kGeneratorPi) / in.NH;
        const double depth = (1 - std::cos(theta)) * (in.C / 2) + in.T;
        // The chord at the depth the row will show.
        const double w = fncAddRectEllipseWidth(in.A, in.C, in.T, shownNumber(depth));
        points.push_back({depth, i < rightHalf ? w / 2 + in.L : in.L - w / 2});
    }
}

// Around the outline in four runs, each from a corner to one step short of the next:
// the bottom edge left to right, the right side upward, the top edge right to left, the
// left side downward; every corner once.
void trapezoidPoints(const PointInput& in, std::vector<PointPosition>& points) {
    const int across = in.NH - 1;
    const int down = in.NV - 1;
    const double bottom = in.T + in.C;
    const double slant = in.A / 2 - in.B / 2;
    for (int i = 0; i < across; ++i)
        points.push_back({bottom, (in.L - in.B / 2) + (in.B / across) * i});
    for (int i = 0; i < down; ++i)
        points.push_back({bottom - (in.C / down) * i, (in.L + in.B / 2) + (slant / down) * i});
    for (int i = 0; i < across; ++i)
        points.push_back({in.T, (in.L + in.A / 2) - (in.A / across) * i});
    for (int i = 0; i < down; ++i)
        points.push_back({in.T + (in.C / down) * i, (in.L - in.A / 2) + (slant / down) * i});
}

} // namespace

bool arrangementPoints(const PointInput& in, std::vector<PointPosition>& points) {
    points.clear();
    if (in.shape < ArrangeTrapezoid || in.shape > ArrangeLine)
        platform::raiseInternalError("fncAddPointArrangement: shape " + std::to_string(in.shape));
    if (in.shape == ArrangeEllipse && in.setTop != 0 && in.setTop != 1)
        platform::raiseInternalError("fncAddPointArrangement: Set Top " +
                                     std::to_string(in.setTop));
    if (in.NH < 2 || (in.shape == ArrangeTrapezoid && in.NV < 2)) return false;
    switch (in.shape) {
    case ArrangeTrapezoid:
        trapezoidPoints(in, points);
        break;
    case ArrangeEllipse:
        ellipsePoints(in, points);
        break;
    case ArrangeLine:
        linePoints(in, points);
        break;
    }
    for (const PointPosition& p : points) {
        if (!std::isfinite(p.depth) || !std::isfinite(p.left)) {
            points.clear();
            return false;
        }
    }
    return true;
}

bool fncAddPointArrangement(FlexGrid& grid, const PointInput& in, const RowTemplate& tmpl,
                            int16_t kind) {
    if (kind < model::KindBar || kind > model::KindExternal || tmpl.kind != kind)
        platform::raiseInternalError("fncAddPointArrangement: kind " + std::to_string(kind) +
                                     " with a template of kind " + std::to_string(tmpl.kind));
    std::vector<PointPosition> points;
    if (!arrangementPoints(in, points)) return false;
    for (const PointPosition& p : points) {
        int32_t row = 0;
        fncAddPointAddRow(grid, tmpl, kind, -1, row);
        grid.setRow(row);
        setCellNumber(grid, row, kKeyDepth, p.depth);
        setCellNumber(grid, row, kKeyLeft, p.left);
    }
    return true;
}

bool fncAddPointBars(FlexGrid& grid, const PointInput& in, const RowTemplate& mBar) {
    return fncAddPointArrangement(grid, in, mBar, model::KindBar);
}
bool fncAddPointPreTendons(FlexGrid& grid, const PointInput& in, const RowTemplate& mPreTendon) {
    return fncAddPointArrangement(grid, in, mPreTendon, model::KindPreTendon);
}
bool fncAddPointPosTendons(FlexGrid& grid, const PointInput& in, const RowTemplate& mPosTendon) {
    return fncAddPointArrangement(grid, in, mPosTendon, model::KindPosTendon);
}
bool fncAddPointExternals(FlexGrid& grid, const PointInput& in, const RowTemplate& mExternal) {
    return fncAddPointArrangement(grid, in, mExternal, model::KindExternal);
}

} // namespace kova::generators
