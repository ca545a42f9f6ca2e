#include "charts/figures.h"

#include "frame/window_port.h"
#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "charts/chart_style.h"
#include "charts/extend_axis.h"
#include "charts/producer_windows.h"
#include "model/members.h"
#include "model/readers.h"
#include "model/records.h"
#include "model/section.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "presentation/object_lines.h"
#include "util/math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kova::charts {

using platform::AxisLook;
using platform::ChartAxis;
using platform::ChartData;

namespace {

// Pen styles of the figures' grid lines.
constexpr int kPenNone = 0;
constexpr int kPenDotted = 3;
constexpr int kPenFinelyDotted = 6;

const QString kProgressPanel = QStringLiteral("Progress");
const QString kLabelBeamOutline = QStringLiteral("Beam");

// The "Progress" panel of a figure: the share of the columns filled, empty again on
// every way out.
class Progress {
public:
    ~Progress() { platform::setStatusText(kProgressPanel, QString()); }
    void setColumns(int columns) { columns_ = columns; }
    // `series` complete series of two columns each.
    void at(int series) const {
        platform::setStatusText(kProgressPanel, percentText(2.0 * series / columns_));
    }

private:
    int columns_ = 1;
};

// No axis lines, and grid lines in the pen style given.
void figureAxes(ChartData& chart, int gridPen) {
    for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
        AxisLook look = chart.axisLook(axis);
        look.axisPen.style = kPenNone;
        look.gridPen.style = gridPen;
        chart.setAxisLook(axis, look);
    }
}

// A new series at X column `x`: its name on both columns, the divisors of columns 1 and 2.
void nameSeries(ChartData& chart, int x, const QString& name) {
    chart.setColumnLabel(x, 1, name);
    chart.setColumnLabel(x + 1, 1, chart.columnLabel(x, 1));
    chart.setColumnLabel(x, 2, chart.columnLabel(1, 2));
    chart.setColumnLabel(x + 1, 2, chart.columnLabel(2, 2));
}

const typChartStyle& look(int record) {
    return gChartStyle[static_cast<size_t>(record)];
}

void lineLook(ChartData& chart, int x, int record, bool automaticColour) {
    const typChartStyle& r = look(record);
    fncChartSeriesLine(chart, x, r.Style, r.Size, automaticColour ? -1 : r.Color);
}

void markerLook(ChartData& chart, int x, int record) {
    const typChartStyle& r = look(record);
    fncChartSeriesMarker(chart, x, r.Style, r.Size, r.Color);
}

void point(ChartData& chart, int row, int x, double px, double py) {
    chart.setScaledValue(row, x, px);
    chart.setScaledValue(row, x + 1, py);
}

void emptyPoint(ChartData& chart, int row, int x) {
    chart.setEmpty(row, x);
    chart.setEmpty(row, x + 1);
}

// Copies placed side by side; a negative Number places none.
int copies(int16_t number) {
    return std::max<int>(number, 0);
}

bool isZero(double v) {
    return util::fncMathIsNegligible(v, 0);
}

// ---- The section figure ----

// The diameter of the circle of a bar's or tendon's area: the spacing of its copies.
double diameter(double area) {
    return std::sqrt(4 * area / model::kSectionPi);
}

// The outlines of a Solid's copies, rectangles that touch, closed at the top-right corner.
void solidOutline(ChartData& chart, int x, const model::typSolid& s) {
    const int n = copies(s.Number);
    const double w = s.Width;
    const double x0 = s.Left - n * w / 2;
    const double top = s.Depth - s.Height / 2;
    const double bottom = s.Depth + s.Height / 2;
    for (int j = 0; j < n; ++j) {
        const int row = 4 * j + 1;
        point(chart, row, x, x0 + (j + 1) * w, top);
        point(chart, row + 1, x, x0 + (j + 1) * w, bottom);
        point(chart, row + 2, x, x0 + j * w, bottom);
        point(chart, row + 3, x, x0 + j * w, top);
    }
    point(chart, 4 * n + 1, x, x0 + n * w, top);
}

// One marker a copy, `spacing` apart about Left; empty points when `empty`.
void copyMarkers(ChartData& chart, int x, int16_t number, double left, double depth,
                 double spacing, bool empty) {
    const int n = copies(number);
    for (int j = 0; j < n; ++j) {
        if (empty)
            emptyPoint(chart, j + 1, x);
        else
            point(chart, j + 1, x, left - (n - 1) * spacing / 2 + j * spacing, depth);
    }
}

