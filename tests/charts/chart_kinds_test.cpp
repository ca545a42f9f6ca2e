// The layout of every chart and figure window as it loads: caption, tool tips, companion,
// the data grid (rows, columns, names, divisors), series looks, axis titles, uniform
// axis and legend; the row counts from the model; values stored through the divisors.
// Expected values are taken from the windows' tables as the users read them, not from
// the code.
#include "charts/chart_kinds.h"
#include "charts/chart_layouts.h"
#include "charts/chart_registry.h"
#include "charts/chart_style.h"
#include "charts/extend_axis.h"
#include "charts/text_measure.h"
#include "common/temp_settings.h"
#include "model/records.h"
#include "model/section.h"
#include "platform/internal_error.h"
#include "platform/window_index.h"
#include "util/settings.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kova::charts;
using kova::platform::ChartAxis;
using kova::platform::ChartData;
using kova::platform::InternalError;
using kova::platform::SeriesStyle;

namespace {

// An expected divisor: the text the chart should show in a column's second label row, and the
// number the column's stored values are divided by. Tests compare both, so the two halves of each
// constant below must agree.
struct Div {
    const char* text;
    double value;
};
// Each constant pairs the label text with its value. For example, dm1000 expects "-1000" in the
// label and a divisor of -1000, so 5000 is stored as -5. A negative divisor flips the sign, so
// depths and tensile values land below or left of the axis.
constexpr Div d1{"1", 1}, dm1{"-1", -1}, d1000{"1000", 1000}, dm1000{"-1000", -1000},
    dMega{"1000000", 1e6}, dmMega{"-1000000", -1e6}, dMicro{"1E-06", 1e-6},
    dmMicro{"-1E-06", -1e-6}, dm100{"-100", -100}, dPct{"0.01", 0.01}, dmPct{"-0.01", -0.01},
    dmTenthPct{"-0.1", -0.1};

// Line series are checked against the pen fields of their style; Marker series are checked against
// the marker fields.
enum Look { Line, Marker };

// One expected series occupying two adjacent columns: x is its X column and x + 1 its Y column.
// Both columns carry name at label level 1. The divisors go in label level 2, and record indexes
// gChartStyle for the expected look.
struct Series {
    int x;
    QString name;
    Div xDiv, yDiv;
    Look look;
    int record;
};

// One expected legend row. The glyph goes in grid column 0 and the name in column 1, and record
// picks the foreground colour of both cells.
struct LegendRow {
    QString glyph;
    QString name;
    int record; // -1: the spacer
};

const QString kLine = QStringLiteral("―");
const QString kBullet = QStringLiteral("●");
const QString kDown = QStringLiteral("▼");
const QString kUp = QStringLiteral("▲");
const QString kBlank = QString(QChar(0x3000));
const QString kAxial = QStringLiteral("External (Axial Force)");
const QString kMomentName = QStringLiteral("External (Bending Moment)");

// One expected window layout. A companion entry checks MSChart2 of the same kind and skips the
// caption, tool tip and legend checks, which the kind's main entry already makes.
struct Layout {
    const char* what;
    int kind;
    bool companion; // the case checks MSChart2
    QString caption;
    int rows, cols;
    std::vector<Series> series;
    std::vector<int> unlabelled; // columns with no label at either level
    QString xTitle, yTitle;
    bool uniform;
    std::vector<LegendRow> legend;
};

// The 22 object columns: Solid a line, five point kinds as markers, their lines after.
std::vector<Series> objectColumns(Div solid, Div bar, Div tendon) {
    // Eleven series at odd columns 1 to 21, hence the 22 columns of the distribution layouts.
    // Solid's X takes the solid divisor, Bar and both External series take bar, and the tendons
    // take tendon. Every Y takes dm1, so depths plot downward. Point kinds appear twice, as
    // markers (records 7 to 11) and as lines (records 18 to 22).
    return {{1, "Solid", solid, dm1, Line, 1},        {3, "Bar", bar, dm1, Marker, 7},
            {5, "PreTendon", tendon, dm1, Marker, 8}, {7, "PosTendon", tendon, dm1, Marker, 9},
            {9, kAxial, bar, dm1, Marker, 10},        {11, kMomentName, bar, dm1, Marker, 11},
            {13, "Bar", bar, dm1, Line, 18},          {15, "PreTendon", tendon, dm1, Line, 19},
            {17, "PosTendon", tendon, dm1, Line, 20}, {19, kAxial, bar, dm1, Line, 21},
            {21, kMomentName, bar, dm1, Line, 22}};
}

// With externals false, the legend lists only Solid and the three point kinds, as the stress and
// strain charts expect. The force charts and the figures pass true and also get the two External
// rows.
std::vector<LegendRow> objectLegend(bool externals) {
    std::vector<LegendRow> rows{{kLine, "Solid", 1},
                                {kBullet, "Bar", 7},
                                {kBullet, "PreTendon", 8},
                                {kBullet, "PosTendon", 9}};
    if (externals) {
        rows.push_back({kBullet, kAxial, 10});
        rows.push_back({kBullet, kMomentName, 11});
    }
    return rows;
}

// Seven series over 14 columns. Live, the maximum marker, Watch and the second Live take liveY,
// while the others take y. The maximum's name and record differ by chart: "Total Max." with record
// 14 for moment-curvature, "Live Max." with record 15 for load-displacement.
std::vector<Series> curveColumns(Div x, Div y, Div liveY, const char* maximum, int maxRecord) {
    return {{1, "Total", x, y, Line, 0},          {3, "Live", x, liveY, Line, 4},
            {5, "Dead", x, y, Line, 3},           {7, "PreLoading", x, y, Line, 5},
            {9, maximum, x, liveY, Marker, maxRecord}, {11, "Watch", x, liveY, Marker, 16},
            {13, "Live", x, liveY, Marker, 17}};
}

// Six series over 12 columns, with X always undivided. pair2 sits at column 3 with record 4 and
// pair3 at column 5 with record 3. The loading and supporting points are markers at columns 9 and
// 11 (records 12 and 13). pair2 may be empty, leaving that series unnamed.
std::vector<Series> beamColumns(const char* pair2, const char* pair3, Div value, Div live) {
    return {{1, "Total", d1, value, Line, 0},       {3, pair2, d1, live, Line, 4},
            {5, pair3, d1, value, Line, 3},         {7, "PreLoading", d1, value, Line, 5},
            {9, "Loading Point", d1, value, Marker, 12}, {11, "Supporting Point", d1, value, Marker, 13}};
}

// Takes the curve rows by value and appends a spacer row, with record -1, followed by the down and
// up glyph rows for the two point kinds.
std::vector<LegendRow> beamLegend(std::vector<LegendRow> curves) {
    curves.push_back({kBlank, "", -1});
    curves.push_back({kDown, "Loading Point", 12});
    curves.push_back({kUp, "Supporting Point", 13});
    return curves;
}

// Unpacks a colour with red in the lowest byte, green in the next and blue in the third; 0x0000FF
// gives pure red. The legend cell colours are compared against this.
QColor colorOf(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class ChartKinds : public kova::testing::TempSettings {
protected:
    // The base settings come up before the model is reset. The stub measures any text at 100 per
    // character, so legend sizes do not depend on real fonts.
    void SetUp() override {
        TempSettings::SetUp();
        kova::model::resetModel();
        setTextMeasure([](const QString& t, TextFont) { return 100.0 * static_cast<double>(t.size()); });
    }
    // Windows are unloaded before the model is reset, and the measure stub is cleared, undoing
    // SetUp in reverse order.
    void TearDown() override {
        gChartForms.unloadAll();
        kova::model::resetModel();
        setTextMeasure({});
        TempSettings::TearDown();
    }
    // Sets the five counts that size the distribution charts and the section figure's companion.
    static void counts(int solids, int bars, int pre, int pos, int ext) {
        kova::model::gSolidCount = solids;
        kova::model::gBarCount = bars;
        kova::model::gPreTendonCount = pre;
        kova::model::gPosTendonCount = pos;
        kova::model::gExternalCount = ext;
    }
    // Unloading first means the window returned is laid out anew against the current counts and
    // settings, which is what each caller then reads.
    static ChartWindow& reopen(int kind) {
        gChartForms.unload(kind, 0);
        return gChartForms[kind];
    }
};

} // namespace

// One pass over every kind's layout, each loaded fresh under the same model.
TEST_F(ChartKinds, EveryKindAndCompanionLaysOutItsGrid) {
    // 5 Solids, 2 Bars, 3 Externals: R = max(1, 5, 6, 12) = 12 and the section
    // companion max(1, 5, 6, 9, 12) = 12. Half-span points n = 8 (set below): 10 rows.
    counts(5, 2, 0, 0, 3);
    // Beam charts take this count plus two rows, so 8 gives the 10 rows expected for kinds 10 to
    // 13.
    kova::model::gBeam[0].HalfSpanFiberNumber = 8;

    // Every distribution chart's X title starts with this prefix.
    const QString dist = QStringLiteral("Compression ");
    const std::vector<Layout> layouts = {
        {"beam figure", 0, false, "Figure - Beam", 1, 6,
         {{1, "Loading Point", d1, dm1, Marker, 12}, {3, "Supporting Point", d1, dm1, Marker, 13}},
         {5, 6}, "Half Span", "Depth", true,
         [] {
             // The beam figure combines the full object legend with the same spacer and point rows
             // that beamLegend appends to curves.
             auto rows = objectLegend(true);
             rows.push_back({kBlank, "", -1});
             rows.push_back({kDown, "Loading Point", 12});
             rows.push_back({kUp, "Supporting Point", 13});
             return rows;
         }()},
        {"section figure", 1, false, "Figure - Section / Compression Initial Force", 1, 6,
         {{1, "AddRect Whole / AddPoint Whole", d1, dm1, Line, 1},
          {3, "AddRect Hollow", d1, dm1, Line, 2},
          {5, "AddPoint Point", d1, dm1, Marker, 7}},
         {}, "Width", "Depth", true, objectLegend(true)},
        {"section companion", 1, true, "", 12, 22, objectColumns(d1000, dm1000, dm1000), {},
         "Compression Initial Force (Kilo)", "Depth", false, {}},
        {"moment-curvature", 2, false, "Chart - Moment-Curvature", 1, 14,
         curveColumns(dMicro, dMega, dMega, "Total Max.", 14), {}, "Curvature-Total (Micro)",
         "Moment (Mega)", false,
         {{kLine, "Total", 0}, {kLine, "Live", 4}, {kLine, "Dead", 3}, {kBlank, "", -1},
          {kBullet, "Total Max.", 14}, {kBullet, "Watch", 16}, {kBullet, "Live", 17}}},
        {"load-displacement", 3, false, "Chart - Load-Displacement", 1, 14,
         curveColumns(d1, d1, d1000, "Live Max.", 15), {}, "Displacement-Total",
         "Load (Kilo for Live)", false,
         {{kLine, "Live", 4}, {kLine, "Dead", 3}, {kBlank, "", -1},
          {kBullet, "Live Max.", 15}, {kBullet, "Watch", 16}, {kBullet, "Live", 17}}},
        {"total stress", 4, false, "Chart - Total Stress", 12, 22,
         objectColumns(d1, dm100, dm100), {}, dist + "Total Stress (B/Pr/Ps x100)", "Depth",
         false, objectLegend(false)},
        {"loading stress", 5, false, "Chart - Loading Stress", 12, 22,
         objectColumns(d1, dm1, dm1), {}, dist + "Loading Stress", "Depth", false,
         objectLegend(false)},
        {"total strain", 6, false, "Chart - Total Strain", 12, 22,
         objectColumns(dPct, dmPct, dmTenthPct), {}, dist + "Total Strain (Pr/Ps x10) (%)",
         "Depth", false, objectLegend(false)},
        {"loading strain", 7, false, "Chart - Loading Strain", 12, 22,
         objectColumns(dPct, dmPct, dmPct), {}, dist + "Loading Strain (%)", "Depth", false,
         objectLegend(false)},
        {"total force", 8, false, "Chart - Total Force", 12, 22,
         objectColumns(d1000, dm1000, dm1000), {}, dist + "Total Force (Kilo)", "Depth", false,
         objectLegend(true)},
        {"loading force", 9, false, "Chart - Loading Force", 12, 22,
         objectColumns(d1000, dm1000, dm1000), {}, dist + "Loading Force (Kilo)", "Depth",
         false, objectLegend(true)},
        {"moment", 10, false, "Chart - Moment", 10, 12, beamColumns("Live", "Dead", dmMega, dmMega),
         {}, "Half Span", "Moment (Mega)", false,
         beamLegend({{kLine, "Total", 0}, {kLine, "Live", 4}, {kLine, "Dead", 3}})},
        {"curvature", 11, false, "Chart - Curvature", 10, 12,
         beamColumns("", "PreLoading + Dead", dmMicro, dmMicro), {}, "Half Span",
         "Curvature (Micro)", false,
         beamLegend({{kLine, "Total", 0}, {kLine, "PreLoading + Dead", 3}, {kLine, "PreLoading", 5}})},
        {"load", 12, false, "Chart - Load", 10, 12, beamColumns("Live", "Dead", d1, d1000), {},
         "Half Span", "Load (Kilo for Live)", false,
         beamLegend({{kLine, "Live", 4}, {kLine, "Dead", 3}})},
        {"displacement", 13, false, "Chart - Displacement", 10, 12,
         beamColumns("", "PreLoading + Dead", dm1, dm1), {}, "Half Span", "Displacement", false,
         beamLegend({{kLine, "Total", 0}, {kLine, "PreLoading + Dead", 3}, {kLine, "PreLoading", 5}})},
        {"convergence", 14, false, "Chart - Convergence Func / N(+) - N(-) / M(+) - M(-)", 1, 6,
         {{1, "Convergence Func", d1000, dm1, Line, 0},
          {3, "Neutral Axis Depth Calc", d1000, dm1, Marker, 16},
          {5, "Minimum M(+) - M(-)", d1000, dm1, Marker, 17}},
         {}, "N(+) - N(-) (Kilo)", "Depth", false,
         {{kLine, "Convergence Func", 0}, {kBullet, "Neutral Axis Depth Calc", 16},
          {kBullet, "Minimum M(+) - M(-)", 17}}},
        {"convergence companion", 14, true, "", 1, 6,
         {{1, "Convergence Func", dMega, dm1, Line, 0},
          {3, "Neutral Axis Depth Calc", dMega, dm1, Marker, 16},
          {5, "Minimum M(+) - M(-)", dMega, dm1, Marker, 17}},
         {}, "M(+) - M(-) (Mega)", "Depth", false, {}},
        {"stress-strain", 15, false, "Chart - Stress-Strain", 1, 4,
         {{1, "Stress-Strain", dPct, d1, Line, 0}, {3, "Watch", dPct, d1, Marker, 16}}, {},
         "Stress-Strain", "Stress-Strain", false, {{kBullet, "Watch", 16}}},
        {"two columns", 16, false, "Chart - ", 1, 6,
         {{1, "", d1, d1, Line, 0}, {3, "Watch", d1, d1, Marker, 16}, {5, "Live", d1, d1, Marker, 17}},
         {}, "", "", false, {{kBullet, "Watch", 16}, {kBullet, "Live", 17}}},
    };

    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        ChartWindow& w = reopen(l.kind);
        // Only the section figure (kind 1) and the convergence chart (kind 14) carry a second
        // chart.
        const bool hasCompanion = l.kind == 1 || l.kind == 14;
        // Kinds 0 and 1 are the figures and take the figure tool tip; every other kind takes the
        // chart tool tip.
        const bool figure = l.kind <= 1;
        if (!l.companion) {
            EXPECT_EQ(w.caption, l.caption);
            EXPECT_EQ(w.chart1ToolTip, figure ? kFigureToolTip : kChartToolTip);
            EXPECT_EQ(w.chart2ToolTip, hasCompanion ? kChartToolTip : QString());
            EXPECT_EQ(w.companionShown, hasCompanion);
            EXPECT_EQ(w.splitterShown, hasCompanion);
            // Kinds without a companion must leave MSChart2 with no columns at all.
            if (!hasCompanion) EXPECT_EQ(w.MSChart2.columnCount(), 0) << "an empty companion";
        }
        const ChartData& c = l.companion ? w.MSChart2 : w.MSChart1;
        EXPECT_EQ(c.rowCount(), l.rows);
        // This is fatal, because the checks below index columns up to l.cols.
        ASSERT_EQ(c.columnCount(), l.cols);
        // Level 1 holds the series name and level 2 the divisor text.
        EXPECT_EQ(c.columnLabelCount(), 2);
        for (const Series& s : l.series) {
            SCOPED_TRACE("series " + std::to_string(s.x));
            // Both the X and the Y column of a pair carry the series name.
            for (int col : {s.x, s.x + 1})
                EXPECT_EQ(c.columnLabel(col, 1), s.name);
            EXPECT_EQ(c.columnLabel(s.x, 2), s.xDiv.text);
            EXPECT_EQ(c.columnLabel(s.x + 1, 2), s.yDiv.text);
            EXPECT_DOUBLE_EQ(c.divisor(s.x), s.xDiv.value);
            EXPECT_DOUBLE_EQ(c.divisor(s.x + 1), s.yDiv.value);
            // The style is read from the pair's X column.
            const SeriesStyle& st = c.seriesStyle(s.x);
            const typChartStyle& r = gChartStyle[static_cast<size_t>(s.record)];
            // Exactly one of line and marker is visible, according to the expected look.
            EXPECT_EQ(st.showLine, s.look == Line);
            EXPECT_EQ(st.markerVisible, s.look == Marker);
            if (s.look == Line) {
                EXPECT_EQ(st.penStyle, r.Style);
                EXPECT_EQ(st.penWidth, r.Size);
                EXPECT_EQ(st.penColor, r.Color);
            } else {
                EXPECT_EQ(st.markerStyle, r.Style);
                EXPECT_EQ(st.markerSize, r.Size);
                EXPECT_EQ(st.markerColor, r.Color);
            }
        }
        // The beam figure's columns 5 and 6 exist but carry no label at either level.
        for (int col : l.unlabelled) {
            EXPECT_EQ(c.columnLabel(col, 1), "") << col;
            EXPECT_EQ(c.columnLabel(col, 2), "") << col;
        }
        // Every cell in the laid-out grid must be empty, and the first filled cell stops the case
        // instead of flooding the output.
        for (int col = 1; col <= l.cols; ++col)
            for (int row = 1; row <= l.rows; ++row)
                ASSERT_TRUE(c.isEmpty(row, col)) << "the load writes no data";
        EXPECT_EQ(c.axisTitle(ChartAxis::X), l.xTitle);
        EXPECT_EQ(c.axisTitle(ChartAxis::Y), l.yTitle);
        EXPECT_EQ(c.uniformAxis(), l.uniform);
        // Only the section figure's widened axis takes round ticks for the range it shows.
        EXPECT_EQ(c.uniformTicksAnew(), l.kind == 1 && !l.companion);
        // Companions have no legend of their own, so the remaining checks apply to main charts
        // only.
        if (l.companion) continue;

        const kova::platform::FlexGrid& g = w.VSFlexGrid1;
        // This is fatal, so that l.legend can be indexed for every grid row below.
        ASSERT_EQ(g.rows(), static_cast<int>(l.legend.size()));
        for (int r = 0; r < g.rows(); ++r) {
            const LegendRow& e = l.legend[static_cast<size_t>(r)];
            EXPECT_EQ(g.textMatrix(r, 0), e.glyph) << "legend row " << r;
            EXPECT_EQ(g.textMatrix(r, 1), e.name) << "legend row " << r;
            // The spacer row, with record -1, expects white text, while every other row takes its
            // record's colour.
            const QColor color = e.record < 0 ? QColor(Qt::white)
                                              : colorOf(gChartStyle[static_cast<size_t>(e.record)].Color);
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(g.cellForeColor(r, col), color) << "legend row " << r;
        }
        EXPECT_TRUE(w.legendShown) << "no key: shown";
    }
}

