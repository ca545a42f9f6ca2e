// The main of every benchmark program: the core's Qt objects need an application object.
#pragma once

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
