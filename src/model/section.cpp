/*
 * Turns the global records into the beam's geometry and its elastic section parameters.
 * fncSectionGeometry takes the outer extents of the Solids and of the bars and tendons (as
 * circles), shows them, and rebuilds the half-span segment list of gBeam[0] through the shared
 * work grid. sectionParameters first weights the Solids' modulus and unit weight by area, places
 * each bar and tendon in the Solids holding its centre (lowering their areas when the overlap
 * option is 1) and sums first moments. It then forms four combinations, each with a second moment
 * about its own centroid. The three method functions run it with their settings and write the four
 * records to the section table.
 */
#include "model/section.h"

#include "model/members.h"
#include "model/section_table.h"
#include "platform/ports.h"
#include "util/math.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kova::model {

using platform::ColDataType;
using platform::FlexGrid;

// ---------------------------------------------------------------------------------------
// Extents and segments

namespace {

// A bar or tendon is taken as a circle of its area.
double circleDiameter(double area) {
    // Solves A = π D² / 4 for D, with kSectionPi as π: an area of 314.16 gives a diameter of about
    // 20.
    return std::sqrt(4 * area / kSectionPi);
}

// Widens the extents already in `beam` so that the circle of each of the first `count` objects
// fits; a template so the Bar array and both tendon arrays share it (typTendon is typBar).
template <class Objects> void widenByCircles(const Objects& objects, int32_t count, typBeam& beam) {
    for (int32_t i = 0; i < count; ++i) {
        const typBar& b = objects[static_cast<size_t>(i)];
        const double D = circleDiameter(b.Area);
        if (b.Depth - D / 2 < beam.Top) beam.Top = b.Depth - D / 2;
        if (D / 2 + b.Depth > beam.Bottom) beam.Bottom = D / 2 + b.Depth;
        if (b.Left - D / 2 < beam.XLeft) beam.XLeft = b.Left - D / 2;
        if (D / 2 + b.Left > beam.XRight) beam.XRight = D / 2 + b.Left;
    }
}

// The extents are the union of the Solid rectangles in use, centred on Depth and Left, then of the
// bar and tendon circles. Example: a Solid with Depth 300, Height 600, Left 0 and Width 200 gives
// Top 0, Bottom 600, XLeft -100 and XRight 100; a bar at Depth 580 with a diameter of 50 pushes
// Bottom to 605.
void findExtents(typBeam& beam) {
    // With no Solid in use the seeds come from the readers' zero working slot.
    const typSolid seed = gSolid.empty() ? typSolid{} : gSolid[0];
    beam.Top = seed.Depth - seed.Height / 2;
    beam.Bottom = seed.Height / 2 + seed.Depth;
    beam.XLeft = seed.Left - seed.Width / 2;
    beam.XRight = seed.Width / 2 + seed.Left;
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& s = gSolid[static_cast<size_t>(i)];
        if (s.Depth - s.Height / 2 < beam.Top) beam.Top = s.Depth - s.Height / 2;
        if (s.Height / 2 + s.Depth > beam.Bottom) beam.Bottom = s.Height / 2 + s.Depth;
        if (s.Left - s.Width / 2 < beam.XLeft) beam.XLeft = s.Left - s.Width / 2;
        if (s.Width / 2 + s.Left > beam.XRight) beam.XRight = s.Width / 2 + s.Left;
    }
    widenByCircles(gBar, gBarCount, beam);
    widenByCircles(gPreTendon, gPreTendonCount, beam);
    widenByCircles(gPosTendon, gPosTendonCount, beam);
}

// Top and Bottom are chopped against the height, so a residue that is negligible beside the
// section's size shows as 0; the height appears between arrows.
void showExtents(const typBeam& beam) {
    const double height = beam.Bottom - beam.Top;
    platform::setStatusText(QStringLiteral("Beam Top"),
                            util::formatE5(util::fncMathChopNegligible(beam.Top, height)));
    platform::setStatusText(QStringLiteral("Beam Height"), "<- " + util::formatE5(height) + " ->");
    platform::setStatusText(QStringLiteral("Beam Bottom"),
                            util::formatE5(util::fncMathChopNegligible(beam.Bottom, height)));
}

// The spans give a sound segment list: a positive Total Span (the nominal length divides
// by it) and a Flexural Span from 0 to the Total Span (else the counts go negative).
bool spansSegmentable(double L, double Lf) {
    return std::isfinite(L) && std::isfinite(Lf) && L > 0 && Lf >= 0 && Lf <= L;
}