TEST_F(ChartKinds, RowCountsFollowTheModel) {
    // distribution is the expected row count of kinds 4 to 9, and companion that of the section
    // figure's MSChart2.
    struct Case {
        const char* what;
        int solids, bars, pre, pos, ext;
        int distribution, companion;
    } cases[] = {
        {"nothing at all", 0, 0, 0, 0, 0, 1, 1},
        {"one Solid", 1, 0, 0, 0, 0, 1, 1},
        {"5 Solids, 2 Bars, 3 Externals", 5, 2, 0, 0, 3, 12, 12},
        // Four rows an External; 19 Solids and 6 of each point kind need at most 19 and 18.
        {"5 Externals beside smaller counts", 19, 6, 6, 6, 5, 20, 20},
        {"tendons lead", 2, 1, 4, 7, 0, 21, 21},
        // Past 16-bit counts: no overflow and no cap.
        {"10000 Externals", 0, 0, 0, 0, 10000, 40000, 40000},
        {"12000 PreTendons", 0, 0, 12000, 0, 0, 36000, 36000},
    };
    // In these cases the count is the largest of 1, the Solid count, three per Bar, PreTendon or
    // PosTendon, and four per External. For example, 2 Bars give 6 and 3 Externals give 12, so the
    // result is 12. Likewise 7 PosTendons give 21.
    for (const Case& c : cases) {
        counts(c.solids, c.bars, c.pre, c.pos, c.ext);
        // Covers the six distribution kinds from total stress to loading force.
        for (int kind = kChartKindStressTotal; kind <= kChartKindForceLoading; ++kind)
            EXPECT_EQ(reopen(kind).MSChart1.rowCount(), c.distribution) << c.what << " kind " << kind;
        // The companion follows the counts, while the section figure's own chart keeps a single
        // row.
        EXPECT_EQ(reopen(kChartKindFigureSection).MSChart2.rowCount(), c.companion) << c.what;
        EXPECT_EQ(reopen(kChartKindFigureSection).MSChart1.rowCount(), 1) << c.what;
    }
}

