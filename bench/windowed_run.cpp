// Long runs in the window against the headless runner on the same input: the curvature
// step "0.01" (the step box's default, a step of 0.01 micro, so tens of thousands of
// loading steps), default settings with the pauses at watch strains and at the live load
// off, the solver text file written in both. Each iteration runs the headless runner
// (kova_run, a process of its own, as the tests start it) and then the same input in the
// real main window (offscreen) with every window of a default run open and shown normal:
// the cases with a goal make five such pairs, alternating the two, in the same window
// (pin the bench to two cores with taskset when comparing).
// The window runs with the program's own ports for the status bar (the main window's
// panels) and for sound (QtSound, "Sound at Convergence" on as by default, on a short wave
// file of the bench's own, since the media folder is not the program's here); only the
// message boxes (the start question takes its default, OK) and the event pump (the
// program's, noting the run's progress after each pass) are the bench's.
//   WindowedRun/rc-beam            examples/rc-beam.inp
//   WindowedRun/rc-beam-no-sound-file  the same with the convergence sound's file missing
//   WindowedRun/rc-beam-twice      the same as rc-beam, run twice in the same window:
//                                  "second_run_MB", how much the process grew over the
//                                  second run, at most 5 % of the first run's peak (two
//                                  pairs are no median: the time goal is the other cases')
//   WindowedRun/pretensioned-beam  examples/pretensioned-beam.inp
//   WindowedRun/long-layers600     a 300 x 600 section in 600 Solid layers of 1 mm on a
//                                  stress-strain file (no tension, a parabola up to 0.002,
//                                  then a plateau) with four D22 bars, 100 half-span
//                                  segments: 200 000 loading steps to the end of range 3
//                                  (several minutes: `make bench` leaves it out, `make
//                                  bench-long` runs it alone)
// Goals: the window's run at most 2 x the headless run ("ratio", the median of the pairs;
// "ratio_min" and "ratio_max" beside it); for long-layers600 also the
// last tenth of the loading steps at most 1.3 x as long as the first tenth ("tenths"). A
// goal missed is reported as the case's error.
// Reported: the windowed run's time (the benchmark's time), the headless run's
// ("headless_s"), the loading steps of each ("steps", "headless_steps"), the refresh
// clock's frames and the median time of one in the first and the last tenth of the
// loading steps ("frame_ms_first", "frame_ms_last"), the peak memory of the bench process ("peak_MB", the windowed run's
// process) and of the headless runner ("headless_peak_MB", its own, read while it runs),
// each also per loading step
// ("peak_KB_step", "headless_peak_KB_step") and the one over the other ("peak_ratio"),
// the same of the memory each process holds of its own, the pages of mapped files (the
// libraries' code, fonts) left out ("peak_anon_MB", "headless_peak_anon_MB", the largest
// sampled at each frame and every 10 ms, and "peak_anon_ratio"),
// the bench process's memory with the window open before the first run ("start_MB") and
// what it holds over that once the runs are over and every window has closed ("closed_MB",
// "closed_anon_MB"),
// and the sound players the sound port holds
// after the run ("players"). Run one case at a time with --benchmark_filter for each
// case's own peak. The windowed run's solver text file must
// be the headless run's byte for byte, and its Solver table must hold every line of it:
// otherwise the case reports an error.
#include "app/document_commands.h"
#include "frame/window_port.h"
#include "bench_main.h"
#include "run_main_window.h"
#include "common/input_builder.h"
#include "common/run_windows.h"
#include "platform/gui/qt_ports.h"
#include "platform/gui/refresh_clock.h"
#include "platform/scripted.h"
#include "solver/solver_table.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace kova;

