// What the process keeps of the documents it has run, once Window > Close All has closed
// their windows: the real main window (offscreen), run from the event loop as the program
// runs its command line and its menu items, with the program's own ports for the event
// pump and the status bar; the message boxes take their defaults (the start question OK),
// the pauses at watch strains and at the live load are off, the curvature step is the
// step box's default, 0.01.
//   DocumentList/rc-pt-20     one copy of examples/rc-beam.inp from the command line, Close
//                             All; then a list of twenty from the command line (copies of
//                             rc-beam.inp and pretensioned-beam.inp, alternating), Close All
//   DocumentList/open-each-10 File > Open of one copy of rc-beam.inp and Start, ten times
//                             (each Open closes the last run's windows first), Close All
// Goal (rc-pt-20): after the list the process holds at most 4 MiB more than after the one
// document ("list_over_one_MB", resident memory). What the process keeps after Close All
// is one document's worth (the object records, the working copy, the program's own
// windows) whatever the number of documents; a list leaves more only where the allocator
// cannot hand back pages it shares with memory still in use, and in the pages of code the
// second example reads. About 1.5 MiB here; 4 MiB, some 8 % of the resident memory after
// one document, leaves room for how the heap happens to be laid out, and is missed by a
// list that keeps every document's windows until it ends (5.3 MiB).
// A goal missed is reported as the case's error.
// Reported: the resident memory after the first Close All ("one_MB") and after the last
// ("list_MB"), the one over the other ("list_over_one_MB", per document
// "list_KB_document"), the same of the process's own memory without the pages of mapped
// files ("one_anon_MB", "list_anon_MB", "list_over_one_anon_MB"), the peak ("peak_MB");
// for open-each-10 also the resident memory at the end of each run (its windows open),
// grown per run from the second run on ("open_KB_run", a least-squares slope). Run one case at a time with
// --benchmark_filter for each case's own peak.
#include "app/batch_runs.h"
#include "bench_main.h"
#include "run_main_window.h"
#include "frame/dispatcher.h"
#include "platform/gui/qt_ports.h"
#include "platform/scripted.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace kova;

namespace {

QString examplePath(const char* name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

// A field of this process's status in MB ("VmRSS", "RssAnon": kB in the file).
double statusMegabytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0; // kB on Linux
}

struct Memory {
    double resident = 0;  // MB
    double anonymous = 0; // MB, without the pages of mapped files
};

Memory memoryNow() {
    return {statusMegabytes("VmRSS"), statusMegabytes("RssAnon")};
}

// Runs `body` from the event loop, as a timer or a menu item runs a command.
void fromEventLoop(app::gui::MdiMain& window, const std::function<void()>& body) {
    QEventLoop loop;
    QTimer::singleShot(0, &window, [&] {
        body();
        loop.quit();
    });
    loop.exec();
}

// The event loop until no child window is left, then once more for the work the closing
// left for it; false when windows stayed.
bool settleAfterClosing(app::gui::MdiMain& window) {
    for (int pass = 0; pass < 1000; ++pass) {
        QApplication::processEvents();
        if (window.mdiArea()->findChildren<QMdiSubWindow*>().isEmpty()) {
            QApplication::processEvents();
            return true;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return false;
}

// Window > Close All through its menu item, then the loop until the windows have gone.
bool closeAll(app::gui::MdiMain& window) {
    QAction* item = window.item(QStringLiteral("mnuWindowAll"), 2);
    if (!item || !item->isEnabled()) return false;
    fromEventLoop(window, [item] { item->trigger(); });
    return settleAfterClosing(window);
}

enum class Road { CommandLine, OpenEach };

void DocumentList(benchmark::State& state, Road road, int documents) {
    QTemporaryDir dir;
    platform::ScopedPorts ports; // the boxes take their defaults
    platform::QtPump pump;
    platform::Ports p = platform::ports();
    p.pump = &pump;
    platform::installPorts(p);
    util::setSettingsFolder(dir.path());
    util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
    util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
    // No sound: the bench's folder has no media folder of the program's.
    for (const char* key : {"MessagesSoundStart", "MessagesSoundEnd", "MessagesSoundConvergence"})
        util::fncUtilIniWrite("Option", key, "0");
    util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "0.01");

    QStringList files; // the first alone, then the list
    for (int i = 0; i <= documents; ++i) {
        const bool pretensioned = road == Road::CommandLine && i % 2 == 0 && i > 0;
        files << dir.filePath(QStringLiteral("%1%2.inp").arg(pretensioned ? "pt" : "rc").arg(i));
        if (!QFile::copy(examplePath(pretensioned ? "pretensioned-beam.inp" : "rc-beam.inp"),
                         files.last())) {
            state.SkipWithError("the inputs could not be made");
            return;
        }
    }

    RunMainWindow main(1600, 1000);
    app::gui::MdiMain& window = main.window;
    // One document, opened and started as the road does it.
    const auto runOne = [&](const QString& file) {
        if (road == Road::CommandLine) {
            fromEventLoop(window, [&] { app::processCommandLine({file}); });
            return;
        }
        ports.files.choose({file});
        fromEventLoop(window, [] { app::dispatchCommand(QStringLiteral("mnuFileManage"), 1); });
        fromEventLoop(window, [] { app::dispatchCommand(QStringLiteral("mnuFileJob"), 0); });
    };

    Memory one, list;
    std::vector<double> afterOpen; // the road OpenEach: resident MB at the end of each run
    bool closed = true;
    for (auto _ : state) {
        runOne(files.first());
        closed = closeAll(window) && closed;
        one = memoryNow();
        if (road == Road::CommandLine) {
            const QStringList rest = files.mid(1);
            fromEventLoop(window, [&] { app::processCommandLine(rest); });
        } else {
            for (const QString& file : files.mid(1)) {
                runOne(file);
                afterOpen.push_back(memoryNow().resident);
            }
        }
        closed = closeAll(window) && closed;
        list = memoryNow();
    }
    const double over = list.resident - one.resident;
    state.counters["one_MB"] = one.resident;
    state.counters["list_MB"] = list.resident;
    state.counters["list_over_one_MB"] = over;
    state.counters["list_KB_document"] = over * 1024 / documents;
    state.counters["one_anon_MB"] = one.anonymous;
    state.counters["list_anon_MB"] = list.anonymous;
    state.counters["list_over_one_anon_MB"] = list.anonymous - one.anonymous;
    state.counters["peak_MB"] = peakMegabytes();
    if (afterOpen.size() >= 3) {
        // Least squares over the runs from the second on: the first warms what stays.
        const size_t n = afterOpen.size() - 1;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < n; ++i) {
            const double x = double(i), y = afterOpen[i + 1];
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        state.counters["open_KB_run"] = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 1024;
    }
    // A case with an error shows no counters: its figures go to the error stream as well.
    for (const auto& [name, counter] : state.counters)
        std::fprintf(stderr, "%s=%.4g ", name.c_str(), double(counter.value));
    std::fprintf(stderr, "\n");
    if (!closed)
        state.SkipWithError("the windows did not all close");
    else if (road == Road::CommandLine && over > 4)
        state.SkipWithError("after the list the process holds more than 4 MiB over one document");
}

} // namespace

BENCHMARK_CAPTURE(DocumentList, rc-pt-20, Road::CommandLine, 20)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(DocumentList, open-each-10, Road::OpenEach, 10)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

KOVA_GUI_BENCHMARK_MAIN()