TEST_F(ChartKinds, BeamChartsTakeTheHalfSpanPointsOfTheGeometry) {
    // L 10, Lf 4, N 5: l0 = 1, nF = 2, nS = 3, plus the mid-span, loading and support
    // points: 8 points although the user entered 5.
    struct Case {
        // L and Lf are the total and flexural spans, entered is the point count typed in, and
        // points is what the geometry leaves.
        double L, Lf;
        int entered, points;
    } cases[] = {{10, 4, 5, 8}, {10, 0, 5, 7}, {12000, 4000, 3, 6}};
    for (const Case& c : cases) {
        // Reset each case so that the previous case's geometry does not carry over.
        kova::model::resetModel();
        kova::model::gBeam[0].TotalSpan = c.L;
        kova::model::gBeam[0].FlexuralSpan = c.Lf;
        kova::model::gBeam[0].HalfSpanFiberNumber = c.entered;
        // The geometry rewrites HalfSpanFiberNumber from the spans, and the beam charts then size
        // from the rewritten value.
        kova::model::fncSectionGeometry();
        // This is fatal, because every beam row count below is derived from it.
        ASSERT_EQ(kova::model::gBeam[0].HalfSpanFiberNumber, c.points) << c.L << " " << c.Lf;
        // Each beam kind, from moment to displacement, takes the points plus two rows.
        for (int kind = kChartKindMoment; kind <= kChartKindDisplacement; ++kind)
            EXPECT_EQ(reopen(kind).MSChart1.rowCount(), c.points + 2) << kind;
    }
    // Past 32766 points the count still holds.
    kova::model::gBeam[0].HalfSpanFiberNumber = 40000;
    // Set directly without the geometry step, 40000 points still give 40002 rows.
    EXPECT_EQ(reopen(kChartKindLoad).MSChart1.rowCount(), 40002);
}