// The Beam's segment fields describe a list a reader can walk: HalfSpanFiberNumber rows,
// the spare after them, and the loading point among the rows (or 0).
bool segmentFieldsAgree(const typBeam& beam) {
    // The max keeps a negative count from wrapping to a huge size_t in the size test, while the
    // separate >= 0 test still refuses it. A list with no rows needs exactly one spare element and
    // LoadPointIndex 0.
    const auto rows = static_cast<size_t>(std::max(0, beam.HalfSpanFiberNumber));
    return beam.HalfSpanFiberNumber >= 0 && beam.Fiber.size() == rows + 1 &&
           beam.LoadPointIndex >= 0 &&
           (static_cast<size_t>(beam.LoadPointIndex) < rows || beam.LoadPointIndex == 0);
}

// An empty or unreadable cell reads as 0.
double cellNumber(const FlexGrid& grid, int row, const QString& key) {
    return util::parseNumber(grid.text(row, key)).value_or(0);
}

// Writes a segment's width and centre position as general-format text; buildSegments reads them
// back through cellNumber.
void writeSegment(FlexGrid& grid, int row, double width, double position) {
    grid.setRow(row);
    grid.setText(row, QStringLiteral("XWidth"), util::formatGeneral(width));
    grid.setText(row, QStringLiteral("XLeftp"), util::formatGeneral(position));
}

// The work grid is the one the readers load members into, so its contents are replaced here.
// Example with L 6000, Lf 2000 and counts nF 4, nS 7: flexural segments 250 wide centred at 125 to
// 875, and shear segments about 285.7 wide centred at 1142.9 to 2857.1. Point rows then add
// mid-span at 0, the load point at 1000 and the support at 3000. That makes 14 rows,
// LoadPointIndex 5 and 15 Fiber elements.
void buildSegments(typBeam& beam) {
    const QString kWidth = QStringLiteral("XWidth");
    const QString kPos = QStringLiteral("XLeftp");
    const double L = beam.TotalSpan;
    const double Lf = beam.FlexuralSpan;
    const HalfSpanSegmentCounts counts = halfSpanSegmentCounts(L, Lf, beam.HalfSpanFiberNumber);
    const int nF = counts.nF;
    const int nS = counts.nS;
    // A part with a zero count has no segments, and its length is set to 0 instead of dividing by
    // zero.
    const double lF = nF == 0 ? 0 : (Lf / 2) / nF;
    const double lS = nS == 0 ? 0 : (L / 2 - Lf / 2) / nS;

    FlexGrid& grid = workGrid();
    // Clears rows and columns before sizing, so the grid holds only the two keyed Double columns
    // and one row per segment.
    grid.setRows(0);
    grid.setFixedRows(0);
    grid.setRows(grid.fixedRows() + nF + nS);
    grid.setCols(0);
    grid.setFixedCols(0);
    grid.setCols(grid.fixedCols() + 2);
    grid.setColKey(grid.fixedCols(), kWidth);
    grid.setColKey(grid.fixedCols() + 1, kPos);
    grid.setColDataType(grid.fixedCols(), ColDataType::Double);
    grid.setColDataType(grid.fixedCols() + 1, ColDataType::Double);
    const int FR = grid.fixedRows();

    // Flexural segments run outward from mid-span. Shear segments follow them, offset by the
    // flexural half length nF × lF.
    for (int i = 0; i < nF; ++i)
        writeSegment(grid, FR + i, lF, (i + 0.5) * lF);
    for (int j = 0; j < nS; ++j)
        writeSegment(grid, FR + nF + j, lS, (j + 0.5) * lS + nF * lF);

    // Mid-span point: the near edge of the first segment.
    grid.insertRow(FR);
    // Width 0 at the first centre less half its width, which is 0 whichever kind of segment comes
    // first. It is read back from the grid text, so it carries formatGeneral's rounding.
    writeSegment(grid, FR, 0,
                 cellNumber(grid, FR + 1, kPos) - cellNumber(grid, FR + 1, kWidth) / 2);

    // Support point: the last segment moves up one row, a zero-width row at its far edge
    // closes the list.
    grid.insertRow(grid.rows() - 1);
    // Relies on insertRow putting the new empty row at that index and pushing the last segment
    // down. The copy moves that segment back up into the new row, and the freed last row becomes
    // the support point at its far edge: 2857.1 + 142.9 = 3000 in the example.
    const int last = grid.rows() - 1;
    grid.setRow(last - 1);
    grid.setText(last - 1, kWidth, grid.text(last, kWidth));
    grid.setText(last - 1, kPos, grid.text(last, kPos));
    writeSegment(grid, last, 0,
                 cellNumber(grid, last, kPos) + cellNumber(grid, last - 1, kWidth) / 2);

    // The load point goes after the mid-span row and the nF flexural rows, at Lf/2. With no
    // flexural segments there is no load-point row, and index 0 stands for none.
    if (nF > 0) {
        grid.insertRow(FR + nF + 1);
        writeSegment(grid, FR + nF + 1, 0, Lf / 2);
        beam.LoadPointIndex = nF + 1;
    } else {
        beam.LoadPointIndex = 0;
    }

    // HalfSpanFiberNumber now holds the row count, not the number read. Fiber gets one more zeroed
    // element as the spare that segmentFieldsAgree expects.
    const int M = grid.rows() - grid.fixedRows();
    beam.HalfSpanFiberNumber = M;
    beam.Fiber.assign(static_cast<size_t>(M) + 1, typFiber{});
    for (int i = 0; i < M; ++i) {
        grid.setRow(FR + i);
        beam.Fiber[static_cast<size_t>(i)].Width = cellNumber(grid, FR + i, kWidth);
        beam.Fiber[static_cast<size_t>(i)].Position = cellNumber(grid, FR + i, kPos);
    }
}

} // namespace

