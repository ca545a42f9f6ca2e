// The loading on a softening law to its end against the example's own: examples/rc-beam
// with every Solid on "Plane (e-Function)", and examples/rc-beam as it is, each run by the
// headless runner (kova_run, a process of its own, as the tests start it) at the step box's
// default "0.01" with the default settings, to the end of the loading (200 000 steps each).
// Past its peak the softening section's Newton iteration cannot finish some steps alone;
// the search for the balance next to the previous depth finishes them.
//   SofteningRun/rc-beam  one run of each, the softening one first
// Goal: the softening run's time per loading step at most 3 x the example's ("ratio").
// Reported: each run's time ("plane_s", "rc_s"), its loading steps ("plane_steps",
// "rc_steps") and its time per step ("plane_us_step", "rc_us_step"). A goal missed, or a
// run that did not end at the maximum curvature, is reported as the case's error.
#include "bench_main.h"
#include "common/softening_examples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr double kGoal = 3;

struct Run {
    double seconds = -1;
    int steps = 0;
    bool atMaximum = false;
};

// One run of `input` at the step "0.01" with the settings file `ini`.
Run runHeadless(const QString& input, const QString& ini) {
    QFile::remove(input + ".txt");
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(KOVA_HEADLESS_RUNNER), {QStringLiteral("--step"), QStringLiteral("0.01"),
                                                   input, ini});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    Run r;
    r.seconds = t.nsecsElapsed() / 1e9;
    // "log  MESSAGE  CURVATURE STEPS ...", oldest first: the step count of the run's end.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 2 && f[0] == "log") {
            r.steps = f[2].toInt();
            if (f[1].startsWith("Curvature reached maximum")) r.atMaximum = true;
        }
    }
    return r;
}

void SofteningRun(benchmark::State& state) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("defaults.ini"));
    QString error;
    const QString plane = kova::testing::planeExampleInput(dir.path(), QStringLiteral("rc-beam"),
                                                           &error);
    const QString rc = dir.filePath(QStringLiteral("rc-beam.inp"));
    if (!dir.isValid() || plane.isEmpty() ||
        !QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), rc)) {
        state.SkipWithError("the inputs could not be made");
        return;
    }
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the settings file could not be made");
            return;
        }
    }
    Run p, r;
    for (auto _ : state) {
        p = runHeadless(plane, ini);
        r = runHeadless(rc, ini);
        state.SetIterationTime(p.seconds);
    }
    if (p.seconds < 0 || r.seconds < 0 || !p.atMaximum || !r.atMaximum || p.steps == 0 ||
        r.steps == 0) {
        state.SkipWithError("a run failed or did not end at the maximum curvature");
        return;
    }
    const double planeStep = p.seconds / p.steps, rcStep = r.seconds / r.steps;
    state.counters["plane_s"] = p.seconds;
    state.counters["rc_s"] = r.seconds;
    state.counters["plane_steps"] = p.steps;
    state.counters["rc_steps"] = r.steps;
    state.counters["plane_us_step"] = planeStep * 1e6;
    state.counters["rc_us_step"] = rcStep * 1e6;
    state.counters["ratio"] = planeStep / rcStep;
    if (planeStep > kGoal * rcStep) state.SkipWithError("goal missed: ratio above 3");
}

} // namespace

BENCHMARK(SofteningRun)
    ->Name("SofteningRun/rc-beam")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

KOVA_BENCHMARK_MAIN()