TEST_F(ChartKinds, ValuesStoredThroughTheDivisors) {
    // One of each object, plus 3 beam points, gives every chart at least one row to write into.
    counts(1, 1, 1, 1, 1);
    kova::model::gBeam[0].HalfSpanFiberNumber = 3;
    struct Case {
        const char* what;
        int kind, col;
        // stored is the quantity divided by the column's divisor. For example, bar stress 300
        // through -100 gives -3, PreTendon strain 0.02 through -0.1 gives -0.2, and moment 2.5e6
        // through -1e6 gives -2.5.
        double quantity, stored;
    } cases[] = {
        {"curvature 0.000025 in micro", 2, 1, 0.000025, 25},
        {"moment 1.5e8 N mm in kN m", 2, 2, 1.5e8, 150},
        {"displacement 3.2 unscaled", 3, 3, 3.2, 3.2},
        {"live load 45000 in kilo", 3, 4, 45000, 45},
        {"dead load 12000 unscaled", 3, 6, 12000, 12000},
        {"bar stress 300 (tension) left of the axis, /100", 4, 3, 300, -3},
        {"Solid stress 20 (compression) unscaled", 4, 1, 20, 20},
        {"bar loading stress 300 by -1", 5, 3, 300, -300},
        {"PreTendon strain 0.02 by -0.1", 6, 5, 0.02, -0.2},
        {"bar strain 0.02 in percent", 6, 3, 0.02, -2},
        {"PreTendon loading strain 0.02 by -0.01", 7, 5, 0.02, -2},
        {"depth 250 plots below the top", 4, 2, 250, -250},
        {"External axial force 5000 in kilo, compression left", 8, 9, 5000, -5},
        {"bar line of the total force", 9, 13, 2000, -2},
        {"moment 2.5e6 in mega, sign reversed", 10, 2, 2.5e6, -2.5},
        {"curvature 4e-6 in micro, sign reversed", 11, 2, 4e-6, -4},
        {"live load 2000 in kilo", 12, 4, 2000, 2},
        {"dead load 2000 unscaled", 12, 6, 2000, 2000},
        {"displacement 3 sign reversed", 13, 2, 3, -3},
        {"loading point at 1500 along the span", 10, 9, 1500, 1500},
        {"axial residual -250000 N in kN", 14, 1, -250000, -250},
        {"strain 0.002 in percent", 15, 1, 0.002, 0.2},
        {"watch stress unscaled", 15, 4, 24, 24},
        {"a Solver-table value unscaled", 16, 5, 0.0042, 0.0042},
        {"beam figure: the support depth", 0, 4, 600, -600},
        {"section figure: a generated point's depth", 1, 6, 80, -80},
    };
    for (const Case& c : cases) {
        // These windows are first reached after the counts above are set.
        ChartData& chart = gChartForms[c.kind].MSChart1;
        // Writes row 1 through the column's divisor rather than storing the raw value.
        chart.setScaledValue(1, c.col, c.quantity);
        EXPECT_DOUBLE_EQ(*chart.value(1, c.col), c.stored) << c.what;
    }
    // The section figure's companion: a Solid's compression 30 kN, a bar's tension 40 kN.
    ChartData& companion = gChartForms[kChartKindFigureSection].MSChart2;
    // The companion's Solid X divisor is 1000 and its bar divisor -1000, per its layout, so 30000
    // becomes 30 and 40000 becomes -40.
    companion.setScaledValue(1, kSeriesSolid, 30000);
    companion.setScaledValue(1, kSeriesBar, 40000);
    EXPECT_DOUBLE_EQ(*companion.value(1, kSeriesSolid), 30);
    EXPECT_DOUBLE_EQ(*companion.value(1, kSeriesBar), -40);
}