// The nominal length is (L/2)/N, and each part's count is fncMathRoundUp of its length over that
// nominal length: L 6000, Lf 2000 and N 10 give 300 and quotients of 3.33 and 6.67. An N outside
// 1..5000, or a count outside 0..5000, returns c untouched.
HalfSpanSegmentCounts halfSpanSegmentCounts(double L, double Lf, int N) {
    HalfSpanSegmentCounts c;
    if (N < 1 || N > 5000) return c;
    const double l0 = (L / 2) / N;
    const double qF = util::fncMathRoundUp((Lf / 2) / l0);
    const double qS = util::fncMathRoundUp((L / 2 - Lf / 2) / l0);
    // Written as negations so that a quotient that is not a number fails as well.
    if (!(qF >= 0 && qF <= 5000) || !(qS >= 0 && qS <= 5000)) return c;
    c.nF = static_cast<int>(qF);
    c.nS = static_cast<int>(qS);
    c.sound = true;
    return c;
}

// Buildsegments replaces HalfSpanFiberNumber with its row count, so a second call before the next
// read segments with that count as N. With spans that cannot be segmented, a list that still
// agrees with its fields is kept; otherwise the Beam is left with no rows and one spare.
void fncSectionGeometry() {
    // Guards gBeam[0] against an emptied array.
    if (gBeam.empty()) gBeam.resize(2);
    typBeam& beam = gBeam[0];
    findExtents(beam);
    showExtents(beam);
    if (spansSegmentable(beam.TotalSpan, beam.FlexuralSpan) &&
        halfSpanSegmentCounts(beam.TotalSpan, beam.FlexuralSpan, beam.HalfSpanFiberNumber).sound) {
        buildSegments(beam);
        return;
    }
    if (!segmentFieldsAgree(beam)) {
        beam.HalfSpanFiberNumber = 0;
        beam.Fiber.assign(1, typFiber{});
        beam.LoadPointIndex = 0;
    }
}

// ---------------------------------------------------------------------------------------
// Concrete around the bars

