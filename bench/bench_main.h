// The main of every benchmark program: the core's Qt objects need an application object;
// the widget benchmarks a QApplication on the offscreen platform (unless one is named).
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define KOVA_BENCHMARK_MAIN()                                                                      \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                          \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }

#define KOVA_GUI_BENCHMARK_MAIN()                                                                  \
    int main(int argc, char** argv) {                                                              \
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");         \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;                          \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
