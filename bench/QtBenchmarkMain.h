#pragma once

#include "LogNode.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Runs the registered benchmarks inside a Qt application with the log node up, for code that needs both.
inline int runQtBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
