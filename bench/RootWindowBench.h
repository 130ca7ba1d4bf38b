#pragma once

#include "GuiTestMain.h"
#include "RootWindowFixture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// Runs the registered benchmarks against one started root window, handed to them through root.
inline int runRootWindowBenchmarks(int argc, char **argv, RootWindowFixture *&root)
{
    RootWindowFixture::prepareApplication();
    ZT_GUI_APPLICATION(app)
    auto fixture = std::make_unique<RootWindowFixture>();
    if (!fixture->start()) {
        fprintf(stderr, "root window not started: %s\n", qPrintable(fixture->error()));
        return 1;
    }
    root = fixture.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    root = nullptr;
    return 0;
}
