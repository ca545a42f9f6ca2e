// The two figures, each drawn as a chart: the cross-section (chart kind 1: every Solid as
// the outline of its rectangles, every Bar, tendon and External as one marker a copy,
// and in the companion chart the initial force of every object against its depth) and
// the half beam from mid-span to the support (chart kind 0: the outline of every
// half-span segment, the loading and supporting points, the bars and tendons as marks at
// the support and lines along the span, the Externals as marks).
//
// Both append one column pair a series after the pairs their window holds, copying the
// divisors of columns 1 and 2 onto it, and store every value divided by its column's
// divisor. They show their progress in the status panel "Progress" ("0%" ... "100%",
// empty at the end) and the busy pointer while they draw.
#pragma once

#include "charts/law_failures.h"
#include "platform/chartdata.h"

#include <QString>

namespace kova::charts {

// The figure commands. With dataCurrent false: Window > Close All, then the Beam, the
// objects and the section geometry are read afresh from the working copy; a read that
// could not bring every member (a member that could not be loaded, a Type that stopped
// the read) draws nothing, after the readers' messages. A child window that refused to
// close draws nothing either. Then the window is shown, focused and drawn from the
// records. With dataCurrent true the caller has just read the model and the geometry.
void fncMdiFigureSection(bool dataCurrent);
void fncMdiFigureBeam(bool dataCurrent);

// The drawings into laid-out charts, from the records as they stand.
// Section figure: the main chart's series after those it holds, the axis margins, the
// companion's rows, its object lines, margins and the main chart's Y scale. A material
// law that cannot give a stress counts as 0 (kept in `failures`); a cancelled law
// question ends the drawing where it is (the exception passes on).
void drawSectionFigure(platform::ChartData& main, platform::ChartData& companion,
                       LawFailures& failures);
// Beam figure: the marks of the loading and supporting points, the series after those
// the chart holds, the axis margins (not past mid-span).
void drawBeamFigure(platform::ChartData& main);

// "0%" formatting of a share: the nearest whole percentage, halves away from zero.
QString percentText(double share);

} // namespace kova::charts