// Rows: 4 Number + 1 a Solid, Number a point object, never fewer than the chart holds.
int sectionRows(int rows) {
    using namespace model;
    for (int32_t i = 0; i < gSolidCount; ++i)
        rows = std::max(rows, 4 * copies(gSolid[size_t(i)].Number) + 1);
    for (const auto& [records, count] : {std::pair{&gBar, gBarCount},
                                         {&gPreTendon, gPreTendonCount},
                                         {&gPosTendon, gPosTendonCount}})
        for (int32_t i = 0; i < count; ++i)
            rows = std::max(rows, copies((*records)[size_t(i)].Number));
    for (int32_t i = 0; i < gExternalCount; ++i)
        rows = std::max(rows, copies(gExternal[size_t(i)].Number));
    return rows;
}

void drawSectionObjects(ChartData& main, Progress& progress) {
    using namespace model;
    const ChartData::RedrawSuspension quiet(main);
    figureAxes(main, kPenDotted);
    int k = main.columnCount() / 2;
    main.setRowCount(sectionRows(main.rowCount()));
    main.setColumnCount(main.columnCount() +
                        2 * (gSolidCount + gBarCount + gPreTendonCount + gPosTendonCount +
                             2 * gExternalCount));
    progress.setColumns(main.columnCount());

    progress.at(k);
    for (int32_t i = 0; i < gSolidCount; ++i, ++k) {
        progress.at(k);
        const int x = 2 * k + 1;
        nameSeries(main, x, kLabelSolid);
        lineLook(main, x, 1, true);
        solidOutline(main, x, gSolid[size_t(i)]);
    }
    const struct {
        const std::vector<typBar>& records;
        int32_t count;
        const QString& label;
        int record;
    } points[] = {{gBar, gBarCount, kLabelBar, 7},
                  {gPreTendon, gPreTendonCount, kLabelPreTendon, 8},
                  {gPosTendon, gPosTendonCount, kLabelPosTendon, 9}};
    for (const auto& kind : points) {
        progress.at(k);
        for (int32_t i = 0; i < kind.count; ++i, ++k) {
            const typBar& b = kind.records[size_t(i)];
            const int x = 2 * k + 1;
            nameSeries(main, x, kind.label);
            markerLook(main, x, kind.record);
            copyMarkers(main, x, b.Number, b.Left, b.Depth, diameter(b.Area), false);
        }
    }
    // Externals a quarter of the section's width apart, once for the axial forces and
    // once for the moments; a force or moment of exactly 0 leaves its markers empty.
    const double spacing = (gBeam[0].XRight - gBeam[0].XLeft) / 4;
    for (const bool moment : {false, true}) {
        progress.at(k);
        const QString label =
            externalSeriesName(moment ? QStringLiteral("Bending Moment") : QStringLiteral("Axial Force"));
        for (int32_t i = 0; i < gExternalCount; ++i, ++k) {
            const typExternal& e = gExternal[size_t(i)];
            const int x = 2 * k + 1;
            nameSeries(main, x, label);
            markerLook(main, x, moment ? 11 : 10);
            copyMarkers(main, x, e.Number, e.Left, e.Depth, spacing,
                        isZero(moment ? e.BendingMoment : e.AxialForce));
        }
    }
}

// The initial force of every object against its depth, one row an object in its pair:
// Solids, bars and tendons through their laws at their Introduction Strain, Externals
// their forces and moments (the moments as magnitudes), then the tick ends of the
// moments in the rows after them.
void drawSectionForces(ChartData& companion, LawFailures& failures) {
    using namespace model;
    const ChartData::RedrawSuspension quiet(companion);
    // The layout's rows, which the object lines need too (kept when the chart has more).
    companion.setRowCount(std::max(companion.rowCount(),
                                   sectionCompanionRows(gSolidCount, gBarCount, gPreTendonCount,
                                                        gPosTendonCount, gExternalCount)));
    for (int32_t i = 0; i < gSolidCount; ++i) {
        typSolid& s = gSolid[size_t(i)];
        const double stress =
            failures.stressOr0([&] { return fncSSSolid(s.IntroductionStrain, s); });
        point(companion, i + 1, kSeriesSolid, stress * s.Area * s.Number, s.Depth);
    }
    const struct {
        std::vector<typBar>& records;
        int32_t count;
        int x;
        double (*law)(double, typBar&);
    } points[] = {{gBar, gBarCount, kSeriesBar, &fncSSBar},
                  {gPreTendon, gPreTendonCount, kSeriesPreTendon, &fncSSPreTendon},
                  {gPosTendon, gPosTendonCount, kSeriesPosTendon, &fncSSPosTendon}};
    for (const auto& kind : points)
        for (int32_t i = 0; i < kind.count; ++i) {
            typBar& b = kind.records[size_t(i)];
            const double stress =
                failures.stressOr0([&] { return kind.law(b.IntroductionStrain, b); });
            point(companion, i + 1, kind.x, stress * b.Area * b.Number, b.Depth);
        }
    for (int32_t i = 0; i < gExternalCount; ++i) {
        const typExternal& e = gExternal[size_t(i)];
        if (isZero(e.AxialForce))
            emptyPoint(companion, i + 1, kSeriesExternalAxial);
        else
            point(companion, i + 1, kSeriesExternalAxial, e.Number * e.AxialForce, e.Depth);
    }
    for (int32_t i = 0; i < gExternalCount; ++i) {
        const typExternal& e = gExternal[size_t(i)];
        if (isZero(e.BendingMoment))
            emptyPoint(companion, i + 1, kSeriesExternalMoment);
        else
            point(companion, i + 1, kSeriesExternalMoment, -std::fabs(e.Number * e.BendingMoment),
                  e.Depth);
    }
    // The tick end: the stored point moved a tenth of the section's height, up for a
    // positive moment. The length is added to the stored (divided) value as it is.
    const double tick = 0.1 * (gBeam[0].Bottom - gBeam[0].Top);
    const int x = kSeriesExternalMoment;
    for (int32_t i = 0; i < gExternalCount; ++i) {
        const int row = gExternalCount + i + 1;
        const double m = gExternal[size_t(i)].BendingMoment;
        const int sign = (m > 0) - (m < 0);
        if (const auto v = companion.value(i + 1, x))
            companion.setValue(row, x, *v);
        else
            companion.setEmpty(row, x);
        if (const auto v = companion.value(i + 1, x + 1))
            companion.setValue(row, x + 1, *v + sign * tick);
        else
            companion.setEmpty(row, x + 1);
    }
}