namespace {

// q / d, or 0 when d is 0 or the quotient is not a finite number.
double quotientOrZero(double q, double d) {
    if (d == 0) return 0;
    const double r = q / d;
    return std::isfinite(r) ? r : 0;
}

// A Solid without a positive width and height (a NaN fails the negated tests as well) holds
// nothing. The bounds are closed, so a centre on an edge shared by two Solids lies in both, and
// the object is shared between them.
bool containsCentre(const typSolid& s, double d, double x) {
    if (!(s.Width > 0) || !(s.Height > 0)) return false;
    const double top = s.Depth - s.Height / 2;
    const double bottom = s.Depth + s.Height / 2;
    const double left = s.Left - s.Width / 2;
    const double right = s.Left + s.Width / 2;
    return top <= d && d <= bottom && left <= x && x <= right;
}

// Takes `share` (a total area over all copies) out of Solid s, which has copies. False
// when it does not fit: the area stops at 0.
bool lowerArea(typSolid& s, double share) {
    // Only Solids with Number × Area ≠ 0 reach here, so Number is not zero. A share of 600 over a
    // Solid with Number 2 takes 300 off its per-copy Area.
    double lowered = s.Area - share / s.Number;
    // Bars that fill a Solid exactly may leave a rounding residue below 0.
    if (lowered < 0 && util::fncMathIsNegligible(lowered, share)) lowered = 0;
    if (lowered < 0) {
        s.Area = std::min(s.Area, 0.0); // an area that was negative as read stays so
        return false;
    }
    s.Area = lowered;
    return true;
}

// Objects are placed in array order, and each one lowers the Solid areas that the next ones see,
// both in their weighted means and in which Solids still share; Bars therefore come before
// PreTendons and PosTendons. An object outside every Solid keeps its ConcreteModulus and
// ConcreteUnitWeight as they were.
template <class Objects>
void placeKind(Objects& objects, int32_t count, const QString& kindName, bool overlap) {
    for (int32_t i = 0; i < count; ++i) {
        typBar& b = objects[static_cast<size_t>(i)];
        std::vector<size_t> around;
        for (int32_t j = 0; j < gSolidCount; ++j)
            if (containsCentre(gSolid[static_cast<size_t>(j)], b.Depth, b.Left))
                around.push_back(static_cast<size_t>(j));
        if (around.empty()) {
            platform::messageBox("Warning: " + kindName + " " + QString::number(b.Row + 1) +
                                     " is placed outside of Solids.",
                                 platform::Buttons::Ok, platform::Icon::Information);
            continue;
        }
        // The concrete around the object is weighted by copies and current area: Solids with A
        // 1000, E 30000 and A 3000, E 20000 (one copy each) give a ConcreteModulus of 22500.
        double SA = 0, SEA = 0, SW = 0;
        for (size_t j : around) {
            const typSolid& s = gSolid[j];
            SA += s.Number * s.Area;
            SEA += s.Number * s.Area * s.ElasticModulus;
            SW += s.Number * s.Area * s.UnitVolumeWeight;
        }
        // No concrete left around it: the object counts as free (modulus 0).
        b.ConcreteModulus = quotientOrZero(SEA, SA);
        b.ConcreteUnitWeight = quotientOrZero(SW, SA);
        if (!overlap) continue;
        // Only Solids with concrete (Number x Area not 0) give up a share: a Solid without
        // copies or without area left has nothing the object could displace.
        std::vector<size_t> sharing;
        for (size_t j : around)
            if (gSolid[j].Number * gSolid[j].Area != 0) sharing.push_back(j);
        bool fits = true;
        // With no sharing Solid, the object fits only when it has no area to place.
        if (sharing.empty()) {
            fits = b.Number * b.Area == 0;
        } else {
            // The object's total area over all copies is split equally among the sharing Solids: 2
            // copies of 300 lying in two Solids take 300 from each.
            const double share = (b.Number * b.Area) / static_cast<double>(sharing.size());
            // lowerArea comes first in the && so that every sharing Solid is lowered, even after
            // one has failed.
            for (size_t j : sharing)
                fits = lowerArea(gSolid[j], share) && fits;
        }
        if (!fits)
            platform::messageBox("Warning: " + kindName + " " + QString::number(b.Row + 1) +
                                     " is larger than the Solids around it.",
                                 platform::Buttons::Ok, platform::Icon::Information);
    }
}

} // namespace

// The means are taken before any bar lowers an area, and they are written to every Solid in use as
// Eg and MeanUnitWeight; a zero total area gives 0 for both. Only an overlap of 1 lowers the Solid
// areas; any other value only sets the concrete around the objects.
void fncSectionCheckPlacement(double& meanModulus, double& meanUnitWeight, int16_t overlap) {
    double SA = 0, SEA = 0, SW = 0;
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& s = gSolid[static_cast<size_t>(i)];
        SA += s.Number * s.Area;
        SEA += s.Number * s.Area * s.ElasticModulus;
        SW += s.Number * s.Area * s.UnitVolumeWeight;
    }
    meanModulus = quotientOrZero(SEA, SA);
    meanUnitWeight = quotientOrZero(SW, SA);
    for (int32_t i = 0; i < gSolidCount; ++i) {
        gSolid[static_cast<size_t>(i)].Eg = meanModulus;
        gSolid[static_cast<size_t>(i)].MeanUnitWeight = meanUnitWeight;
    }
    const bool lower = overlap == 1;
    placeKind(gBar, gBarCount, QStringLiteral("Bar"), lower);
    placeKind(gPreTendon, gPreTendonCount, QStringLiteral("PreTendon"), lower);
    placeKind(gPosTendon, gPosTendonCount, QStringLiteral("PosTendon"), lower);
}

// ---------------------------------------------------------------------------------------
// Sums