TEST_F(ChartKinds, TheLegendShowsExactlyWhenItsKeyReadsOne) {
    // Indexed by kind, so the order must follow kinds 0 to 16.
    const char* keys[] = {"LegendBeam",         "LegendSection",      "LegendMomentCurvature",
                          "LegendLoadDisplacement", "LegendStressTotal", "LegendStressLoading",
                          "LegendStrainTotal",  "LegendStrainLoading", "LegendForceTotal",
                          "LegendForceLoading", "LegendMoment",       "LegendCurvature",
                          "LegendLoad",         "LegendDisplacement", "LegendConvergenceFunc",
                          "LegendStressStrain", "LegendArbitrary"};
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        // Reference values are taken from the window as first loaded, before any key is written.
        const int rows = gChartForms[kind].VSFlexGrid1.rows();
        const float height = gChartForms[kind].legend.height;
        ASSERT_GT(rows, 0) << kind;
        // Only "1" shows the legend. It comes last, so the key is left at "1" for the check after
        // the loop.
        for (const char* value : {"0", "2", "-1", "1"}) {
            kova::util::fncUtilIniWrite("Option", keys[kind], value);
            ChartWindow& w = reopen(kind);
            // Any value other than exactly "1" hides the legend.
            EXPECT_EQ(w.legendShown, QString(value) == "1") << kind << " key " << value;
            // Hidden or not, it is filled and sized.
            EXPECT_EQ(w.VSFlexGrid1.rows(), rows) << kind;
            EXPECT_FLOAT_EQ(w.legend.height, height) << kind;
            EXPECT_GT(w.legend.width, 0) << kind;
        }
        // Another kind's key does not reach this one.
        kova::util::fncUtilIniWrite("Option", keys[(kind + 1) % kChartKindCount], "0");
        EXPECT_TRUE(reopen(kind).legendShown) << kind;
        put("");
    }
}

