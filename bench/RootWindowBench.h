#pragma once

#include "GuiTestMain.h"
#include "RootWindowFixture.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

// Runs the registered benchmarks against one started fixture of the root window (RootWindowFixture or one built
// on it), handed to them through handle: make builds it once the application exists, ready prepares it after its
// start.
template <typename Fixture>
int runStartedBenchmarks(int argc, char **argv, Fixture *&handle, std::function<std::unique_ptr<Fixture>()> const &make,
    std::function<void(Fixture &)> const &ready = {})
{
    RootWindowFixture::prepareApplication();
    ZT_GUI_APPLICATION(app)
    std::unique_ptr<Fixture> const fixture = make();
    if (!fixture->start()) {
        fprintf(stderr, "root window not started: %s\n", qPrintable(fixture->error()));
        return 1;
    }
    if (ready)
        ready(*fixture);
    handle = fixture.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    handle = nullptr;
    return 0;
}

// The same against the application's root window itself.
inline int runRootWindowBenchmarks(int argc, char **argv, RootWindowFixture *&root)
{
    return runStartedBenchmarks<RootWindowFixture>(
        argc, argv, root, [] { return std::make_unique<RootWindowFixture>(); });
}

// The same against the root window over the group as changed by group (none: the factory group), with the technician
// menu open to every user (no access management); ready prepares the rest after the start.
inline int runTechnicianBenchmarks(int argc, char **argv, RootWindowFixture *&root,
    std::function<void(ConfigurationGroupFixture &)> const &group = {},
    std::function<void(RootWindowFixture &)> const &ready = {})
{
    return runStartedBenchmarks<RootWindowFixture>(
        argc, argv, root,
        [group] {
            RootWindowOptions options;
            options.group = group;
            return std::make_unique<RootWindowFixture>(options);
        },
        [ready](RootWindowFixture &fixture) {
            fixture.environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
            if (ready)
                ready(fixture);
        });
}
