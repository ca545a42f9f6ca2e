// The section kernel: the evaluations of the section that the solver repeats most (the
// neutral-axis scan and the Newton trials of the stages and the loading) over flat arrays
// built once from the records, several trial depths (or trial values) in one pass: the
// scan's depths in groups of eight or sixteen, the Newton trials three at a time. Each
// lane adds the objects' forces and moments in the order the direct evaluation adds them,
// in sums of its own, so that every sum is the same double. The direct evaluation (every law called through its
// dispatch on the records) stays available behind a switch; tests and the benchmarks
// compare the two.
#pragma once

#include "solver/scan.h"
#include "solver/section_sums.h"

namespace kova::solver {

// Fast: the kernel where it serves, and the lean per-step output work (the convergence
// chart's divisors read once per column, the Solver table's header highlight renewed
// only where it changes). Direct: every evaluation law by law on the records, and the
// per-step output work done in full at every step.
enum class SolverPath { Fast, Direct };
void setSolverPath(SolverPath path);
SolverPath solverPath();
inline bool fastSolverPath() {
    return solverPath() == SolverPath::Fast;
}

// The vector unit the kernel's evaluations run on: the widest the processor has
// (Automatic), or one named (for the tests, which compare every unit the processor has
// with the direct path). False, changing nothing, when the processor lacks it.
enum class KernelUnit { Automatic, Plain, Avx2, Avx512 };
bool setKernelUnit(KernelUnit unit);

// While a scope exists the kernel is kept from one evaluation to the next: built at the
// first, rebuilt after the records' introduction strains change. Outside every scope each
// evaluation builds it afresh from the records as they stand.
class SectionKernelScope {
public:
    SectionKernelScope();
    ~SectionKernelScope();
    SectionKernelScope(const SectionKernelScope&) = delete;
    SectionKernelScope& operator=(const SectionKernelScope&) = delete;
};

// The records' introduction strains changed (a stage committed its strains).
void sectionStrainsChanged();

// The kinds an evaluation takes beside the Solids, Bars and PreTendons.
struct KernelKinds {
    bool posTendons = true;
    bool posHeld = false; // the PosTendons keep their introduction strain
    bool externals = true;
};

// The sums of three trial evaluations; the loading's total moment is in Mp.
struct TrialSums {
    SectionSums at[3];
};

// Each returns false when the direct evaluation has to be made instead (a law that fails
// or asks a question, a file not read yet, a stress that is no finite number); nothing
// observable has changed then.
//
// The scan's sums at its trial depths (out.X must hold them); zeros where a trial depth
// lies on the top.
bool kernelScanSums(ScanVariant variant, double param, ScanResult& out);
// Three trial evaluations, in order, leaving every evaluated object's totals at the last
// one (as three direct evaluations do).
//  - the loading: depths x, loading curvature phi, moment references r;
bool kernelLoadingTrials(const double x[3], double phi, const double r[3], TrialSums& out);
//  - a stage's rotation: depths x, curvatures phi, moment references r;
bool kernelRotationTrials(const KernelKinds& kinds, const double x[3], const double phi[3],
                          const double r[3], TrialSums& out);
//  - a stage's uniform strain increments u (forces only).
bool kernelUniformTrials(const KernelKinds& kinds, const double u[3], TrialSums& out);

} // namespace kova::solver
