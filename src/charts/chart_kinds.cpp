/*
 * Lays out each chart kind's window at load. The kKinds table gives a kind's caption, figure flag,
 * companion flag, legend key and caption suffix. fncChartKindBody sets the window's frame fields
 * from the table, then, with MSChart1's redraw suspended, dispatches to one body per group of
 * kinds; each body sizes the grid, names the series, writes the divisors as level-2 labels,
 * applies style records from gChartStyle, titles the axes and adds legend rows.
 * fncChartCompanionStep then prepares MSChart2, and for companion kinds lays it out. Unknown kinds
 * end in badKind.
 */
#include "charts/chart_kinds.h"

#include "charts/chart_helpers.h"
#include "charts/chart_layouts.h"
#include "charts/chart_style.h"
#include "charts/chart_window.h"
#include "charts/convergence_chart.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <algorithm>
#include <climits>
#include <string>

namespace kova::charts {

using platform::ChartAxis;
using platform::ChartData;

namespace {

// Indexed by kind, 0 to 16. Only entries 1 and 14 have the companion flag and a non-empty caption
// suffix; only entries 0 and 1 are figures.
constexpr ChartKindInfo kKinds[kChartKindCount] = {
    {"Figure - Beam", true, false, "LegendBeam", ""},
    {"Figure - Section", true, true, "LegendSection", " / Compression Initial Force"},
    {"Chart - Moment-Curvature", false, false, "LegendMomentCurvature", ""},
    {"Chart - Load-Displacement", false, false, "LegendLoadDisplacement", ""},
    {"Chart - Total Stress", false, false, "LegendStressTotal", ""},
    {"Chart - Loading Stress", false, false, "LegendStressLoading", ""},
    {"Chart - Total Strain", false, false, "LegendStrainTotal", ""},
    {"Chart - Loading Strain", false, false, "LegendStrainLoading", ""},
    {"Chart - Total Force", false, false, "LegendForceTotal", ""},
    {"Chart - Loading Force", false, false, "LegendForceLoading", ""},
    {"Chart - Moment", false, false, "LegendMoment", ""},
    {"Chart - Curvature", false, false, "LegendCurvature", ""},
    {"Chart - Load", false, false, "LegendLoad", ""},
    {"Chart - Displacement", false, false, "LegendDisplacement", ""},
    {"Chart - Convergence Func", false, true, "LegendConvergenceFunc",
     " / N(+) - N(-) / M(+) - M(-)"},
    {"Chart - Stress-Strain", false, false, "LegendStressStrain", ""},
    {"Chart - ", false, false, "LegendArbitrary", ""},
};

// Never returns; the message names the caller and the kind, e.g. "beam chart: kind 9".
[[noreturn]] void badKind(const char* where, int kind) {
    platform::raiseInternalError(std::string(where) + ": kind " + std::to_string(kind));
}

// Row counts arrive as 64-bit so that products such as 3 * bars cannot overflow before clamping;
// e.g. 0 gives 1, and anything above INT_MAX gives INT_MAX.
int clampRows(int64_t rows) {
    return static_cast<int>(std::clamp<int64_t>(rows, 1, INT_MAX));
}

// --- The steps every layout is made of ---

// No row labels, two label levels, the rows and columns.
void setSize(ChartData& c, int rows, int cols) {
    // Sets the label levels before the rows and columns.
    c.setColumnLabelCount(2);
    c.setRowCount(rows);
    c.setColumnCount(cols);
}

// A copy reads the other column's label back.
void copyLabel(ChartData& c, int from, int to, int level) {
    // The label is copied as it reads at the time of the call, so the source column must already
    // be written; later changes to the source do not follow.
    c.setColumnLabel(to, level, c.columnLabel(from, level));
}

// The series name on the X column, copied to the Y column.
void nameSeries(ChartData& c, int series, const QString& name) {
    // Column `series` is the pair's X column and `series + 1` its Y column.
    c.setColumnLabel(series, 1, name);
    copyLabel(c, series, series + 1, 1);
}

// A divisor as the default text of its number ("1E-06", "1000000", "-0.1").
void writeDivisor(ChartData& c, int col, double divisor) {
    // Producers read the divisor back from this label text, so the text must parse back to the
    // same number.
    c.setColumnLabel(col, 2, util::formatGeneral(divisor));
}

// Style record r of gChartStyle; this file uses records 0 to 22.
const typChartStyle& record(int r) {
    return gChartStyle[static_cast<size_t>(r)];
}

// The record supplies the pen style, the width and the colour.
void line(ChartData& c, int series, int r) {
    fncChartSeriesLine(c, static_cast<int16_t>(series), record(r).Style, record(r).Size,
                       record(r).Color);
}

// Same record fields, applied through fncChartSeriesLine2; used for the distribution line pairs.
void line2(ChartData& c, int series, int r) {
    fncChartSeriesLine2(c, static_cast<int16_t>(series), record(r).Style, record(r).Size,
                        record(r).Color);
}

// The record's Style is read as a marker style and its Size as the marker size.
void marker(ChartData& c, int series, int r) {
    fncChartSeriesMarker(c, static_cast<int16_t>(series), record(r).Style, record(r).Size,
                         record(r).Color);
}

void titles(ChartData& c, const QString& x, const QString& y) {
    c.setAxisTitle(ChartAxis::X, x);
    c.setAxisTitle(ChartAxis::Y, y);
}

// --- Legend rows ---

// A line series: "―" and a name, in the record's colour.
void legendLine(ChartWindow& w, const QString& name, int r) {
    // Uses the same record as the series' look, so the legend colour matches the drawn series.
    w.legendAddRow(kLineGlyph, name, record(r).Color);
}

// A marker series: its marker's glyph and a name, in the record's colour.
void legendMarker(ChartWindow& w, const QString& name, int r) {
    // The glyph comes from the record's Style, the same value marker() applies to the series.
    w.legendAddRow(fncChartMarkerChar(record(r).Style), name, record(r).Color);
}

// The legend rows of the five point-object series of the figures, fixed texts.
void legendPointObjects(ChartWindow& w) {
    // Records 7 to 11 are the ones layoutObjectColumns gives these five marker series.
    legendMarker(w, kLabelBar, 7);
    legendMarker(w, kLabelPreTendon, 8);
    legendMarker(w, kLabelPosTendon, 9);
    legendMarker(w, externalSeriesName(QStringLiteral("Axial Force")), 10);
    legendMarker(w, externalSeriesName(QStringLiteral("Bending Moment")), 11);
}

// --- Figures (kinds 0, 1) ---

void figureBody(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    // Only kinds 0 and 1 reach here; anything other than the beam figure is treated as the section
    // figure.
    const bool beam = w.kind() == kChartKindFigureBeam;
    setSize(c, 1, kFigureColumns);
    if (beam) {
        nameSeries(c, kSeriesLoadingPoint, kLabelLoadingPoint);
        nameSeries(c, kSeriesSupportingPoint, kLabelSupportingPoint);
    } else {
        nameSeries(c, kSeriesWholeOutline, kLabelWholeOutline);
        nameSeries(c, kSeriesHollowOutline, kLabelHollowOutline);
        nameSeries(c, kSeriesGeneratedPoints, kLabelGeneratedPoints);
    }
    // Lengths unscaled; depths negated so that deeper points plot lower. The beam
    // figure's third pair stays without labels.
    writeDivisor(c, 1, 1);
    writeDivisor(c, 2, -1);
    // Columns 3 to `labelled` copy the divisors: odd columns from column 1 ("1"), even ones from
    // column 2 ("-1"). The beam figure stops at 4, leaving columns 5 and 6 blank.
    const int labelled = beam ? 4 : 6;
    for (int col = 3; col <= labelled; ++col)
        copyLabel(c, col % 2 ? 1 : 2, col, 2);
    if (beam) {
        marker(c, kSeriesLoadingPoint, 12);
        marker(c, kSeriesSupportingPoint, 13);
    } else {
        line(c, kSeriesWholeOutline, 1);
        line(c, kSeriesHollowOutline, 2);
        marker(c, kSeriesGeneratedPoints, 7);
    }
    // Uniform axis is on for both figures.
    c.setUniformAxis(true);
    // The section figure's depths are read across into its force chart: round ticks for
    // whatever range the uniform axis widens to.
    c.setUniformTicksAnew(!beam);
    titles(c, beam ? QStringLiteral("Half Span") : QStringLiteral("Width"), QStringLiteral("Depth"));

    // The drawings' series, listed before they exist; the beam figure adds its marks.
    legendLine(w, kLabelSolid, 1);
    legendPointObjects(w);
    if (beam) {
        // The spacer separates the beam figure's own marks from the drawing series above them.
        w.legendAddSpacer();
        legendMarker(w, c.seriesName(kSeriesLoadingPoint), 12);
        legendMarker(w, c.seriesName(kSeriesSupportingPoint), 13);
    }
}

// --- Moment-curvature and load-displacement (kinds 2, 3) ---

void curveBody(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    // Only kinds 2 and 3 reach here; anything other than kind 2 is laid out as load-displacement.
    const bool moment = w.kind() == kChartKindMomentCurvature;
    setSize(c, 1, kCurveColumns);
    nameSeries(c, kSeriesCurveTotal, QStringLiteral("Total"));
    nameSeries(c, kSeriesCurveLive, kLabelLive);
    nameSeries(c, kSeriesCurveDead, QStringLiteral("Dead"));
    nameSeries(c, kSeriesCurvePreLoading, QStringLiteral("PreLoading"));
    nameSeries(c, kSeriesCurveMaximum, moment ? QStringLiteral("Total Max.") : QStringLiteral("Live Max."));
    nameSeries(c, kSeriesCurveWatch, kLabelWatch);
    // Column 13 carries the same name as column 3; the legend tells them apart only by glyph.
    nameSeries(c, kSeriesCurveLiveStart, kLabelLive);

    if (moment) {
        // Curvatures in micro units, moments in mega (N mm to kN m).
        writeDivisor(c, 1, 0.000001);
        writeDivisor(c, 2, 1000000);
        // Odd columns copy 1E-06 from column 1 and even columns copy 1000000 from column 2.
        for (int col = 3; col <= kCurveColumns; ++col)
            copyLabel(c, col % 2 ? 1 : 2, col, 2);
    } else {
        // Displacements and the total and dead loads unscaled, the live load in kilo.
        writeDivisor(c, 1, 1);
        writeDivisor(c, 2, 1);
        // Order matters: columns 3 and 4 must hold their divisors before the loops below copy
        // them. The result is 1 for X columns and for Y columns 6 and 8, and 1000 for Y columns 4,
        // 10, 12 and 14.
        copyLabel(c, 1, 3, 2);
        writeDivisor(c, 4, 1000);
        for (int col : {5, 7})
            copyLabel(c, 1, col, 2);
        for (int col : {6, 8})
            copyLabel(c, 2, col, 2);
        for (int col : {9, 11, 13})
            copyLabel(c, 3, col, 2);
        for (int col : {10, 12, 14})
            copyLabel(c, 4, col, 2);
    }

    // Record 14 for the moment chart's "Total Max.", 15 for "Live Max.".
    const int maximumRecord = moment ? 14 : 15;
    line(c, kSeriesCurveTotal, 0);
    line(c, kSeriesCurveLive, 4);
    line(c, kSeriesCurveDead, 3);
    line(c, kSeriesCurvePreLoading, 5);
    marker(c, kSeriesCurveMaximum, maximumRecord);
    marker(c, kSeriesCurveWatch, 16);
    marker(c, kSeriesCurveLiveStart, 17);

    if (moment)
        titles(c, QStringLiteral("Curvature-Total (Micro)"), QStringLiteral("Moment (Mega)"));
    else
        titles(c, QStringLiteral("Displacement-Total"), QStringLiteral("Load (Kilo for Live)"));

    // The load-displacement chart draws no total curve; no chart lists PreLoading.
    if (moment) legendLine(w, c.seriesName(kSeriesCurveTotal), 0);
    legendLine(w, c.seriesName(kSeriesCurveLive), 4);
    legendLine(w, c.seriesName(kSeriesCurveDead), 3);
    // Separates the curve lines from the point markers.
    w.legendAddSpacer();
    legendMarker(w, c.seriesName(kSeriesCurveMaximum), maximumRecord);
    legendMarker(w, c.seriesName(kSeriesCurveWatch), 16);
    legendMarker(w, c.seriesName(kSeriesCurveLiveStart), 17);
}

// --- Object columns: distributions (kinds 4-9) and the section figure's companion ---

// The 22 columns of the five object kinds: names, divisors (Solid X, the other X, Y -1;
// the tendons' X may take ten times the bars'), the looks of records 1, 7-11 and 18-22.
void layoutObjectColumns(ChartData& c, int rows, double solidDivisor, double barDivisor,
                         bool tendonsTimesTen) {
    setSize(c, rows, kDistributionColumns);
    nameSeries(c, kSeriesSolid, kLabelSolid);
    nameSeries(c, kSeriesBar, kLabelBar);
    nameSeries(c, kSeriesPreTendon, kLabelPreTendon);
    nameSeries(c, kSeriesPosTendon, kLabelPosTendon);
    nameSeries(c, kSeriesExternalAxial, externalSeriesName(QStringLiteral("Axial Force")));
    nameSeries(c, kSeriesExternalMoment, externalSeriesName(QStringLiteral("Bending Moment")));

    // Column 3, the Bar X divisor, must be written before the loop, which both copies it and reads
    // it back.
    writeDivisor(c, 1, solidDivisor);
    writeDivisor(c, 2, -1); // depths: the top highest
    writeDivisor(c, 3, barDivisor);
    // Columns 4 to 12: tendon X columns 5 and 7 may take ten times the Bar divisor, read back from
    // column 3 (e.g. -0.01 gives -0.1). Otherwise odd columns copy column 3, so the Externals
    // share the Bar divisor, and even columns copy column 2's -1.
    for (int col = 4; col <= 12; ++col) {
        const bool tendon = col == kSeriesPreTendon || col == kSeriesPosTendon;
        if (tendon && tendonsTimesTen)
            writeDivisor(c, col, c.divisor(3) * 10);
        else
            copyLabel(c, col % 2 ? 3 : 2, col, 2);
    }
    // The line pairs repeat the point pairs, both levels.
    for (int col = 13; col <= kDistributionColumns; ++col) {
        // Column col takes column col - 10's name and divisor: 13 from 3 (Bar) up to 22 from 12.
        // The tendon line pairs therefore inherit any times-ten divisor.
        copyLabel(c, col - 10, col, 1);
        copyLabel(c, col - 10, col, 2);
    }

    line(c, kSeriesSolid, 1);
    // Marker series 3, 5, 7, 9 and 11 take records 7 to 11. Their line pairs 13, 15, 17, 19 and 21
    // take records 18 to 22.
    for (int i = 0; i < 5; ++i) {
        marker(c, kSeriesBar + 2 * i, 7 + i);
        line2(c, kSeriesBarLines + 2 * i, 18 + i);
    }
}

// One distribution kind: the X title parts, the Solid and Bar X divisors, the tendon times-ten
// switch and the legend's External rows.
struct DistributionKind {
    const char* quantity;
    const char* suffix;
    double solid, bar;
    bool tendonsTimesTen;
    bool externals; // the legend lists the External series
};

const DistributionKind& distributionKind(int kind) {
    static constexpr DistributionKind kDistributions[] = {
        {"Total Stress", " (B/Pr/Ps x100)", 1, -100, false, false},
        {"Loading Stress", "", 1, -1, false, false},
        {"Total Strain", " (Pr/Ps x10) (%)", 0.01, -0.01, true, false},
        {"Loading Strain", " (%)", 0.01, -0.01, false, false},
        {"Total Force", " (Kilo)", 1000, -1000, false, true},
        {"Loading Force", " (Kilo)", 1000, -1000, false, true},
    };
    // Rows are in kind order from 4, so kind 6 reads index 2; any other kind raises through
    // badKind.
    if (kind < kChartKindStressTotal || kind > kChartKindForceLoading)
        badKind("distribution chart", kind);
    return kDistributions[kind - kChartKindStressTotal];
}

void distributionBody(ChartWindow& w) {
    const DistributionKind& k = distributionKind(w.kind());
    ChartData& c = w.MSChart1;
    // Row count from the model's object counts; see distributionRows below.
    layoutObjectColumns(c,
                        distributionRows(model::gSolidCount, model::gBarCount,
                                         model::gPreTendonCount, model::gPosTendonCount,
                                         model::gExternalCount),
                        k.solid, k.bar, k.tendonsTimesTen);
    // Kind 4, for example, gives "Compression Total Stress (B/Pr/Ps x100)".
    titles(c,
           QStringLiteral("Compression ") + QString::fromLatin1(k.quantity) +
               QString::fromLatin1(k.suffix),
           QStringLiteral("Depth"));

    legendLine(w, c.seriesName(kSeriesSolid), 1);
    // Three rows list Bar, PreTendon and PosTendon; the force kinds add the two External series.
    const int points = k.externals ? 5 : 3;
    for (int i = 0; i < points; ++i)
        legendMarker(w, c.seriesName(kSeriesBar + 2 * i), 7 + i);
}

// --- Beam charts (kinds 10-13) ---

struct BeamKind {
    // Name of pair 2; empty for kinds 11 and 13, which leaves that series unnamed.
    const char* pair2;
    const char* pair3;
    double valueDivisor;
    const char* yTitle;
    // X columns of the curves the legend lists, e.g. {1, 5, 7}.
    int legendPairs[3]; // X columns of the curves the producer fills; 0 ends
};

const BeamKind& beamKind(int kind) {
    static constexpr BeamKind kBeams[] = {
        {"Live", "Dead", -1000000, "Moment (Mega)", {1, 3, 5}},
        {"", "PreLoading + Dead", -0.000001, "Curvature (Micro)", {1, 5, 7}},
        {"Live", "Dead", 1, "Load (Kilo for Live)", {3, 5, 0}},
        {"", "PreLoading + Dead", -1, "Displacement", {1, 5, 7}},
    };
    // Kind 10 reads index 0; kinds outside 10 to 13 raise through badKind.
    if (kind < kChartKindMoment || kind > kChartKindDisplacement) badKind("beam chart", kind);
    return kBeams[kind - kChartKindMoment];
}

// The style record of each beam-chart pair, by pair.
constexpr int kBeamRecords[] = {0, 4, 3, 5, 12, 13};

void beamBody(ChartWindow& w) {
    const BeamKind& k = beamKind(w.kind());
    ChartData& c = w.MSChart1;
    // Rows come from the first beam's half-span point count plus two; see beamChartRows.
    setSize(c, beamChartRows(model::gBeam[0].HalfSpanFiberNumber), kBeamChartColumns);
    nameSeries(c, kSeriesBeamPair1, QStringLiteral("Total"));
    nameSeries(c, kSeriesBeamPair2, QString::fromLatin1(k.pair2));
    nameSeries(c, kSeriesBeamPair3, QString::fromLatin1(k.pair3));
    nameSeries(c, kSeriesBeamPair4, QStringLiteral("PreLoading"));
    nameSeries(c, kSeriesBeamLoadingPoint, kLabelLoadingPoint);
    nameSeries(c, kSeriesBeamSupportingPoint, kLabelSupportingPoint);

    // Positions unscaled; values by the kind, the live load of the Load chart in kilo.
    writeDivisor(c, 1, 1);
    writeDivisor(c, 2, k.valueDivisor);
    // Columns 3 to 8 copy columns 1 and 2 by parity, except the Load chart's column 4, which gets
    // 1000. The marker columns 9 to 12 always copy columns 1 and 2, so their Y divisor is column
    // 2's, never 1000.
    for (int col = 3; col <= 8; ++col) {
        if (col == 4 && w.kind() == kChartKindLoad)
            writeDivisor(c, 4, 1000);
        else
            copyLabel(c, col % 2 ? 1 : 2, col, 2);
    }
    for (int col = 9; col <= kBeamChartColumns; ++col)
        copyLabel(c, col % 2 ? 1 : 2, col, 2);

    // Pairs 0 to 3 are series 1, 3, 5 and 7, with records 0, 4, 3 and 5.
    for (int pair = 0; pair < 4; ++pair)
        line(c, 2 * pair + 1, kBeamRecords[pair]);
    marker(c, kSeriesBeamLoadingPoint, kBeamRecords[4]);
    marker(c, kSeriesBeamSupportingPoint, kBeamRecords[5]);
    titles(c, QStringLiteral("Half Span"), QString::fromLatin1(k.yTitle));

    // series / 2 turns an X column into its pair index (1 to 0, 5 to 2, 7 to 3); a 0 entry is
    // skipped. Kind 12's {3, 5, 0} therefore lists Live and Dead only.
    for (int series : k.legendPairs)
        if (series) legendLine(w, c.seriesName(series), kBeamRecords[series / 2]);
    w.legendAddSpacer();
    legendMarker(w, c.seriesName(kSeriesBeamLoadingPoint), kBeamRecords[4]);
    legendMarker(w, c.seriesName(kSeriesBeamSupportingPoint), kBeamRecords[5]);
}

// --- Convergence function (kind 14) ---

void convergenceBody(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    // The grid, looks and titles come from layoutConvergenceMain; this body adds only the legend
    // rows.
    layoutConvergenceMain(c, gChartStyle);
    legendLine(w, c.seriesName(kSeriesConvergenceFunc), 0);
    legendMarker(w, c.seriesName(kSeriesNeutralAxisDepth), 16);
    legendMarker(w, c.seriesName(kSeriesMinimumMoment), 17);
}

// --- Stress-strain (kind 15) and two-column chart (kind 16) ---

void curveOfTwoColumnsBody(ChartWindow& w) {
    ChartData& c = w.MSChart1;
    const bool stressStrain = w.kind() == kChartKindStressStrain;
    // Four columns for stress-strain, six for the two-column chart, whose column 5 pair exists
    // only there.
    const int cols = stressStrain ? kStressStrainColumns : kTwoColumnsColumns;
    setSize(c, 1, cols);
    nameSeries(c, kSeriesCurve, stressStrain ? kLabelStressStrain : QString());
    nameSeries(c, kSeriesWatch, kLabelWatch);
    if (!stressStrain) nameSeries(c, kSeriesLive, kLabelLive);
    // Strains in percent; everything else unscaled. Every pair carries pair 1's divisors.
    writeDivisor(c, 1, stressStrain ? 0.01 : 1);
    writeDivisor(c, 2, 1);
    // Every X column copies column 1's divisor (0.01 or 1) and every Y column copies column 2's 1.
    for (int col = 3; col <= cols; ++col)
        copyLabel(c, col % 2 ? 1 : 2, col, 2);

    line(c, kSeriesCurve, 0);
    marker(c, kSeriesWatch, 16);
    if (!stressStrain) marker(c, kSeriesLive, 17);
    // Placeholders: every producer titles the axes.
    const QString title = stressStrain ? kLabelStressStrain : QString();
    titles(c, title, title);

    // No legend row is added for the curve itself; only the marker series are listed.
    legendMarker(w, c.seriesName(kSeriesWatch), 16);
    if (!stressStrain) legendMarker(w, c.seriesName(kSeriesLive), 17);
}

// --- Companion of the section figure ---

void sectionCompanion(ChartData& c) {
    // Compression initial forces in kN: Solids compression-positive, the others
    // tension-positive, hence the negative divisor.
    layoutObjectColumns(c,
                        sectionCompanionRows(model::gSolidCount, model::gBarCount,
                                             model::gPreTendonCount, model::gPosTendonCount,
                                             model::gExternalCount),
                        1000, -1000, false);
    // Titles the companion for the section figure, the only kind that calls this function.
    titles(c, QStringLiteral("Compression Initial Force (Kilo)"), QStringLiteral("Depth"));
}

// What every body does first: caption, the main chart's tool tip, companion and splitter.
void frameOfBody(ChartWindow& w, const ChartKindInfo& info) {
    // Sets both the caption and the tool tip. The companion flag drives MSChart2's visibility and
    // the splitter's together.
    w.caption = QString::fromUtf8(info.caption);
    w.chart1ToolTip = info.figure ? kFigureToolTip : kChartToolTip;
    w.companionShown = info.companion;
    w.splitterShown = info.companion;
}

} // namespace

// "Axial Force" gives "External (Axial Force)".
QString externalSeriesName(const QString& columnKey) {
    return QStringLiteral("External") + QStringLiteral(" (") + columnKey + QStringLiteral(")");
}

int distributionRows(int64_t solids, int64_t bars, int64_t preTendons, int64_t posTendons,
                     int64_t externals) {
    // E.g. 10 solids, 4 bars and 2 externals give max(1, 10, 12, 0, 0, 8) = 12 rows.
    return clampRows(std::max({int64_t{1}, solids, 3 * bars, 3 * preTendons, 3 * posTendons,
                               4 * externals}));
}

int sectionCompanionRows(int64_t solids, int64_t bars, int64_t preTendons, int64_t posTendons,
                         int64_t externals) {
    // For non-negative counts 3 * externals never exceeds 4 * externals, so the result equals
    // distributionRows.
    return clampRows(std::max({int64_t{1}, solids, 3 * bars, 3 * preTendons, 3 * posTendons,
                               3 * externals, 4 * externals}));
}

int beamChartRows(int64_t halfSpanPoints) {
    // A negative count counts as 0, so there are always at least 2 rows; 20 points give 22.
    return clampRows(std::max<int64_t>(halfSpanPoints, 0) + 2);
}

const ChartKindInfo& chartKindInfo(int kind) {
    // The only range check on a kind; every function below starts from it.
    if (kind < 0 || kind >= kChartKindCount) badKind("chartKindInfo", kind);
    return kKinds[kind];
}

void fncChartKindBody(ChartWindow& w) {
    const ChartKindInfo& info = chartKindInfo(w.kind());
    // The frame fields belong to the window, so they are set before the chart's redraw is
    // suspended.
    frameOfBody(w, info);
    // Held to the end of the function, so the suspension spans the body and legendFinish.
    const ChartData::RedrawSuspension quiet(w.MSChart1);
    switch (w.kind()) {
    case kChartKindFigureBeam:
    case kChartKindFigureSection:
        figureBody(w);
        break;
    case kChartKindMomentCurvature:
    case kChartKindLoadDisplacement:
        curveBody(w);
        break;
    case kChartKindStressTotal:
    case kChartKindStressLoading:
    case kChartKindStrainTotal:
    case kChartKindStrainLoading:
    case kChartKindForceTotal:
    case kChartKindForceLoading:
        distributionBody(w);
        break;
    case kChartKindMoment:
    case kChartKindCurvature:
    case kChartKindLoad:
    case kChartKindDisplacement:
        beamBody(w);
        break;
    case kChartKindConvergenceFunc:
        convergenceBody(w);
        break;
    case kChartKindStressStrain:
    case kChartKindTwoColumns:
        curveOfTwoColumnsBody(w);
        break;
    // Kinds outside 0 to 16 were already rejected by chartKindInfo; this catches any kind in range
    // that has no case.
    default:
        badKind("fncChartKindBody", w.kind());
    }
    // The legend is finished with the kind's [Option] key after all rows are added.
    w.legendFinish(QString::fromLatin1(info.legendKey));
}

void fncChartCompanionStep(ChartWindow& w) {
    const ChartKindInfo& info = chartKindInfo(w.kind());
    // MSChart2 is cleared and given the standard look for every kind, even one with no companion.
    fncChartClear(w.MSChart2);
    fncChartInit(w.MSChart2);
    // The companion starts at the splitter's right edge; e.g. splitter left 400 and width 5 give
    // 405.
    w.layout.chart2.left = w.layout.splitter.left + w.layout.splitter.width;
    w.layout.chart2.top = 0;
    if (!info.companion) return;

    // Appends to the caption set by frameOfBody, so fncChartKindBody must run first.
    w.caption += QString::fromLatin1(info.captionSuffix);
    w.chart2ToolTip = kChartToolTip;
    const double ratio = util::fncUtilIniGetDouble(
        kChartClass, chartSettingKey(w.kind(), "MSChart1WidthRatio"), defaultWidthRatio(w.kind()));
    // Narrowed to float and kept only in (0, 1]. A value of 0, a value of 1.5 or NaN fails the
    // test and falls back to the kind's default.
    const auto single = static_cast<float>(ratio);
    w.fields.MSChart1WidthRatio =
        single > 0 && single <= 1 ? single : defaultWidthRatio(w.kind());

    const ChartData::RedrawSuspension quiet(w.MSChart2);
    // Only kinds 1 and 14 get past the early return, so any kind other than 1 gets the convergence
    // companion.
    if (w.kind() == kChartKindFigureSection)
        sectionCompanion(w.MSChart2);
    else
        layoutConvergenceCompanion(w.MSChart2, gChartStyle);
}

} // namespace kova::charts
