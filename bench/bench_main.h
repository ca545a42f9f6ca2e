// The main of every benchmark program: the core's Qt objects need an application object;
// the widget benchmarks a QApplication on the offscreen platform (unless one is named).
// A program whose case reported an error (a goal's check failed, its input could not be
// made) exits with 1, so that `make bench` fails.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace kova::bench {

// The default display reporter, noting whether any run reported an error.
class ErrorNotingReporter final : public benchmark::BenchmarkReporter {
public:
    ErrorNotingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool failed() const { return failed_; }

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            failed_ = failed_ || run.error_occurred;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

private:
    benchmark::BenchmarkReporter* shown_;
    bool failed_ = false;
};

// Runs the cases the command line selects: 0 when none reported an error, else 1.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

} // namespace kova::bench

#define KOVA_BENCHMARK_MAIN()                                                                      \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        return kova::bench::runBenchmarks(argc, argv);                                             \
    }

#define KOVA_GUI_BENCHMARK_MAIN()                                                                  \
    int main(int argc, char** argv) {                                                              \
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");         \
        QApplication app(argc, argv);                                                              \
        return kova::bench::runBenchmarks(argc, argv);                                             \
    }
