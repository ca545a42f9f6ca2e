// The stress-strain chart (chart kind 15) of the current row of an input sheet of Solids,
// Bars, PreTendons or PosTendons: the row's material law over the strain range of its
// kind, with the row's watch point.
#pragma once

#include "charts/law_failures.h"
#include "charts/strain_range.h"
#include "model/records.h"
#include "platform/chartdata.h"
#include "platform/flexgrid.h"

#include <QString>

namespace kova::charts {

// The branch of Object > Chart on a sheet of kind 1 to 4: the current row read into a
// fresh record (cells that do not convert leave their fields at 0, false or empty); an
// improper strain range shows its message and draws nothing; otherwise an open
// stress-strain window is closed and a new one shown, focused, captioned
// "Chart - Stress-Strain - <kind> - <Type shortened>" (or "(No type)") and drawn. A law
// that cannot give a stress is told once and counts as 0; a Type naming no law that is
// not a readable regular file is such a law. A cancelled law question ends the command
// with what is drawn. Another kind is the internal error 51.
void fncChartStressStrain(platform::FlexGrid& sheet, int objectKind);

// The curve and the watch point of one record into a laid-out kind-15 chart: the rows of
// the range, then from From by repeated addition of Step while not beyond To, the point
// of strain s in row round((s - From) / Step + 1), then the watch point in row 1 of the
// second pair when the Watch Strain text is a number. The record goes to the law at every
// point. The range must be proper.
void drawStressStrainCurve(platform::ChartData& chart, model::typSolid& solid,
                           const StrainRange& range, LawFailures& failures);
void drawStressStrainCurve(platform::ChartData& chart, int objectKind, model::typBar& bar,
                           const StrainRange& range, LawFailures& failures);

} // namespace kova::charts
