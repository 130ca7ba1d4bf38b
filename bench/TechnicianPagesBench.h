#pragma once

#include "RootWindowBench.h"
#include "TechnicalPagesHost.h"

#include "TechnicalUser.h"
#include "menu/ServiceMenuTree.h"

#include <benchmark/benchmark.h>

#include <memory>

// A technician menu definition's pages in the started root window with the factory user logged in, one page loaded
// at a time when onePage (every open builds its page afresh); null, with the benchmark skipped, when the definition
// did not load.
inline std::unique_ptr<TechnicalPagesHost> technicianPages(benchmark::State &state, RootWindowFixture &root,
    char const *definition = TechnicalPagesHost::NewFenzo, bool onePage = false)
{
    auto pages = std::make_unique<TechnicalPagesHost>(root);
    if (!pages->load(definition) || !pages->tree()->logWithUserId(TechnicalUser::Factory)) {
        state.SkipWithError("the definition did not load");
        return nullptr;
    }
    if (onePage)
        pages->tree()->setMaxPagesLoaded(1);
    return pages;
}

// Ends a turn's timed work with the window's next frame, counted in the turn (withFrame) or not, and leaves the
// timing paused for the turn's checks (the caller resumes it); false, with the benchmark skipped, when no frame came.
inline bool frameThenPause(benchmark::State &state, RootWindowFixture &root, bool withFrame)
{
    if (!withFrame)
        state.PauseTiming();
    if (!root.waitForFrame()) {
        state.SkipWithError("no frame");
        return false;
    }
    if (withFrame)
        state.PauseTiming();
    return true;
}