// ---- The beam figure ----

int beamRows(int rows, int segments) {
    using namespace model;
    if (segments >= 1) rows = std::max(rows, 4);
    for (const auto& [records, count] :
         {std::pair{&gBar, gBarCount}, {&gPreTendon, gPreTendonCount}, {&gPosTendon, gPosTendonCount}})
        for (int32_t i = 0; i < count; ++i)
            rows = std::max(rows, 2 * copies((*records)[size_t(i)].Number));
    for (int32_t i = 0; i < gExternalCount; ++i)
        rows = std::max(rows, 2 * copies(gExternal[size_t(i)].Number));
    return rows;
}

// The half-span segments the geometry laid out, as many as the Fiber array holds.
int beamSegments() {
    const model::typBeam& b = model::gBeam[0];
    return std::clamp<int>(b.HalfSpanFiberNumber, 0, static_cast<int>(b.Fiber.size()));
}

void drawBeamSeries(ChartData& main, Progress& progress) {
    using namespace model;
    const typBeam& beam = gBeam[0];
    const double halfSpan = beam.TotalSpan / 2;
    const int n = beamSegments();
    const ChartData::RedrawSuspension quiet(main);
    figureAxes(main, kPenFinelyDotted);
    point(main, 1, kSeriesLoadingPoint, beam.FlexuralSpan / 2, beam.Top);
    point(main, 1, kSeriesSupportingPoint, halfSpan, beam.Bottom);

    int s = main.columnCount() / 2;
    main.setRowCount(beamRows(main.rowCount(), n));
    main.setColumnCount(main.columnCount() +
                        2 * (n + 2 * gBarCount + 2 * gPreTendonCount + 2 * gPosTendonCount +
                             4 * gExternalCount));
    progress.setColumns(main.columnCount());
    progress.at(s);

    // Each segment's top edge, the side away from mid-span and the bottom edge; one of
    // zero width is an upright line at its place.
    for (int i = 0; i < n; ++i, ++s) {
        progress.at(s);
        const typFiber& f = beam.Fiber[size_t(i)];
        const int x = 2 * s + 1;
        nameSeries(main, x, kLabelBeamOutline);
        lineLook(main, x, 1, true);
        point(main, 1, x, f.Position - f.Width / 2, beam.Top);
        point(main, 2, x, f.Position + f.Width / 2, beam.Top);
        point(main, 3, x, f.Position + f.Width / 2, beam.Bottom);
        point(main, 4, x, f.Position - f.Width / 2, beam.Bottom);
    }

    const QString axial = externalSeriesName(QStringLiteral("Axial Force"));
    const QString moment = externalSeriesName(QStringLiteral("Bending Moment"));
    const struct {
        const std::vector<typBar>* records; // null: the Externals
        int32_t count;
        const QString& label;
        int record;
        bool lines;
        bool momentBlock;
    } blocks[] = {
        {&gBar, gBarCount, kLabelBar, 7, false, false},
        {&gPreTendon, gPreTendonCount, kLabelPreTendon, 8, false, false},
        {&gPosTendon, gPosTendonCount, kLabelPosTendon, 9, false, false},
        {nullptr, gExternalCount, axial, 10, false, false},
        {nullptr, gExternalCount, moment, 11, false, true},
        {&gBar, gBarCount, kLabelBar, 18, true, false},
        {&gPreTendon, gPreTendonCount, kLabelPreTendon, 19, true, false},
        {&gPosTendon, gPosTendonCount, kLabelPosTendon, 20, true, false},
        {nullptr, gExternalCount, axial, 21, true, false},
        {nullptr, gExternalCount, moment, 22, true, true},
    };
    for (const auto& block : blocks) {
        progress.at(s);
        for (int32_t i = 0; i < block.count; ++i, ++s) {
            const int x = 2 * s + 1;
            nameSeries(main, x, block.label);
            if (block.lines)
                lineLook(main, x, block.record, false);
            else
                markerLook(main, x, block.record);
            if (!block.records) {
                // An External: marks at the support, none where its value is exactly 0;
                // its line series stay without points.
                const typExternal& e = gExternal[size_t(i)];
                if (block.lines) continue;
                const bool empty = isZero(block.momentBlock ? e.BendingMoment : e.AxialForce);
                for (int j = 0; j < copies(e.Number); ++j)
                    if (empty)
                        emptyPoint(main, j + 1, x);
                    else
                        point(main, j + 1, x, halfSpan, e.Depth);
                continue;
            }
            const typBar& b = (*block.records)[size_t(i)];
            for (int j = 0; j < copies(b.Number); ++j) {
                if (block.lines) {
                    point(main, 2 * j + 1, x, 0, b.Depth);
                    point(main, 2 * j + 2, x, halfSpan, b.Depth);
                } else {
                    point(main, j + 1, x, halfSpan, b.Depth);
                }
            }
        }
    }
}