TEST_F(ChartKinds, TheMarginPairFollowsTheLayout) {
    // The producers' first axis-margin call appends a pair after the laid-out columns.
    const struct {
        int kind, cols;
    } cases[] = {{4, 22}, {3, 14}, {10, 12}, {14, 6}, {0, 6}};
    for (const auto& c : cases) {
        ChartData& chart = gChartForms[c.kind].MSChart1;
        // One point gives the axis data to extend from.
        chart.setScaledValue(1, 1, 5);
        chart.setScaledValue(1, 2, 100);
        fncChartExtendAxis(chart, true, true, true, true);
        // The margin pair lands right after the laid-out columns.
        ASSERT_EQ(chart.columnCount(), c.cols + 2) << c.kind;
        EXPECT_EQ(chart.columnLabel(c.cols + 1, 1), kLabelExtendAxis) << c.kind;
        EXPECT_EQ(chart.columnLabel(c.cols + 2, 1), kLabelExtendAxis) << c.kind;
        // The pair needs at least two rows.
        EXPECT_GE(chart.rowCount(), 2) << c.kind;
    }
}

TEST_F(ChartKinds, AKindOutsideTheTableIsInternalError51) {
    // Kinds are 0 to 16, so -1, 17 and 18 all fall outside the table.
    for (int kind : {-1, 17, 18}) {
        try {
            chartKindInfo(kind);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "no error for kind " << kind;
        } catch (const InternalError& e) {
            EXPECT_EQ(e.code(), 51) << kind;
        }
        // With gIdx holding the same out-of-range kind, a default window's load must throw as
        // well.
        kova::platform::gIdx = static_cast<int16_t>(kind);
        ChartWindow w;
        EXPECT_THROW(w.load(), InternalError) << kind;
    }
}
