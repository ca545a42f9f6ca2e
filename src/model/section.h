// The section geometry and the section parameters: the extents of the cross-section and
// the half-span segments of the beam, the concrete around the bars and tendons, and the
// elastic section parameters of the g, c, d and e sections by the methods "1: Before",
// "2: After" and "3: Skimp".
#pragma once

#include "model/records.h"

#include <array>
#include <cstdint>

namespace kova::model {

inline constexpr double kSectionPi = 3.14159265358979;

// The segment counts of the half span: nF over the half flexural span and nS over the
// shear span, each the quotient of its length by the nominal length (L / 2) / N rounded
// up, for N from 1 to 5000. Sound when both quotients are numbers from 0 to 5000: spans
// too small or too large for the arithmetic (a subnormal Total Span, an infinite one) or
// out of order (a negative count) give no sound counts. A span of 0 gives a count of 0.
struct HalfSpanSegmentCounts {
    int nF = 0;
    int nS = 0;
    bool sound = false;
};
HalfSpanSegmentCounts halfSpanSegmentCounts(double L, double Lf, int N);

// Extents of the section into the Beam record (Top, Bottom, XLeft, XRight), the status
// panels "Beam Top", "Beam Height" and "Beam Bottom", then the half-span segments: rows
// of the work grid keyed "XWidth" and "XLeftp", read back into the Beam's Fiber array,
// HalfSpanFiberNumber (the row count) and LoadPointIndex. The segments are skipped, and
// the work grid left as it was, when HalfSpanFiberNumber is outside 1 to 5000 or the
// spans give no sound segment list (Total Span not above 0, Flexural Span negative or
// above Total Span, counts that are not sound). The segment fields are then left as they
// were when they agree (HalfSpanFiberNumber rows and a spare in Fiber); otherwise, as
// after a fresh read of the Beam, they become an empty list: no rows, the spare alone,
// LoadPointIndex 0, so that no reader indexes a segment that does not exist.
void fncSectionGeometry();

// Means of all Solids (modulus Em and unit weight, weighted by Number x Area) through the
// first two arguments and into every Solid's Eg and MeanUnitWeight; the modulus and unit
// weight of the concrete around every Bar, PreTendon and PosTendon; a warning for each
// one outside every Solid. With overlap equal to 1 the area of each bar or tendon is
// taken out of the Solids around its centre that hold concrete (Number x Area not 0),
// shared equally among them. A mean whose area sum is 0 is returned (and stored) as 0;
// so is the concrete of an object whose surrounding Solids have no area left. A Solid's
// area never drops below 0: a share that does not fit is cut at 0, and an object that
// does not fit (or finds no concrete around it to displace) is named in a warning.
void fncSectionCheckPlacement(double& meanModulus, double& meanUnitWeight, int16_t overlap);

// Own second moments: a rectangle of area A and height h (0 when h is 0), a circle of
// area A.
double fncSectionRectInertia(double A, double h);
double fncSectionCircleInertia(double A);

// The sums of one set of objects. The displaced-concrete sums (SumAc to SumIc) are kept
// for the embedded bars and tendons only.
struct typSumSet {
    double SumA = 0;
    double SumAd = 0;
    double SumEA = 0;
    double SumW = 0;
    double SumI = 0;
    double SumAt = 0;
    double SumAdt = 0;
    double SumIt = 0;
    double SumAc = 0;
    double SumAdc = 0;
    double SumEAc = 0;
    double SumWc = 0;
    double SumIc = 0;
};

// The sums of one kind of object. Solids fill `Free` only (they are neither embedded nor
// free; the one set is kept there); Bars and tendons split into those whose concrete
// modulus is above 0 (embedded) and the others (free).
struct typSectionSums {
    typSumSet Embedded;
    typSumSet Free;
};

// Clears and forms every sum but the three second-moment sums. With Em equal to 0 the
// transformed sums (which divide by Em) stay 0: they have no value then.
void fncSectionSumMoments(double Em, typSectionSums& solid, typSectionSums& bar,
                          typSectionSums& preTendon, typSectionSums& posTendon);
// Clears and forms SumI, SumIt and SumIc about the depth yr; the bars' and tendons' own
// second moments count only when `inertia` equals 1.
void fncSectionSumInertia(double Em, double yr, typSectionSums& solid, typSectionSums& bar,
                          typSectionSums& preTendon, typSectionSums& posTendon, int16_t inertia);

enum class SectionMethod { Before, After, Skimp };

// The g, c, d and e records (in this order) of one method: reads the method's options,
// forms the concrete around the bars (lowering the Solid areas as the method asks) and
// the sums, and from them every field. Nothing is written into the table.
std::array<typSectionParameter, 4> sectionParameters(SectionMethod method);

// The three methods: each fills its g, c, d and e records, writes them into the Section
// Parameter table (when it is laid out) and copies the d and e records into its
// arguments. Each starts from the Solid areas it finds; "3: Skimp" puts back any area it
// lowered before it returns, so that after the order "3: Skimp", "2: After", "1: Before"
// the Solids hold the areas of "1: Before", which the solver works with.
void fncSectionMethodBefore(typSectionParameter& d, typSectionParameter& e);
void fncSectionMethodAfter(typSectionParameter& d, typSectionParameter& e);
void fncSectionMethodSkimp(typSectionParameter& d, typSectionParameter& e);

} // namespace kova::model
