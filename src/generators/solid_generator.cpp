#include "generators/solid_generator.h"

#include "generators/cells.h"
#include "generators/row_writers.h"
#include "generators/shape_widths.h"
#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"
#include "util/math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kova::generators {

using platform::FlexGrid;

namespace {

// The most layers one run may cut, in one zone or in all together.
constexpr double kMaxLayers = 32767;

// A horizontal band of the section, cut into `count` layers of equal height.
struct Zone {
    double height = 0;
    // The zone top as the terms added, in this order, to a layer's offset (i + 0.5) * Hc
    // below it: {T} for a whole shape, {T, D} for the I-shape's web.
    std::vector<double> top;
    int32_t count = 0;
    double layerHeight = 0;
};

// A width at a depth.
using WidthAt = std::function<double(double y)>;

// The target fibre height: the section height over the fibre count, or the typed one.
double targetHeight(const SolidInput& in, double sectionHeight) {
    switch (in.fiberMode) {
    case FibersByNumber:
        return sectionHeight / in.fiberCount;
    case FibersByHeight:
        return in.fiberHeight;
    }
    platform::raiseInternalError("fncAddRectSolids: FiberMode " + std::to_string(in.fiberMode));
}

// Layer counts and heights of every zone, all known before the first row is written.
// False for a negative zone (a count below 0, or a negative layer height when the zone
// height and h are both negative), a count beyond 16 bits or not finite, or a sum of
// counts beyond 16 bits. h exactly 0 cuts nothing.
bool layZones(std::vector<Zone>& zones, double h) {
    double sum = 0;
    for (Zone& z : zones) {
        z.count = 0;
        z.layerHeight = 0;
        if (h == 0) continue;
        const double n = util::fncMathRoundUp(z.height / h);
        if (!(n >= 0 && n <= kMaxLayers)) return false;
        z.count = static_cast<int32_t>(n);
        sum += n;
        if (z.count == 0) continue;
        z.layerHeight = z.height / z.count;
        if (z.layerHeight < 0) return false;
    }
    return sum <= kMaxLayers;
}

int32_t layerSum(const std::vector<Zone>& zones) {
    int32_t sum = 0;
    for (const Zone& z : zones)
        sum += z.count;
    return sum;
}

// The fibre rows of one run: each added after the last used row and filled cell by cell
// from the texts already in it; a row of negative width undoes the whole run.
class FibreRows {
public:
    FibreRows(FlexGrid& grid, const RowTemplate& mSolid)
        : grid_(grid), template_(mSolid), startRow_(sheets::fncFlexGridUsedRows(grid)),
          cursorRow_(grid.row()), cursorRowSel_(grid.rowSel()), topRow_(grid.topRow()) {}

    int32_t startRow() const { return startRow_; }

    // Adds a template row and writes its "Height" and its layer-centre "Depth"; returns
    // the Depth as the cell shows it.
    double begin(const Zone& z, int i) {
        int32_t row = 0;
        fncAddRectAddRow(grid_, template_, model::KindSolid, -1, row);
        grid_.setRow(row);
        setCellNumber(grid_, row, kKeyHeight, z.layerHeight);
        double depth = (i + 0.5) * cellNumber(grid_, row, kKeyHeight);
        for (double term : z.top)
            depth = depth + term;
        setCellNumber(grid_, row, kKeyDepth, depth);
        return cellNumber(grid_, row, kKeyDepth);
    }

    void setLeft(double left) { setCellNumber(grid_, grid_.row(), kKeyLeft, left); }

    // Writes "Width" and "Area" (the shown Height times the shown Width), then checks the
    // row: a negative width, or a cell that is not a finite number (dimensions at the edge
    // of the number range), removes every row of the run and gives false.
    bool finish(double width) {
        const int32_t row = grid_.row();
        setCellNumber(grid_, row, kKeyWidth, width);
        setCellNumber(grid_, row, kKeyArea,
                      cellNumber(grid_, row, kKeyHeight) * cellNumber(grid_, row, kKeyWidth));
        if (rowIsValid(row)) return true;
        undo();
        return false;
    }

private:
    bool rowIsValid(int32_t row) const {
        for (const QString& key : {kKeyHeight, kKeyDepth, kKeyLeft, kKeyArea})
            if (!util::parseNumber(cellText(grid_, row, key))) return false;
        const std::optional<double> width = util::parseNumber(cellText(grid_, row, kKeyWidth));
        return width && *width >= 0;
    }

    // Removes the rows of the run, the current row first, and puts the cursor back.
    void undo() {
        for (int32_t r = grid_.row(); r >= startRow_; --r)
            grid_.removeRow(r);
        grid_.setRow(cursorRow_);
        grid_.setRowSel(cursorRowSel_);
        grid_.setTopRow(topRow_);
    }

