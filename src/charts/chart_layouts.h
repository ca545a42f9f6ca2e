// The data grids that every chart and figure window lays out when it loads: the contract
// its producers write into. A producer finds a series by the fixed column numbers below,
// reads the column's divisor back from its level-2 label and stores quantity / divisor
// (ChartData::setScaledValue), so the layout alone decides units and directions. Columns
// are numbered from 1; pair p is columns 2p - 1 (X) and 2p (Y); a series is named by its
// X column. Both columns of a pair carry the series name (level 1). A producer may set
// the row count, and the axis-margin routine (charts/extend_axis.h) appends a pair named
// "ExtendAxis" after the laid-out ones: never take the column count as fixed.
//
// Kind 0, "Figure - Beam": 1 row, 6 columns, uniform axis on.
//   col  name                divisor   look                 written by
//   1,2  "Loading Point"     1, -1     markers, record 12   beam figure: row 1 (Lf / 2, top)
//   3,4  "Supporting Point"  1, -1     markers, record 13   beam figure: row 1 (L / 2, bottom)
//   5,6  (no labels)         (none)    (none)               nothing
//   The figure drawing appends its series from column 7, two columns a series, each
//   with the divisors of columns 1 and 2.
//
// Kind 1, "Figure - Section": 1 row, 6 columns, uniform axis on.
//   1,2  "AddRect Whole / AddPoint Whole"  1, -1  line, record 1     generator preview
//   3,4  "AddRect Hollow"                  1, -1  line, record 2     generator preview
//   5,6  "AddPoint Point"                  1, -1  markers, record 7  point preview
//   Drawings from column 7 as for kind 0.
//   Companion (MSChart2): 22 columns, sectionCompanionRows() rows, the object columns
//   below with divisors X 1000 (Solid) or -1000 (every other X), Y -1.
//
// Kinds 2 "Chart - Moment-Curvature" and 3 "Chart - Load-Displacement": 1 row, 14 columns.
//   col    name                          kind 2 divisor      kind 3 divisor  look
//   1,2    "Total"                       1E-06, 1000000      1, 1            line, record 0
//   3,4    "Live"                        1E-06, 1000000      1, 1000         line, record 4
//   5,6    "Dead"                        1E-06, 1000000      1, 1            line, record 3
//   7,8    "PreLoading"                  1E-06, 1000000      1, 1            line, record 5
//   9,10   "Total Max." / "Live Max."    1E-06, 1000000      1, 1000         markers, 14 / 15
//   11,12  "Watch"                       1E-06, 1000000      1, 1000         markers, 16
//   13,14  "Live"                        1E-06, 1000000      1, 1000         markers, 17
//   Row k holds step k; one trailing empty row; the maximum in row 1.
//
// Kinds 4-9, the distributions over the depth ("Chart - Total Stress", "Chart - Loading
// Stress", "Chart - Total Strain", "Chart - Loading Strain", "Chart - Total Force",
// "Chart - Loading Force"): distributionRows() rows, 22 columns. Object i goes to row
// i + 1 of its pair; Y is the depth (divisor -1 everywhere).
//   col    name                           look
//   1,2    "Solid"                        line, record 1
//   3,4    "Bar"                          markers, record 7
//   5,6    "PreTendon"                    markers, record 8
//   7,8    "PosTendon"                    markers, record 9
//   9,10   "External (Axial Force)"       markers, record 10
//   11,12  "External (Bending Moment)"    markers, record 11
//   13-22  the lines of pairs 3-12: same names and divisors, lines of records 18-22
//   X divisors   kind:  4     5    6      7      8      9
//     Solid (1)         1     1    0.01   0.01   1000   1000
//     Bar (3)           -100  -1   -0.01  -0.01  -1000  -1000
//     tendons (5, 7)    -100  -1   -0.1   -0.01  -1000  -1000
//     Externals (9, 11) -100  -1   -0.01  -0.01  -1000  -1000
//
// Kinds 10-13, the beam charts ("Chart - Moment", "Chart - Curvature", "Chart - Load",
// "Chart - Displacement"): n + 2 rows (n the half-span points the geometry made),
// 12 columns; X the position along the half span (divisor 1), Y the value.
//   pair  col    kind 10       kind 11              kind 12      kind 13              look
//   1     1,2    "Total"       "Total"              "Total"      "Total"              line 0
//   2     3,4    "Live"        ""                   "Live"       ""                   line 4
//   3     5,6    "Dead"        "PreLoading + Dead"  "Dead"       "PreLoading + Dead"  line 3
//   4     7,8    "PreLoading"  "PreLoading"         "PreLoading" "PreLoading"         line 5
//   5     9,10   "Loading Point"                                                      markers 12
//   6     11,12  "Supporting Point"                                                   markers 13
//   Y divisors: -1000000 (10), -1E-06 (11), 1 with 1000 in column 4 (12), -1 (13).
//
// Kind 14, "Chart - Convergence Func": charts/convergence_chart.h (6 columns, 1 row;
// the scans set 201 rows).
//
// Kind 15, "Chart - Stress-Strain": 1 row, 4 columns.
//   1,2  "Stress-Strain"  0.01, 1   line, record 0       strain (stored in percent), stress
//   3,4  "Watch"          0.01, 1   markers, record 16   row 1: the watch point
//
// Kind 16, "Chart - " (two chosen columns): 1 row, 6 columns, every divisor 1.
//   1,2  "" (the producer names it)  line, record 0
//   3,4  "Watch"                     markers, record 16
//   5,6  "Live"                      markers, record 17
#pragma once

#include "charts/convergence_chart.h"