double fncSectionRectInertia(double A, double h) {
    // A / h is the width, so this is width × h³ / 12: A 60000 and h 600 give a width of 100 and
    // 1.8e9. A height that fncMathIsNegligible finds negligible against 0 gives 0 instead of a
    // division by it.
    if (util::fncMathIsNegligible(h, 0)) return 0;
    return (A / h) * h * h * h / 12;
}

// π D⁴ / 64 with D² = 4A/π; an area of 314.16 (D 20) gives about 7854.
double fncSectionCircleInertia(double A) {
    return A * A / kSectionPi / 4;
}

namespace {

// An object counts as embedded when placement found concrete around it (ConcreteModulus > 0), and
// as free otherwise. Its own sums go to that set. The c sums, kept for embedded objects only, are
// the concrete the object displaces, at the concrete's modulus ratio, and method 2 subtracts them
// as holes. With Em 0 the ratio sums stay 0.
template <class Objects>
void sumBarMoments(const Objects& objects, int32_t count, double Em, typSectionSums& sums) {
    for (int32_t i = 0; i < count; ++i) {
        const typBar& b = objects[static_cast<size_t>(i)];
        const double n = b.Number, A = b.Area, d = b.Depth;
        const bool embedded = b.ConcreteModulus > 0;
        typSumSet& s = embedded ? sums.Embedded : sums.Free;
        s.SumA += n * A;
        s.SumAd += n * A * d;
        s.SumEA += n * A * b.ElasticModulus;
        s.SumW += n * A * b.UnitVolumeWeight;
        if (Em != 0) {
            s.SumAt += n * A * b.ElasticModulus / Em;
            s.SumAdt += n * A * d * b.ElasticModulus / Em;
        }
        if (!embedded) continue;
        if (Em != 0) {
            s.SumAc += n * A * b.ConcreteModulus / Em;
            s.SumAdc += n * A * d * b.ConcreteModulus / Em;
        }
        s.SumEAc += n * A * b.ConcreteModulus;
        s.SumWc += n * A * b.ConcreteUnitWeight;
    }
}

// k (0 or 1) decides whether the circle's own second moment counts; the parallel-axis term about
// yr counts in either case. Area 314, Depth 550 and yr 300 add 314 × 250² ≈ 19.6e6 per copy.
template <class Objects>
void sumBarInertia(const Objects& objects, int32_t count, double Em, double yr, double k,
                   typSectionSums& sums) {
    for (int32_t i = 0; i < count; ++i) {
        const typBar& b = objects[static_cast<size_t>(i)];
        const double n = b.Number, A = b.Area;
        const double q = k * fncSectionCircleInertia(A) + A * (b.Depth - yr) * (b.Depth - yr);
        const bool embedded = b.ConcreteModulus > 0;
        typSumSet& s = embedded ? sums.Embedded : sums.Free;
        s.SumI += n * q;
        if (Em == 0) continue;
        s.SumIt += n * (b.ElasticModulus / Em) * q;
        if (embedded) s.SumIc += n * (b.ConcreteModulus / Em) * q;
    }
}

// Each clear touches only its own fields, so the first-moment sums survive the inertia sums that
// formInertia redoes for every combination, and the inertia sums survive a redo of the first
// moments.
void clearMoments(typSumSet& s) {
    const typSumSet kept = s;
    s = typSumSet{};
    s.SumI = kept.SumI;
    s.SumIt = kept.SumIt;
    s.SumIc = kept.SumIc;
}

void clearInertia(typSumSet& s) {
    s.SumI = s.SumIt = s.SumIc = 0;
}

} // namespace

// Solids go only to solid.Free, so solid.Embedded stays zero. They are summed with the areas left
// after placement.
void fncSectionSumMoments(double Em, typSectionSums& solid, typSectionSums& bar,
                          typSectionSums& preTendon, typSectionSums& posTendon) {
    for (typSectionSums* k : {&solid, &bar, &preTendon, &posTendon}) {
        clearMoments(k->Embedded);
        clearMoments(k->Free);
    }
    typSumSet& s = solid.Free;
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& o = gSolid[static_cast<size_t>(i)];
        const double n = o.Number, A = o.Area, d = o.Depth, E = o.ElasticModulus;
        s.SumA += n * A;
        s.SumAd += n * A * d;
        s.SumEA += n * A * E;
        s.SumW += n * A * o.UnitVolumeWeight;
        if (Em != 0) {
            s.SumAt += n * A * E / Em;
            s.SumAdt += n * A * d * E / Em;
        }
    }
    sumBarMoments(gBar, gBarCount, Em, bar);
    sumBarMoments(gPreTendon, gPreTendonCount, Em, preTendon);
    sumBarMoments(gPosTendon, gPosTendonCount, Em, posTendon);
}

