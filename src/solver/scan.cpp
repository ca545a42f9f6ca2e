/*
 * Evaluates the section's axial residual N and moment function M at 201 trial depths from the beam
 * top to its bottom, each depth acting as the pivot of one fixed deformation. The kernel supplies
 * the sums on the fast path, and the records supply them law by law otherwise. The loading also
 * keeps the smallest M. The solver's entries skip the work unless the chart is on or the loading
 * needs that minimum.
 */
#include "solver/scan.h"

#include "model/laws.h"
#include "model/records.h"
#include "solver/convergence_port.h"
#include "solver/section_kernel.h"
#include "solver/section_sums.h"
#include "solver/settings.h"
#include "util/math.h"

namespace kova::solver {

using namespace kova::model;

namespace {

// Held objects keep their introduction strain. The others add (Depth - xi) times the strain term,
// so strain grows with depth below the trial depth. Each force, the law's stress times Area times
// Number, enters the sums as tension.
template <class Law>
void scanBars(std::vector<typBar>& bars, int32_t count, Law law, double xi, double r,
              double strainTerm, bool held, SectionSums& s) {
    for (int32_t k = 0; k < count; ++k) {
        typBar& b = bars[k];
        const double e =
            held ? b.IntroductionStrain : b.IntroductionStrain + (b.Depth - xi) * strainTerm;
        const double F = law(e, b) * b.Area * b.Number;
        s.addTension(F, b.Depth, xi, r);
    }
}

// The sums at every trial depth, law by law on the records.
void directScanSums(ScanVariant variant, double param, ScanResult& out) {
    const typBeam& beam = gBeam[0];
    const double top = beam.Top;
    const double height = beam.Bottom - beam.Top;
    for (int i = 1; i < kScanPoints; ++i) {
        const double xi = out.X[i];
        if (variant == ScanVariant::Initial || xi == top) {
            // Nothing to evaluate: no objects (initial) or no strain term at the top.
            out.N[i] = 0;
            out.M[i] = 0;
            continue;
        }
        // When the trial depth is negligible against the height, moments are taken about the top
        // instead.
        const double r = util::fncMathIsNegligible(xi, height) ? top : xi;
        // For the loading, strainTerm comes back to the curvature. For a stage, it spreads the
        // top-fibre increment: V 0.001 at 0.5 below the top gives 0.002 per unit depth.
        const double V = variant == ScanVariant::Loading ? (xi - top) * param : param;
        const double strainTerm = V / (xi - top);
        SectionSums s;
        for (int32_t k = 0; k < gSolidCount; ++k) {
            typSolid& so = gSolid[k];
            // Solids count compression positive, so their strain term enters with the opposite
            // sign.
            const double e = so.IntroductionStrain - (so.Depth - xi) * strainTerm;
            const double F = fncSSSolid(e, so) * so.Area * so.Number;
            s.addSolid(F, so.Depth, xi, r);
        }
        scanBars(gBar, gBarCount, fncSSBar, xi, r, strainTerm, false, s);
        scanBars(gPreTendon, gPreTendonCount, fncSSPreTendon, xi, r, strainTerm, false, s);
        // Pre-tension leaves post-tensioned tendons out, while post-tension holds them at their
        // introduction strain.
        if (variant != ScanVariant::PreTension)
            scanBars(gPosTendon, gPosTendonCount, fncSSPosTendon, xi, r, strainTerm,
                     variant == ScanVariant::PostTension, s);
        if (variant == ScanVariant::External || variant == ScanVariant::Loading) {
            // Each external load adds its axial force as tension at its depth and its bending
            // moment unchanged.
            for (int32_t k = 0; k < gExternalCount; ++k) {
                const typExternal& ex = gExternal[k];
                s.addTension(ex.Number * ex.AxialForce, ex.Depth, xi, r);
                s.addMoment(ex.Number * ex.BendingMoment);
            }
        }
        out.N[i] = s.C - s.T;
        out.M[i] = s.Mp - s.Mn;
    }
}

} // namespace

void scanSumsAt(ScanVariant variant, double param, ScanResult& out) {
    // The kernel may decline by returning false, and then the direct sums are made.
    if (!fastSolverPath() || !kernelScanSums(variant, param, out))
        directScanSums(variant, param, out);
}

void evaluateScan(ScanVariant variant, double param, ScanResult& out) {
    const typBeam& beam = gBeam[0];
    out.N[0] = 0;
    out.M[0] = 0;
    out.X[0] = beam.Top;
    for (int i = 1; i < kScanPoints; ++i)
        out.X[i] = (beam.Bottom - beam.Top) / 200 * i + beam.Top;
    scanSumsAt(variant, param, out);
    if (variant == ScanVariant::Loading) {
        out.minimum = out.M[1];
        out.minimumDepth = out.X[1];
        for (int i = 1; i < kScanPoints; ++i) {
            // The comparison is strict, so among equal smallest values the shallowest depth is
            // kept.
            if (out.M[i] < out.minimum) {
                out.minimum = out.M[i];
                out.minimumDepth = out.X[i];
            }
        }
    }
}

namespace {

void scanToChart(ScanVariant variant, double param, double x, double* minimum,
                 double* minimumDepth) {
    const bool chart = isOn(SolverSettings.ChartConvergenceFunc);
    // Without the chart, only the loading scan is evaluated, because it alone returns a minimum.
    if (!chart && variant != ScanVariant::Loading) return;
    static ScanResult result; // 2.4 kB, reused: the scan runs at every loading step
    evaluateScan(variant, param, result);
    if (minimum) *minimum = result.minimum;
    if (minimumDepth) *minimumDepth = result.minimumDepth;
    if (chart) writeConvergenceChart(result, x, variant == ScanVariant::Loading);
}

} // namespace

void fncSolverScanLoading(double phi, double x, double& minimum, double& minimumDepth) {
    scanToChart(ScanVariant::Loading, phi, x, &minimum, &minimumDepth);
}
void fncSolverScanPreTension(double V, double x) {
    scanToChart(ScanVariant::PreTension, V, x, nullptr, nullptr);
}
void fncSolverScanPostTension(double V, double x) {
    scanToChart(ScanVariant::PostTension, V, x, nullptr, nullptr);
}
void fncSolverScanExternal(double V, double x) {
    scanToChart(ScanVariant::External, V, x, nullptr, nullptr);
}
void fncSolverScanInitial(double V, double x) {
    scanToChart(ScanVariant::Initial, V, x, nullptr, nullptr);
}

double fncSolverZeroStrainDepth(double x) {
    const int32_t n = gSolidCount;
    if (n < 1) return x;
    const double s0 = gSolid[0].StrainTotal, d0 = gSolid[0].Depth;
    const double sl = gSolid[n - 1].StrainTotal, dl = gSolid[n - 1].Depth;
    // This is the zero of the line through the first and last Solid's strain and depth: strain
    // -0.002 at 0 and 0.001 at 0.3 give 0.2.
    double result = sl == s0 ? x : (sl * d0 - dl * s0) / (sl - s0);
    int32_t k = 1; // the second Solid: a change between the first two is never taken
    for (int32_t j = 1; j < n; ++j) {
        const double sa = gSolid[j - 1].StrainTotal, sb = gSolid[j].StrainTotal;
        // The two strains have different signs, so sa - sb is never zero in the division below.
        const bool change = (sa > 0 && sb <= 0) || (sa <= 0 && sb > 0);
        // A change replaces the result only where its Solid lies strictly deeper than the Solid of
        // the last change taken.
        if (change && gSolid[j].Depth > gSolid[k].Depth) {
            const double da = gSolid[j - 1].Depth, db = gSolid[j].Depth;
            result = (sa * db - da * sb) / (sa - sb);
            k = j;
        }
    }
    return result;
}

} // namespace kova::solver