#include <QString>
#include <cstdint>

namespace kova::charts {

// The chart kinds (the window's tag), in the order of the registry's slots.
inline constexpr int kChartKindFigureBeam = 0;
inline constexpr int kChartKindFigureSection = 1;
inline constexpr int kChartKindMomentCurvature = 2;
inline constexpr int kChartKindLoadDisplacement = 3;
inline constexpr int kChartKindStressTotal = 4;
inline constexpr int kChartKindStressLoading = 5;
inline constexpr int kChartKindStrainTotal = 6;
inline constexpr int kChartKindStrainLoading = 7;
inline constexpr int kChartKindForceTotal = 8;
inline constexpr int kChartKindForceLoading = 9;
inline constexpr int kChartKindMoment = 10;
inline constexpr int kChartKindCurvature = 11;
inline constexpr int kChartKindLoad = 12;
inline constexpr int kChartKindDisplacement = 13;
// kChartKindConvergenceFunc = 14 in charts/convergence_chart.h
inline constexpr int kChartKindStressStrain = 15;
inline constexpr int kChartKindTwoColumns = 16;

// --- Figures (kinds 0, 1) ---
inline constexpr int kFigureColumns = 6;
inline constexpr int kFigureFirstDrawingColumn = 7;
inline constexpr int kSeriesLoadingPoint = 1;       // kind 0
inline constexpr int kSeriesSupportingPoint = 3;    // kind 0
inline constexpr int kSeriesWholeOutline = 1;       // kind 1
inline constexpr int kSeriesHollowOutline = 3;      // kind 1
inline constexpr int kSeriesGeneratedPoints = 5;    // kind 1
inline const QString kLabelLoadingPoint = QStringLiteral("Loading Point");
inline const QString kLabelSupportingPoint = QStringLiteral("Supporting Point");
inline const QString kLabelWholeOutline = QStringLiteral("AddRect Whole / AddPoint Whole");
inline const QString kLabelHollowOutline = QStringLiteral("AddRect Hollow");
inline const QString kLabelGeneratedPoints = QStringLiteral("AddPoint Point");

// --- Moment-curvature and load-displacement (kinds 2, 3) ---
inline constexpr int kCurveColumns = 14;
inline constexpr int kSeriesCurveTotal = 1;
inline constexpr int kSeriesCurveLive = 3;
inline constexpr int kSeriesCurveDead = 5;
inline constexpr int kSeriesCurvePreLoading = 7;
inline constexpr int kSeriesCurveMaximum = 9;
inline constexpr int kSeriesCurveWatch = 11;
inline constexpr int kSeriesCurveLiveStart = 13;

// --- Distributions over the depth (kinds 4-9) and the section figure's companion ---
inline constexpr int kDistributionColumns = 22;
inline constexpr int kSeriesSolid = 1;
inline constexpr int kSeriesBar = 3;
inline constexpr int kSeriesPreTendon = 5;
inline constexpr int kSeriesPosTendon = 7;
inline constexpr int kSeriesExternalAxial = 9;
inline constexpr int kSeriesExternalMoment = 11;
inline constexpr int kSeriesBarLines = 13;
inline constexpr int kSeriesPreTendonLines = 15;
inline constexpr int kSeriesPosTendonLines = 17;
inline constexpr int kSeriesExternalAxialLines = 19;
inline constexpr int kSeriesExternalMomentLines = 21;
inline const QString kLabelSolid = QStringLiteral("Solid");
inline const QString kLabelBar = QStringLiteral("Bar");
inline const QString kLabelPreTendon = QStringLiteral("PreTendon");
inline const QString kLabelPosTendon = QStringLiteral("PosTendon");
// "External (Axial Force)" and "External (Bending Moment)": the kind and the column key.
QString externalSeriesName(const QString& columnKey);

// --- Beam charts (kinds 10-13) ---
inline constexpr int kBeamChartColumns = 12;
inline constexpr int kSeriesBeamPair1 = 1; // "Total"
inline constexpr int kSeriesBeamPair2 = 3; // "Live", or unnamed
inline constexpr int kSeriesBeamPair3 = 5; // "Dead" or "PreLoading + Dead"
inline constexpr int kSeriesBeamPair4 = 7; // "PreLoading"
inline constexpr int kSeriesBeamLoadingPoint = 9;
inline constexpr int kSeriesBeamSupportingPoint = 11;

// --- Stress-strain chart (kind 15) and two-column chart (kind 16) ---
inline constexpr int kStressStrainColumns = 4;
inline constexpr int kTwoColumnsColumns = 6;
inline constexpr int kSeriesCurve = 1;
inline constexpr int kSeriesWatch = 3;
inline constexpr int kSeriesLive = 5; // kind 16
inline const QString kLabelStressStrain = QStringLiteral("Stress-Strain");
inline const QString kLabelWatch = QStringLiteral("Watch");
inline const QString kLabelLive = QStringLiteral("Live");

// Row counts laid out at load, from the object counts and the half-span points.
// Distributions: max(1, nSolid, 3 nBar, 3 nPreTendon, 3 nPosTendon, 4 nExternal).
int distributionRows(int64_t solids, int64_t bars, int64_t preTendons, int64_t posTendons,
                     int64_t externals);
// The section figure's companion: the same with 3 nExternal taken in too (never more).
int sectionCompanionRows(int64_t solids, int64_t bars, int64_t preTendons, int64_t posTendons,
                         int64_t externals);
// Beam charts: the half-span points and two rows more.
int beamChartRows(int64_t halfSpanPoints);

} // namespace kova::charts
