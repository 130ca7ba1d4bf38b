#pragma once

#include "LogNode.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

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
    return 0;
}
