// Section preparation: what a calculation run does between Start and the solver, from the
// input document's working copy to the records the solver takes: the Beam and object
// readers (each member through the hidden work grid), the stress-strain files, the section
// geometry with its half-span segments and the section parameters of the three methods.
// A 300 x 600 section in Solid layers whose concrete follows a stress-strain file, four
// D22 bars, 100 half-span segments.
//   SectionPreparation/100, /1000   100 or 1000 Solid layers (goal at 1000 layers: at least
//                                   2 x faster than through the work grid's rows, which
//                                   took about 34 ms CPU here)
#include "bench_main.h"
#include "common/input_builder.h"
#include "model/laws.h"
#include "model/readers.h"
#include "model/records.h"
#include "model/section.h"
#include "platform/scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kova;

namespace {

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// The member texts of the section (tests/common/input_builder.h describes the form) and
// the concrete's stress-strain file beside them; the input file built from them.
QString buildInput(const QTemporaryDir& dir, int layers) {
    const QString src = dir.filePath("members");
    QDir().mkpath(src);
    QString concrete = QStringLiteral("0\t-1\n0\t0\n");
    for (int i = 1; i <= 8; ++i) {
        const double eta = i / 8.0; // strain / 0.002
        concrete += QString::number(30 * (2 * eta - eta * eta), 'g', 17) + "\t" +
                    QString::number(0.002 * eta, 'g', 17) + "\n";
    }
    concrete += QStringLiteral("30\t1\n");
    QString solids = QStringLiteral("Use | Output | Number | Width | Height | Area | Depth | Left | "
                                    "Unit Volume Weight | Type | Elastic Modulus | "
                                    "Ultimate Stress\n");
    const double t = 600.0 / layers;
    for (int i = 0; i < layers; ++i)
        solids += QStringLiteral("True | False | 1 | 300 | %1 | %2 | %3 | 0 | 2.35E-05 | "
                                 "{here}/concrete.ss | 30000 | 30\n")
                      .arg(t, 0, 'g', 17)
                      .arg(300 * t, 0, 'g', 17)
                      .arg((i + 0.5) * t, 0, 'g', 17);
    QString bars = QStringLiteral("Use | Output | Number | Diameter | Area | Depth | Left | "
                                  "Unit Volume Weight | Type | Elastic Modulus | Yield Stress | "
                                  "Yield Strain | Ultimate Stress | Ultimate Strain\n");
    for (int left : {-105, -35, 35, 105})
        bars += QStringLiteral("True | False | 1 | D22 | 387.1 | 540 | %1 | 7.72E-05 | "
                               "Design (JSCE) | 200000 | 345 | 0.001725 | 490 | 2\n")
                    .arg(left);
    const QString beam = QStringLiteral("Use | Total Span | Flexural Span | Shear Span | Half Span "
                                        "Fiber Number | Half Span Fiber Length\n"
                                        "True | 6000 | 2000 | 2000 | 100 | 30\n");
    const std::pair<const char*, QString> files[] = {
        {"concrete.ss", concrete}, {"Solid.txt", solids}, {"Bar.txt", bars}, {"Beam.txt", beam}};
    for (const auto& [name, text] : files)
        if (!writeText(QDir(src).filePath(name), text)) return {};
    const QString input = dir.filePath("section.inp");
    QString error;
    return testing::buildInputFile(src, input, &error) ? input : QString();
}

void SectionPreparation(benchmark::State& state) {
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    const QString input = buildInput(dir, static_cast<int>(state.range(0)));
    QString error;
    if (input.isEmpty() || !testing::openInputDocument(input, &error)) {
        state.SkipWithError("cannot build the input file");
        return;
    }
    for (auto _ : state) {
        model::typSectionParameter d, e;
        bool ok = model::fncMdiReadBeam() && model::fncMdiReadObjects() &&
                  model::loadStressStrainFiles().isEmpty();
        model::fncSectionGeometry();
        model::fncSectionMethodSkimp(d, e);
        model::fncSectionMethodAfter(d, e);
        model::fncSectionMethodBefore(d, e);
        benchmark::DoNotOptimize(d);
        if (!ok || model::gSolidCount != state.range(0)) {
            state.SkipWithError("the section was not read");
            break;
        }
    }
}

BENCHMARK(SectionPreparation)->ArgName("layers")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

KOVA_BENCHMARK_MAIN()