// A member the read could not bring (not loaded, or not read after a refused Type)
// leaves the records of an earlier read: such a read draws nothing.
class TrackedRead {
public:
    model::MemberLoader loader() {
        return [this](platform::FlexGrid& grid, int16_t kind, QString* error) {
            const bool ok =
                model::fncMainLoadObjectGrid(grid, kind, model::ContentAll, error);
            if (ok) brought_ |= 1u << kind;
            return ok;
        };
    }
    bool brought(int kind) const { return brought_ & (1u << kind); }

private:
    unsigned brought_ = 0;
};

// Close All and a fresh read of the model and its geometry; false when the figure must
// not be drawn.
bool readModelAfresh() {
    if (!app::fncMdiWindowCloseAll()) return false;
    TrackedRead read;
    // An empty cell draws as 0: the figure shows the objects as entered so far, and the
    // run refuses what it cannot take.
    model::fncMdiReadBeam(read.loader(), model::EmptyCells::Kept);
    if (!read.brought(model::KindBeam)) return false;
    model::fncMdiReadObjects(read.loader(), model::EmptyCells::Kept);
    for (int kind = model::KindSolid; kind <= model::KindExternal; ++kind)
        if (!read.brought(kind)) return false;
    model::fncSectionGeometry();
    return true;
}

} // namespace

QString percentText(double share) {
    return QString::number(static_cast<long long>(std::round(share * 100))) + QLatin1Char('%');
}

void drawSectionFigure(ChartData& main, ChartData& companion, LawFailures& failures) {
    Progress progress;
    drawSectionObjects(main, progress);
    fncChartExtendAxis(main, true, true, true, true);
    drawSectionForces(companion, failures);
    presentation::fncSolverChartObjectLines(companion, false);
    fncChartExtendAxis(companion, true, true, true, true);
    // The companion's depths run level with the main chart's.
    fncChartFixScale(main, companion, false, true);
}

void drawBeamFigure(ChartData& main) {
    Progress progress;
    drawBeamSeries(main, progress);
    // Margins above, below and beyond the support, none past mid-span.
    fncChartExtendAxis(main, false, true, true, true);
}

void fncMdiFigureSection(bool dataCurrent) {
    const platform::BusyCursor busy;
    if (!dataCurrent && !readModelAfresh()) return;
    ChartWindow& w = showProducerWindow(kChartKindFigureSection);
    LawFailures failures;
    try {
        drawSectionFigure(w.MSChart1, w.MSChart2, failures);
    } catch (const model::CalculationCancelled&) {
        // A law's question was cancelled: the figure stays as far as it was drawn.
    }
    failures.report();
}

void fncMdiFigureBeam(bool dataCurrent) {
    const platform::BusyCursor busy;
    if (!dataCurrent && !readModelAfresh()) return;
    ChartWindow& w = showProducerWindow(kChartKindFigureBeam);
    drawBeamFigure(w.MSChart1);
}

} // namespace kova::charts
