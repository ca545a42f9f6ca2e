// Evaluations per second of each material law through its dispatch operation, as the
// solver calls them: a resolved record and a sweep of neighbouring strains across the
// law's whole range (every branch is met).
#include "bench_main.h"
#include "model/laws.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace kova::model;

namespace {

// Strains per sweep; it must stay even and at least 4, since sweep fills the two halves as mirror
// images and divides by kSweep / 2 - 1.
constexpr int kSweep = 512;

// kSweep strains from lo to hi and back, so that a file law's cursor moves both ways.
std::vector<double> sweep(double lo, double hi) {
    std::vector<double> x(kSweep);
    for (int i = 0; i < kSweep / 2; ++i) {
        // The step is (hi - lo) / 255: i = 0 gives lo and i = 255 gives hi, so x[255] and x[256]
        // both hold hi and x[511] holds lo again.
        x[i] = lo + (hi - lo) * i / (kSweep / 2 - 1);
        x[kSweep - 1 - i] = x[i];
    }
    return x;
}

typSolid concrete(const QString& type) {
    typSolid s;
    s.Type = type;
    s.ElasticModulus = 28000;
    s.UltimateStress = 30;
    s.FlexuralStrain = -0.0001;
    s.UltimateStrain = 0.0035;
    s.VolumetricRatio = 0.01;
    return s;
}

typBar steel(const QString& type) {
    typBar b;
    b.Type = type;
    b.ElasticModulus = 200000;
    b.YieldStress = 400;
    b.YieldStrain = 0.002;
    b.UltimateStress = 600;
    b.UltimateStrain = 0.1;
    return b;
}

void runSolid(benchmark::State& state, typSolid s, double lo, double hi) {
    const std::vector<double> x = sweep(lo, hi);
    for (auto _ : state) {
        for (double e : x)
            benchmark::DoNotOptimize(fncSSSolid(e, s));
    }
    // Counting every strain of every sweep makes the reported rate the evaluations per second.
    state.SetItemsProcessed(state.iterations() * kSweep);
}

// The dispatch is a template argument, so fncSSBar, fncSSPreTendon and fncSSPosTendon each get
// their own runner with a fixed call target. The record copy is passed by non-const reference, so
// anything the law stores in it carries on to the next strain.
template <double (*Dispatch)(double, typBar&)>
void runBar(benchmark::State& state, typBar b, double lo, double hi) {
    const std::vector<double> x = sweep(lo, hi);
    for (auto _ : state) {
        for (double e : x)
            benchmark::DoNotOptimize(Dispatch(e, b));
    }
    state.SetItemsProcessed(state.iterations() * kSweep);
}

void SolidJSCE(benchmark::State& st) {
    runSolid(st, concrete(kLawJSCE), -0.0002, 0.004);
}
void SolidPlane(benchmark::State& st) {
    runSolid(st, concrete(kLawPlane), -0.0002, 0.004);
}
void SolidConfined(benchmark::State& st) {
    gSSConfined = {0.2, 0.4, 300 / 9.8 * 100}; // answered: no questions
    runSolid(st, concrete(kLawConfined), -0.0002, 0.006);
}
void SolidKentPark(benchmark::State& st) {
    runSolid(st, concrete(kLawKentPark), -0.0002, 0.03);
}
void SolidElastic(benchmark::State& st) {
    runSolid(st, concrete(kLawElastic), -0.002, 0.002);
}
void SolidEmpty(benchmark::State& st) {
    runSolid(st, concrete(QString()), -0.002, 0.002);
}
void BarElastic(benchmark::State& st) {
    runBar<fncSSBar>(st, steel(kLawElastic), -0.004, 0.004);
}
void BarFRP(benchmark::State& st) {
    runBar<fncSSBar>(st, steel(kLawFRPBar), -0.004, 0.004);
}
void BarJSCE(benchmark::State& st) {
    runBar<fncSSBar>(st, steel(kLawJSCE), -0.035, 0.11);
}
void BarSteel(benchmark::State& st) {
    runBar<fncSSBar>(st, steel(kLawSteelBar), -0.035, 0.11);
}
void PreTendonJSCE(benchmark::State& st) {
    runBar<fncSSPreTendon>(st, steel(kLawJSCE), -0.035, 0.11);
}
void PosTendonSteel(benchmark::State& st) {
    runBar<fncSSPosTendon>(st, steel(kLawSteelBar), -0.11, 0.11);
}

// A stress-strain file of 200 points, looked up at neighbouring strains.
void SolidFile(benchmark::State& st) {
    // The directory and the file in it last until the function returns, so the file still exists
    // for the whole run of the law.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curve.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        st.SkipWithError("cannot write the stress-strain file");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        // Strains run from -0.0002 to 0.0038 in 199 equal steps. Each line holds the stress, a
        // TAB, then the strain, with stress = 30 x e / 0.004; for example, 28.5 at 0.0038.
        const double e = -0.0002 + 0.004 * i / 199;
        f.write(QByteArray::number(30 * e / 0.004) + '\t' + QByteArray::number(e, 'g', 17) + '\n');
    }
    f.close();
    // The record's Type holds the file's path rather than a law name.
    runSolid(st, concrete(path), -0.0002, 0.004);
}

} // namespace

// Registered without arguments, so the library chooses each case's iteration count.
BENCHMARK(SolidJSCE);
BENCHMARK(SolidPlane);
BENCHMARK(SolidConfined);
BENCHMARK(SolidKentPark);
BENCHMARK(SolidElastic);
BENCHMARK(SolidEmpty);
BENCHMARK(SolidFile);
BENCHMARK(BarElastic);
BENCHMARK(BarFRP);
BENCHMARK(BarJSCE);
BENCHMARK(BarSteel);
BENCHMARK(PreTendonJSCE);
BENCHMARK(PosTendonSteel);

KOVA_BENCHMARK_MAIN()
