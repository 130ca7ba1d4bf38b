#pragma once

#include "ConfigurationGroupFixture.h"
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

// Leaves the measured page for another, outside the timing, so that the next open of the measured page builds it
// afresh; false, with the benchmark skipped, when the other page did not come.
inline bool leaveForOtherPage(benchmark::State &state, RootWindowFixture &root, TechnicalPagesHost &pages, int other)
{
    state.PauseTiming();
    if (!pages.open(other) || !root.waitForFrame()) {
        state.SkipWithError("the other page did not open");
        return false;
    }
    state.ResumeTiming();
    return true;
}

// The editor pages group's valid beverage "Cappuccino" copied ("Bench beverage 001" ...) into the catalogue and
// the configurations that hold it, until the group has that many valid beverages.
inline void copyValidBeverage(ConfigurationGroupFixture &group, int beverages)
{
    QString const source = QStringLiteral(
        "(SELECT id_product FROM Product WHERE type = 1 AND json_extract(data, '$.product.name') = 'Cappuccino')");
    group.statements << QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Product (type, data, source, source_hash, selection_number) SELECT type, json_set(data, "
        "'$.product.name', 'Bench beverage ' || printf('%03d', i)), source, source_hash, 9000 + i FROM Product, n "
        "WHERE id_product = %2")
                            .arg(beverages - 2)
                            .arg(source);
    group.statements << QStringLiteral(
        "INSERT INTO Configuration_link_Beverage_link_Recipe (id_configuration, id_product, id_playlist, "
        "id_recipes_list) SELECT l.id_configuration, p.id_product, -1, l.id_recipes_list FROM Product p, "
        "Configuration_link_Beverage_link_Recipe l WHERE json_extract(p.data, '$.product.name') LIKE 'Bench "
        "beverage %' AND l.id_product = %1")
                            .arg(source);
}