// yr is the axis of the parallel-axis terms, the centroid of the combination being formed. Only
// inertia 1 adds the bars' and tendons' own circle inertia; the Solids' rectangle inertia is added
// in any case.
void fncSectionSumInertia(double Em, double yr, typSectionSums& solid, typSectionSums& bar,
                          typSectionSums& preTendon, typSectionSums& posTendon, int16_t inertia) {
    for (typSectionSums* k : {&solid, &bar, &preTendon, &posTendon}) {
        clearInertia(k->Embedded);
        clearInertia(k->Free);
    }
    typSumSet& s = solid.Free;
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& o = gSolid[static_cast<size_t>(i)];
        const double n = o.Number, A = o.Area;
        // A Solid's own second moment always counts.
        const double q = fncSectionRectInertia(A, o.Height) + A * (o.Depth - yr) * (o.Depth - yr);
        s.SumI += n * q;
        if (Em != 0) s.SumIt += n * (o.ElasticModulus / Em) * q;
    }
    const double k = inertia == 1 ? 1 : 0;
    sumBarInertia(gBar, gBarCount, Em, yr, k, bar);
    sumBarInertia(gPreTendon, gPreTendonCount, Em, yr, k, preTendon);
    sumBarInertia(gPosTendon, gPosTendonCount, Em, yr, k, posTendon);
}

// ---------------------------------------------------------------------------------------
// The three methods

