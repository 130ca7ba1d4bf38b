#pragma once

#include "LogNode.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

// What a benchmark program releases while its application still runs: a fixture whose threads the application's
// end waits for must be gone by then, or the program never exits.
inline std::vector<std::function<void()>> &benchmarkCleanups()
{
    static std::vector<std::function<void()>> cleanups;
    return cleanups;
}

// Keeps the object until the benchmarks have run; a null object stays null.
template <typename T> T *keptUntilExit(std::unique_ptr<T> object)
{
    T *const kept = object.release();
    if (kept)
        benchmarkCleanups().push_back([kept] { delete kept; });
    return kept;
}

// Runs the registered benchmarks in a GUI application (offscreen unless a platform is set) with the log node up.
inline int runGuiBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto cleanup = benchmarkCleanups().rbegin(); cleanup != benchmarkCleanups().rend(); ++cleanup)
        (*cleanup)();
    benchmarkCleanups().clear();
    return 0;
}