    FlexGrid& grid_;
    const RowTemplate& template_;
    int32_t startRow_;
    int cursorRow_, cursorRowSel_, topRow_;
};

// A zone of full-width layers centred on x.
bool writeFullLayers(FibreRows& rows, const Zone& z, double x, const WidthAt& width) {
    for (int i = 0; i < z.count; ++i) {
        const double y = rows.begin(z, i);
        rows.setLeft(x);
        if (!rows.finish(width(y))) return false;
    }
    return true;
}

// The zone beside a hollow: per layer the fibre between the outline's left edge and the
// hollow's, then the one between the hollow's right edge and the outline's. A width
// negligible against the outline's is 0, so a side shared by outline and hollow gives a
// fibre of width 0 whatever the rounding.
bool writeSideLayers(FibreRows& rows, const Zone& z, const SolidInput& in, const WidthAt& outer,
                     const WidthAt& hollow) {
    const auto side = [&](int i, double sign) {
        const double y = rows.begin(z, i);
        const double wo = outer(y);
        const double wh = hollow(y);
        rows.setLeft((in.L + in.l) / 2 + sign * ((wo + wh) / 4));
        const double width = (wo - wh) / 2 + sign * (in.L - in.l);
        return rows.finish(util::fncMathChopNegligible(width, wo));
    };
    for (int i = 0; i < z.count; ++i)
        if (!side(i, -1) || !side(i, +1)) return false;
    return true;
}

// The extreme hand-over that ends every branch.
bool finishRun(FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid,
               const FibreRows& rows, const std::vector<Zone>& zones) {
    if (layerSum(zones) > 0 && in.extreme == 1) addExtremeFibres(grid, mSolid, rows.startRow());
    return true;
}

WidthAt trapezoidWidth(double top, double bottom, double height, double topDepth) {
    return [=](double y) { return fncAddRectInterpolate(top, bottom, height, topDepth, y); };
}

WidthAt ellipseWidth(double width, double height, double topDepth) {
    return [=](double y) { return fncAddRectEllipseWidth(width, height, topDepth, y); };
}

WidthAt outlineWidth(const SolidInput& in) {
    return in.wholeShape == WholeEllipse ? ellipseWidth(in.A, in.C, in.T)
                                         : trapezoidWidth(in.A, in.B, in.C, in.T);
}

bool wholeShape(FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid) {
    std::vector<Zone> zones{{in.C, {in.T}}};
    if (!layZones(zones, targetHeight(in, in.C))) return false;
    FibreRows rows(grid, mSolid);
    if (!writeFullLayers(rows, zones[0], in.L, outlineWidth(in))) return false;
    return finishRun(grid, in, mSolid, rows, zones);
}

// Top flange, web and bottom flange, stacked from T down and centred on L; each layer's
// depth adds the zone tops in the order T, D, E to its offset.
bool iShape(FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid) {
    std::vector<Zone> zones{{in.D, {in.T}}, {in.E, {in.T, in.D}}, {in.F, {in.T, in.D, in.E}}};
    if (!layZones(zones, targetHeight(in, in.E + in.D + in.F))) return false;
    FibreRows rows(grid, mSolid);
    const double widths[] = {in.A, in.B, in.C};
    for (size_t z = 0; z < zones.size(); ++z)
        if (!writeFullLayers(rows, zones[z], in.L, [w = widths[z]](double) { return w; }))
            return false;
    return finishRun(grid, in, mSolid, rows, zones);
}

// A trapezoid or ellipse with a trapezoidal or elliptic hollow: the zones above, beside
// and below the hollow. A zone height negligible against C is 0, so a hollow flush with
// the outline's top or bottom adds no sliver layer and is not refused for a rounding
// residue below 0.
bool hollowSection(FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid) {
    const auto zoneHeight = [&](double h) { return util::fncMathChopNegligible(h, in.C); };
    const double hollowBottom = in.t + in.c;
    std::vector<Zone> zones{{zoneHeight(in.t - in.T), {in.T}},
                            {zoneHeight(in.c), {in.t}},
                            {zoneHeight((in.T + in.C) - hollowBottom), {hollowBottom}}};
    if (!layZones(zones, targetHeight(in, in.C))) return false;
    const WidthAt outer = outlineWidth(in);
    const WidthAt hollow = in.hollowShape == HollowEllipse ? ellipseWidth(in.a, in.c, in.t)
                                                           : trapezoidWidth(in.a, in.b, in.c, in.t);
    FibreRows rows(grid, mSolid);
    if (!writeFullLayers(rows, zones[0], in.L, outer) ||
        !writeSideLayers(rows, zones[1], in, outer, hollow) ||
        !writeFullLayers(rows, zones[2], in.L, outer))
        return false;
    return finishRun(grid, in, mSolid, rows, zones);
}

} // namespace

bool fncAddRectSolids(FlexGrid& grid, const SolidInput& in, const RowTemplate& mSolid) {
    switch (in.wholeShape) {
    case WholeTrapezoid:
    case WholeEllipse:
        break;
    case WholeIShape:
        return iShape(grid, in, mSolid);
    default:
        platform::raiseInternalError("fncAddRectSolids: WholeShape " +
                                     std::to_string(in.wholeShape));
    }
    switch (in.hollowShape) {
    case HollowNone:
        return wholeShape(grid, in, mSolid);
    case HollowTrapezoid:
    case HollowEllipse:
        return hollowSection(grid, in, mSolid);
    }
    platform::raiseInternalError("fncAddRectSolids: HollowShape " + std::to_string(in.hollowShape));
}

} // namespace kova::generators