namespace {

using Method = SectionMethod;
// Indexes kNotes, kCombinations and the four records. G's area is the divisor of every
// combination's Eg and rmg.
enum Combination { SecG = 0, SecC = 1, SecD = 2, SecE = 3 };

const char* const kNotes[4] = {
    "Solid + Bar + PreTendon + PosTendon",
    "Eq.Solid",
    "Eq.Solid + Eq.Bar + Eq.PreTendon",
    "Eq.Solid + Eq.Bar + Eq.PreTendon + Eq.PosTendon",
};

using Field = double typSumSet::*;

// Which sums make up one field of a combination: those of the objects, and (method "2:
// After") those of the holes the embedded bars and tendons leave in the concrete.
struct FieldSums {
    Field objects;
    Field holes;
};

struct CombinationSums {
    FieldSums area, moment, ea, w, inertia;
    int barKinds; // 0: Solids only; 2: with Bars and PreTendons; 3: with PosTendons too
    bool transformed;
};

// Row G takes the plain sums of all three bar kinds; rows C, D and E take the modular-ratio sums
// with 0, 2 and 3 kinds. EA and w take plain sums in every row. The holes member is what method 2
// subtracts for embedded objects: plain areas for G, and concrete-ratio sums for the others.
const CombinationSums kCombinations[4] = {
    {{&typSumSet::SumA, &typSumSet::SumA},
     {&typSumSet::SumAd, &typSumSet::SumAd},
     {&typSumSet::SumEA, &typSumSet::SumEAc},
     {&typSumSet::SumW, &typSumSet::SumWc},
     {&typSumSet::SumI, &typSumSet::SumI},
     3,
     false},
    {{&typSumSet::SumAt, &typSumSet::SumAc},
     {&typSumSet::SumAdt, &typSumSet::SumAdc},
     {&typSumSet::SumEA, &typSumSet::SumEAc},
     {&typSumSet::SumW, &typSumSet::SumWc},
     {&typSumSet::SumIt, &typSumSet::SumIc},
     0,
     true},
    {{&typSumSet::SumAt, &typSumSet::SumAc},
     {&typSumSet::SumAdt, &typSumSet::SumAdc},
     {&typSumSet::SumEA, &typSumSet::SumEAc},
     {&typSumSet::SumW, &typSumSet::SumWc},
     {&typSumSet::SumIt, &typSumSet::SumIc},
     2,
     true},
    {{&typSumSet::SumAt, &typSumSet::SumAc},
     {&typSumSet::SumAdt, &typSumSet::SumAdc},
     {&typSumSet::SumEA, &typSumSet::SumEAc},
     {&typSumSet::SumW, &typSumSet::SumWc},
     {&typSumSet::SumIt, &typSumSet::SumIc},
     3,
     true},
};

struct Sums {
    typSectionSums solid, bar, preTendon, posTendon;
    // 0 is Bar, 1 is PreTendon and anything else is PosTendon, matching barKinds, which counts
    // from Bar.
    const typSectionSums* kind(int k) const {
        return k == 0 ? &bar : k == 1 ? &preTendon : &posTendon;
    }
};

// One field of a combination: the Solid term, less the holes (method 2), plus the bars
// and tendons of the combination, in this order.
double combine(const Sums& s, const FieldSums& f, int barKinds, bool holes) {
    // The Solid term is solid.Free alone. Holes come from all three kinds even where the
    // combination adds none, so under method 2 the C area is the Solids' transformed area less the
    // concrete displaced by every embedded object.
    double value = s.solid.Free.*f.objects;
    if (holes) {
        double h = 0;
        for (int k = 0; k < 3; ++k)
            h += s.kind(k)->Embedded.*f.holes;
        value -= h;
    }
    double added = 0;
    for (int k = 0; k < barKinds; ++k)
        added += s.kind(k)->Embedded.*f.objects + s.kind(k)->Free.*f.objects;
    return value + added;
}

// Sets `field` to q / d, or to 0 with its no-value bit when d is 0, the quotient is not a
// finite number, or an input already has no value.
void setQuotient(typSectionParameter& r, double typSectionParameter::*field, uint16_t bit, double q,
                 double d, bool inputsValued = true) {
    // The field is zeroed first, so a refused quotient does not leave an earlier value behind.
    r.*field = 0;
    if (!inputsValued || d == 0 || !std::isfinite(q / d)) {
        r.NoValue |= bit;
        return;
    }
    r.*field = q / d;
}

bool valued(const typSectionParameter& r, uint16_t bits) {
    return (r.NoValue & bits) == 0;
}

// Area, centroid, stiffness, weight and the ratios that need only these.
// `g` is the g section of the same method (for the g section itself, r).
void formFirstMoments(typSectionParameter& r, const CombinationSums& c, const Sums& s, bool holes,
                      bool transformValued, const typSectionParameter& g, const typBeam& beam) {
    // Transformed sums are not summed when Em is 0, so transformed combinations then have no area,
    // and with it no centroid and no E.
    r.A = combine(s, c.area, c.barKinds, holes);
    if (c.transformed && !transformValued) {
        r.A = 0;
        r.NoValue |= BitA;
    }
    setQuotient(r, &typSectionParameter::yg, BitYg, combine(s, c.moment, c.barKinds, holes), r.A,
                valued(r, BitA));
    r.EA = combine(s, c.ea, c.barKinds, holes);
    r.w = combine(s, c.w, c.barKinds, holes);
    if (valued(r, BitYg))
        r.y = beam.Bottom - r.yg;
    else
        r.NoValue |= BitY;
    setQuotient(r, &typSectionParameter::E, BitE, r.EA, r.A, valued(r, BitA));
    // Divides by the G area. rec[SecG] is formed first in the caller's loop, so C, D and E see its
    // finished A and bits; for G, g is r itself, whose A is already set.
    setQuotient(r, &typSectionParameter::Eg, BitEg, r.EA, g.A, valued(g, BitA));
    setQuotient(r, &typSectionParameter::rmg, BitRmg, r.w, g.A, valued(g, BitA));
}

// Second moment about the combination's own centroid, and what follows from it.
void formInertia(typSectionParameter& r, const CombinationSums& c, Sums& s, bool holes,
                 bool transformValued, double Em, int16_t inertia, const typBeam& beam) {
    // The inertia sums are redone about this combination's own centroid, and they must be combined
    // before the next combination redoes them.
    const bool ok = valued(r, BitYg) && (!c.transformed || transformValued);
    if (ok) {
        fncSectionSumInertia(Em, r.yg, s.solid, s.bar, s.preTendon, s.posTendon, inertia);
        r.I = combine(s, c.inertia, c.barKinds, holes);
    } else {
        r.I = 0;
        r.NoValue |= BitI;
    }
    if (!std::isfinite(r.I)) {
        r.I = 0;
        r.NoValue |= BitI;
    }
    // A centroid at the top or at the bottom (within the rounding of the height) has no
    // section modulus on that side.
    const double height = beam.Bottom - beam.Top;
    const double top = r.yg - beam.Top;
    setQuotient(r, &typSectionParameter::ZPrime, BitZPrime, r.I,
                util::fncMathIsNegligible(top, height) ? 0 : top, valued(r, BitI | BitYg));
    setQuotient(r, &typSectionParameter::Z, BitZ, r.I,
                util::fncMathIsNegligible(r.y, height) ? 0 : r.y, valued(r, BitI | BitY));
    if (valued(r, BitI | BitE) && std::isfinite(r.I * r.E)) {
        r.EI = r.I * r.E;
    } else {
        r.EI = 0;
        r.NoValue |= BitEI;
    }
}

// The settings keys and defaults of one method, and its first row in the section table.
struct MethodKeys {
    const char* inertiaKey;
    int16_t inertiaDefault;
    const char* overlapKey; // null: the placement step runs with 0
    int16_t overlapDefault;
    int16_t rowOffset;
};

// After has no overlap key, so its placement does not lower areas; its holes are taken out in the
// sums instead. Row offsets 0, 1 and 2 with a step of 6 per combination interleave the methods:
// Before writes rows 0, 6, 12 and 18, and After writes rows 1, 7, 13 and 19.
MethodKeys keysOf(Method m) {
    switch (m) {
    case Method::Before:
        return {"SectionParameter1BeforeConsideresInertia", 1,
                "SectionParameter1BeforeConsideresOverlap", 1, 0};
    case Method::After:
        return {"SectionParameter2AfterConsideresInertia", 1, nullptr, 0, 1};
    case Method::Skimp:
        return {"SectionParameter3SkimpConsideresInertia", 0,
                "SectionParameter3SkimpConsideresOverlap", 0, 2};
    }
    return {};
}

} // namespace