namespace {

const char* const kStep = "0.01";

QString examplePath(const char* name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// The 600-layer section's members in `dir`, built into `input`.
bool buildLayers600(const QString& dir, const QString& input) {
    const QString src = QDir(dir).filePath(QStringLiteral("layers600"));
    QDir().mkpath(src);
    // The concrete: stress, then strain, one point a line; no tension, the design
    // parabola of fc = 30 in eight lines up to 0.002, then a plateau up to a strain of 1.
    QByteArray ss = "0\t-1\n0\t0\n";
    for (int i = 1; i <= 8; ++i) {
        const double eta = i / 8.0;
        ss += QByteArray::number(30 * (2 * eta - eta * eta), 'g', 17) + '\t' +
              QByteArray::number(0.002 * eta, 'g', 17) + '\n';
    }
    ss += "30\t1\n";
    QByteArray solids = "Use | Output | Number | Width | Height | Area | Depth | Left | "
                        "Watch Strain | Unit Volume Weight | Type | Elastic Modulus | "
                        "Ultimate Stress\n";
    for (int i = 0; i < 600; ++i)
        solids += QByteArray("True | ") + (i == 0 ? "True" : "False") + " | 1 | 300 | 1 | 300 | " +
                  QByteArray::number(i + 0.5) + " | 0 | " + (i == 0 ? "0.002" : "") +
                  " | 2.35E-05 | {here}/concrete.ss | 30000 | 30\n";
    const QByteArray bars =
        "Use | Output | Number | Diameter | Area | Depth | Left | Watch Strain | Unit Volume "
        "Weight | Type | Elastic Modulus | Yield Stress | Yield Strain | Ultimate Stress | "
        "Ultimate Strain\n"
        "True | True | 1 | D22 | 387.1 | 540 | -105 | 0.001725 | 7.72E-05 | Design (JSCE) | "
        "200000 | 345 | 0.001725 | 490 | 2\n"
        "True | False | 1 | D22 | 387.1 | 540 | -35 | | 7.72E-05 | Design (JSCE) | 200000 | 345 "
        "| 0.001725 | 490 | 2\n"
        "True | False | 1 | D22 | 387.1 | 540 | 35 | | 7.72E-05 | Design (JSCE) | 200000 | 345 | "
        "0.001725 | 490 | 2\n"
        "True | False | 1 | D22 | 387.1 | 540 | 105 | | 7.72E-05 | Design (JSCE) | 200000 | 345 "
        "| 0.001725 | 490 | 2\n";
    const QByteArray beam = "Use | Total Span | Flexural Span | Shear Span | Half Span Fiber "
                            "Number | Half Span Fiber Length\nTrue | 6000 | 2000 | 2000 | 100 | 30\n";
    if (!writeText(QDir(src).filePath("concrete.ss"), ss) ||
        !writeText(QDir(src).filePath("Solid.txt"), solids) ||
        !writeText(QDir(src).filePath("Bar.txt"), bars) ||
        !writeText(QDir(src).filePath("Beam.txt"), beam))
        return false;
    QString error;
    return testing::buildInputFile(src, input, &error);
}

// A quarter of a second of a quiet tone, as a mono 16-bit PCM wave at 8 kHz.
QByteArray shortWave() {
    const quint32 samples = 2000, bytes = samples * 2;
    QByteArray w;
    const auto u32 = [&w](quint32 v) {
        for (int i = 0; i < 4; ++i)
            w += char((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&w](quint16 v) {
        w += char(v & 0xFF);
        w += char(v >> 8);
    };
    w += "RIFF";
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    for (quint32 i = 0; i < samples; ++i)
        u16(quint16(qint16(i % 16 < 8 ? 300 : -300)));
    return w;
}

// The resident memory of this process now, in MB.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A field of a process's status in MB ("VmHWM", "RssAnon": kB in the file; 0 once the
// process is gone).
double statusMegabytes(const QString& pid, const char* field) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The memory the process holds of its own (heap and other anonymous pages), without the
// pages of files it maps (the libraries' code, fonts), which the resident size counts.
double anonymousMegabytes() {
    return statusMegabytes(QStringLiteral("self"), "RssAnon");
}

double peakMegabytes(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_maxrss / 1024.0; // kB on Linux
}

int loadingSteps() {
    const platform::FlexGrid& g = solver::solverTable();
    return g.rows() - g.fixedRows() - 1;
}

// Two files hold the same bytes, and at least one. Read a piece at a time: the check must
// not add the files' size to the process's memory, which the case measures.
bool sameNonEmptyFiles(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    if (fa.size() == 0 || fa.size() != fb.size()) return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
    return true;
}

// Every line of the solver text file after its header is the Solver table's row of that
// step, cell by cell from the first value column. The file is read a line at a time.
bool tableHoldsTheText(const QString& path) {
    const platform::FlexGrid& g = solver::solverTable();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.readLine(); // the header
    int lines = 0;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
        if (!line.endsWith('\n') || ++lines > loadingSteps()) return false;
        QByteArray row;
        for (int c = 1; c < g.cols(); ++c)
            row += g.textMatrix(g.fixedRows() + lines - 1, c).toLatin1() + '\t';
        if (row + "\r\n" != line) return false;
    }
    return lines == loadingSteps();
}

// The time the first tenth and the last tenth of the loading steps took, from the
// (seconds, steps) samples of a run: the last tenth over the first.
double tenthsRatio(const std::vector<std::pair<double, int>>& samples, int steps) {
    const auto timeAt = [&](int step) { // the first sample at or past the step
        for (const auto& [s, n] : samples)
            if (n >= step) return s;
        return samples.empty() ? 0.0 : samples.back().first;
    };
    const int tenth = steps / 10;
    const double first = timeAt(tenth) - timeAt(1);
    const double last = timeAt(steps) - timeAt(steps - tenth);
    return first > 0 ? last / first : 0;
}

// The median time of the frames served while the run was between loading steps `from`
// and `to` (0 when none was).
double frameMedian(const std::vector<std::pair<int, double>>& frames, int from, int to) {
    std::vector<double> ms;
    for (const auto& [step, t] : frames)
        if (step >= from && step <= to) ms.push_back(t);
    if (ms.empty()) return 0;
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

// The headless runner on `input` with the settings file `ini`: its wall time in seconds
// and the loading steps of its last log row ("Solver end."), or -1 when it failed; and
// the tenths of its loading, from the solver text file's growth (in pieces of 64 bytes,
// about a third of a line: the solver's own pace along the run, for comparison).
struct HeadlessRun {
    double seconds = -1;
    int steps = -1;
    double tenths = 0; // as "tenths" of the window's run
    double peakMB = 0; // the runner's own peak memory
    double peakAnonMB = 0; // the largest of its anonymous memory, as sampled
};

// The peak resident memory of a running process in MB (0 once it is gone). The runner's
// own: the children's ru_maxrss also counts the pages of this process a fork copied.
double processPeakMegabytes(qint64 pid) {
    return statusMegabytes(QString::number(pid), "VmHWM");
}

HeadlessRun runHeadless(const QString& input, const QString& ini) {
    const QString text = input + ".txt";
    QFile::remove(text);
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(KOVA_HEADLESS_RUNNER),
            {QStringLiteral("--step"), QString::fromLatin1(kStep), input, ini});
    // The run's progress, from the solver text file growing by a line a step.
    std::vector<std::pair<double, int>> samples;
    double peak = 0, peakAnon = 0;
    while (!p.waitForFinished(10)) {
        if (p.state() == QProcess::NotRunning) break;
        samples.emplace_back(t.nsecsElapsed() / 1e9, int(QFileInfo(text).size() / 64));
        peak = std::max(peak, processPeakMegabytes(p.processId()));
        peakAnon = std::max(peakAnon, statusMegabytes(QString::number(p.processId()), "RssAnon"));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    HeadlessRun r;
    r.seconds = t.elapsed() / 1000.0;
    r.peakMB = peak;
    r.peakAnonMB = peakAnon;
    // "log  MESSAGE  CURVATURE STEPS ...", oldest first: the last one is the run's end.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 2 && f[0] == "log") r.steps = f[2].toInt();
    }
    r.tenths = tenthsRatio(samples, int(QFileInfo(text).size() / 64));
    return r;
}

// The program's pump, noting after each pass how many loading steps the run has made.
class SamplingPump final : public platform::EventPump {
public:
    std::function<void()> hook;
    void pump() override {
        real_.pump();
        if (hook) hook();
    }
    void waitForEvents(int maxMs) override { real_.waitForEvents(maxMs); }

private:
    platform::QtPump real_;
};

enum class SoundFile { Playable, Missing };

void WindowedRun(benchmark::State& state, const char* example, SoundFile soundFile) {
    QTemporaryDir dir;
    platform::ScopedPorts ports; // the start question takes its default, OK
    SamplingPump pump;
    platform::QtSound sound;
    platform::Ports p = platform::ports();
    p.pump = &pump;
    p.sound = &sound;
    platform::installPorts(p);
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    util::fncUtilIniWrite("Option", "FileSolver", "1");
    const QString wave = dir.filePath("convergence.wav");
    if (soundFile == SoundFile::Playable) writeText(wave, shortWave());
    util::fncUtilIniWrite("Option", "MessagesSoundConvergence", "1");
    util::fncUtilIniWrite("Option", "MessagesSoundConvergenceSound", wave);
    util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", kStep);
    testing::showRunWindowsNormal();
    // The headless runner takes a copy of the same settings.
    const QString ini = QDir(dir.path()).filePath("runner.ini");
    QFile::copy(QDir(dir.path()).filePath("Kova.ini"), ini);

    const QString windowed = dir.filePath("windowed.inp");
    const QString headless = dir.filePath("headless.inp");
    const bool built = example ? QFile::copy(examplePath(example), windowed)
                               : buildLayers600(dir.path(), windowed);
    if (!built || !QFile::copy(windowed, headless)) {
        state.SkipWithError("the input could not be made");
        return;
    }

    RunMainWindow main(1600, 1000);
    app::gui::MdiMain& window = main.window;
    if (window.stepBoxText() != QLatin1String(kStep) || !app::fncMdiOpenFile(windowed)) {
        state.SkipWithError("the input could not be opened on the step wanted");
        return;
    }

    const double startMB = residentMegabytes(); // the window open, before any run
    const double startAnonMB = anonymousMegabytes();
    double peakAnon = startAnonMB, headlessPeakAnon = 0; // sampled at every frame
    HeadlessRun h;
    int steps = 0, frames = 0;
    double tenths = 0, headlessPeak = 0;
    std::vector<double> ratios;        // window over headless, one a pair
    std::vector<std::pair<int, double>> frameTimes; // (loading steps, frame ms) of a run
    std::vector<double> residentAfter; // the process's memory after each run
    double firstPeak = 0;              // the process's peak after the first run
    for (auto _ : state) {
        h = runHeadless(headless, ini);
        if (h.seconds < 0) {
            state.SkipWithError("the headless runner failed");
            break;
        }
        QFile::remove(windowed + ".txt");
        std::vector<std::pair<double, int>> samples;
        samples.reserve(250000);
        frameTimes.clear();
        QElapsedTimer t;
        int seen = 0, framesSeen = platform::RefreshClock::instance().frames();
        pump.hook = [&] {
            const int framesNow = platform::RefreshClock::instance().frames();
            if (framesNow != framesSeen) {
                framesSeen = framesNow;
                peakAnon = std::max(peakAnon, anonymousMegabytes());
                frameTimes.emplace_back(loadingSteps(),
                                        platform::RefreshClock::instance().lastFrameMs());
            }
            const int now = loadingSteps();
            if (now == seen) return;
            if (now < seen) samples.clear(); // the table of the last run, laid out anew
            seen = now;
            samples.emplace_back(t.nsecsElapsed() / 1e9, now);
        };
        const int framesBefore = platform::RefreshClock::instance().frames();
        t.start();
        window.button(QStringLiteral("Start"))->trigger(); // returns when the run has ended
        platform::RefreshClock::instance().flush(); // the last state shown
        QApplication::processEvents();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        pump.hook = nullptr;
        steps = loadingSteps();
        frames = platform::RefreshClock::instance().frames() - framesBefore;
        tenths = tenthsRatio(samples, steps);
        ratios.push_back(t.nsecsElapsed() / 1e9 / h.seconds);
        headlessPeak = std::max(headlessPeak, h.peakMB);
        headlessPeakAnon = std::max(headlessPeakAnon, h.peakAnonMB);
        peakAnon = std::max(peakAnon, anonymousMegabytes());
        residentAfter.push_back(residentMegabytes());
        if (residentAfter.size() == 1) firstPeak = peakMegabytes(RUSAGE_SELF);
    }
    if (ratios.empty()) return;
    const double lastRatio = ratios.back();
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["ratio"] = sorted[sorted.size() / 2];
    state.counters["ratio_min"] = sorted.front();
    state.counters["ratio_max"] = sorted.back();
    state.counters["headless_s"] = h.seconds;
    state.counters["steps"] = steps;
    state.counters["headless_steps"] = h.steps;
    state.counters["frames"] = frames;
    state.counters["tenths"] = tenths;
    state.counters["frame_ms_first"] = frameMedian(frameTimes, 0, steps / 10);
    state.counters["frame_ms_last"] = frameMedian(frameTimes, steps - steps / 10, steps);
    state.counters["headless_tenths"] = h.tenths;
    state.counters["start_MB"] = startMB;
    state.counters["peak_MB"] = peakMegabytes(RUSAGE_SELF);
    state.counters["headless_peak_MB"] = headlessPeak;
    state.counters["peak_ratio"] = headlessPeak > 0 ? peakMegabytes(RUSAGE_SELF) / headlessPeak : 0;
    // The same of the memory each process holds of its own, without the mapped files:
    // the window's libraries alone are about 36 MB of resident pages the headless runner
    // does not map.
    state.counters["peak_anon_MB"] = peakAnon;
    state.counters["headless_peak_anon_MB"] = headlessPeakAnon;
    state.counters["peak_anon_ratio"] = headlessPeakAnon > 0 ? peakAnon / headlessPeakAnon : 0;
    state.counters["peak_KB_step"] = steps > 0 ? peakMegabytes(RUSAGE_SELF) * 1024 / steps : 0;
    state.counters["headless_peak_KB_step"] = h.steps > 0 ? headlessPeak * 1024 / h.steps : 0;
    state.counters["players"] = sound.players();
    // The second run's growth is reported whenever there is one; its goal is the
    // rc-beam-twice case's, run after rc-beam in the same process.
    const bool twice = residentAfter.size() == 2;
    if (residentAfter.size() >= 2) {
        state.counters["second_run_MB"] = residentAfter[1] - residentAfter[0];
        state.counters["first_ratio"] = ratios.front();
    }
    // The text and the table, before the windows close.
    const char* textError = nullptr;
    if (!sameNonEmptyFiles(windowed + ".txt", headless + ".txt"))
        textError = "the solver text files of the two runs differ";
    else if (!tableHoldsTheText(windowed + ".txt"))
        textError = "the Solver table does not hold the solver text file's lines";
    // The run's windows closed (the document's too): how much the process keeps of the
    // runs over what it held before the first.
    const bool closed = app::fncMdiWindowCloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.counters["closed_MB"] = residentMegabytes() - startMB;
    state.counters["closed_anon_MB"] = anonymousMegabytes() - startAnonMB;
    // A case with an error shows no counters: its figures go to the error stream as well.
    for (const auto& [name, counter] : state.counters)
        std::fprintf(stderr, "%s=%.4g ", name.c_str(), double(counter.value));
    std::fprintf(stderr, "window_s=%.3f\n", lastRatio * h.seconds);
    if (!closed) state.SkipWithError("the windows did not all close");
    else if (steps != h.steps) state.SkipWithError("the two runs made different numbers of steps");
    else if (!twice && state.counters["ratio"] > 2)
        state.SkipWithError("the window's run took more than 2 x the headless run");
    else if (!example && tenths > 1.3)
        state.SkipWithError("the last tenth of the steps took more than 1.3 x the first");
    else if (sound.players() > (soundFile == SoundFile::Playable ? 1 : 0))
        state.SkipWithError("the sound port holds more players than sound files");
    else if (twice && residentAfter[1] - residentAfter[0] > 0.05 * firstPeak)
        state.SkipWithError("the second run grew the process by more than 5 % of the first");
    else if (textError)
        state.SkipWithError(textError);
}

} // namespace

BENCHMARK_CAPTURE(WindowedRun, rc-beam, "rc-beam.inp", SoundFile::Playable)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(WindowedRun, rc-beam-no-sound-file, "rc-beam.inp", SoundFile::Missing)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(WindowedRun, rc-beam-twice, "rc-beam.inp", SoundFile::Playable)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(WindowedRun, pretensioned-beam, "pretensioned-beam.inp", SoundFile::Playable)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(WindowedRun, long-layers600, nullptr, SoundFile::Playable)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(5);

KOVA_GUI_BENCHMARK_MAIN()
