// The neutral-axis scan: the section's axial residual N and moment function M at 201
// trial depths from the beam top to its bottom, for one fixed deformation. It feeds the
// "Convergence Func" chart and, in the loading, finds the depth of the smallest moment
// function. Also the depth at which the Solids' strains change sign.
#pragma once

#include <array>

namespace kova::solver {

inline constexpr int kScanPoints = 201;

enum class ScanVariant { Initial, PreTension, PostTension, External, Loading };

struct ScanResult {
    std::array<double, kScanPoints> N{}; // C - T, compression positive
    std::array<double, kScanPoints> M{}; // M+ - M-
    std::array<double, kScanPoints> X{}; // trial depths
    double minimum = 0;                  // loading variant: signed smallest M(1..200)
    double minimumDepth = 0;
};

// N(i) and M(i) for i = 1 to 200 at the trial depths out.X holds (zeros at a depth on the
// top), on the solver's path: the scan's sums without the depths and the minimum.
void scanSumsAt(ScanVariant variant, double param, ScanResult& out);

// Evaluates the scan without touching any chart (param is the loading curvature for the
// loading variant, the top-fibre strain increment V for the stage variants).
void evaluateScan(ScanVariant variant, double param, ScanResult& out);

// The scans as the solver calls them: each also writes the convergence chart when
// "ChartConvergenceFunc" is on. x is the caller's current depth.
void fncSolverScanLoading(double phi, double x, double& minimum, double& minimumDepth);
void fncSolverScanPreTension(double V, double x);
void fncSolverScanPostTension(double V, double x);
void fncSolverScanExternal(double V, double x);
void fncSolverScanInitial(double V, double x);

// The depth where the Solids' total strains change sign (the deepest change found), or
// the zero of the line through the first and last Solid; x when those strains are equal.
double fncSolverZeroStrainDepth(double x);

} // namespace kova::solver