// Placement comes before the sums because it decides which objects are embedded and lowers the
// areas they are summed with. Under Before, each call lowers the Solid areas again from where the
// previous call left them.
std::array<typSectionParameter, 4> sectionParameters(SectionMethod method) {
    const MethodKeys keys = keysOf(method);
    const QString option = QStringLiteral("Option");
    const int16_t inertia = util::fncUtilIniGetInteger(option, QString::fromLatin1(keys.inertiaKey),
                                                       keys.inertiaDefault);
    const int16_t overlap =
        keys.overlapKey ? util::fncUtilIniGetInteger(option, QString::fromLatin1(keys.overlapKey),
                                                     keys.overlapDefault)
                        : int16_t(0);

    std::array<typSectionParameter, 4> rec;
    for (int c = 0; c < 4; ++c)
        rec[c].Note = QString::fromLatin1(kNotes[c]);
    Sums sums;

    // "3: Skimp" leaves the Solid areas as it found them; only "1: Before" hands its
    // lowered areas on to the solver.
    std::vector<double> areasFound;
    // The areas are restored by index, so gSolid must keep its order until the end of this
    // function.
    if (method == Method::Skimp) {
        for (int32_t i = 0; i < gSolidCount; ++i)
            areasFound.push_back(gSolid[static_cast<size_t>(i)].Area);
    }

    double Em = 0, meanUnitWeight = 0;
    fncSectionCheckPlacement(Em, meanUnitWeight, overlap);
    fncSectionSumMoments(Em, sums.solid, sums.bar, sums.preTendon, sums.posTendon);

    if (gBeam.empty()) gBeam.resize(2);
    const typBeam& beam = gBeam[0];
    const bool holes = method == Method::After;
    // Em is the mean modulus of the Solids; when it is 0 the transformed combinations have no
    // value.
    const bool transformValued = Em != 0;
    for (int c = 0; c < 4; ++c)
        formFirstMoments(rec[c], kCombinations[c], sums, holes, transformValued, rec[SecG], beam);
    for (int c = 0; c < 4; ++c)
        formInertia(rec[c], kCombinations[c], sums, holes, transformValued, Em, inertia, beam);

    for (size_t i = 0; i < areasFound.size(); ++i)
        gSolid[i].Area = areasFound[i];
    return rec;
}

namespace {

// Writes the four records to the table and hands back the D and E records.
void runMethod(Method method, typSectionParameter& dOut, typSectionParameter& eOut) {
    const std::array<typSectionParameter, 4> rec = sectionParameters(method);
    const int16_t rowOffset = keysOf(method).rowOffset;
    for (int c = 0; c < 4; ++c)
        fncSectionTableWrite(rec[c], static_cast<int16_t>(rowOffset + 6 * c));
    dOut = rec[SecD];
    eOut = rec[SecE];
}

} // namespace

void fncSectionMethodBefore(typSectionParameter& d, typSectionParameter& e) {
    runMethod(Method::Before, d, e);
}

void fncSectionMethodAfter(typSectionParameter& d, typSectionParameter& e) {
    runMethod(Method::After, d, e);
}

void fncSectionMethodSkimp(typSectionParameter& d, typSectionParameter& e) {
    runMethod(Method::Skimp, d, e);
}

} // namespace kova::model
