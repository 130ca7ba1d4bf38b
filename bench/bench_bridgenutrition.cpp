// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"

#include "bridge/products/NutritionalInformation.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace benchbridgenutrition {

// The bridge over the real core with a group of 600 products (100 of them beverages) and 100 recipes, the
// ingredients on real canisters.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built
        = keptUntilExit(makeLargeGroupEnvironment("bench_bridgenutrition", [](ConfigurationGroupFixture &group) {
              group.products = 600;
              group.recipes = 100;
              group.statements.append(QStringLiteral(
                  "UPDATE Canister SET logical_id = CASE (SELECT COUNT(*) FROM Canister c WHERE c.id_canister <= "
                  "Canister.id_canister) % 3 WHEN 0 THEN 3 WHEN 1 THEN 2 ELSE 7 END"));
              group.statements.append(
                  QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT logical_id FROM Canister c WHERE "
                                 "c.id_canister_product = Ingredient.id_canister_product LIMIT 1)"));
          }));
    return built;
}

// The nutritional values, images and allergens of every product (target: under 200 ms for 100 beverages).
void BM_AllProducts(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    gCoreEnv->userSelectionManager()->resetSelectedProduct();
    bridge::products::NutritionalInformation const nutrition(nullptr);
    for (auto _ : state) {
        // Each call starts as the event loop leaves it: nothing posted is still waiting.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        benchmark::DoNotOptimize(nutrition.allProducts());
    }
    double bits = 0;
    for (auto const &entry : nutrition.allProducts())
        bits += double(entry.second.bits.size());
    state.counters["beverages"] = double(gCoreEnv->configuration()->beverages().size());
    state.counters["bits"] = bits;
}
BENCHMARK(BM_AllProducts)->Unit(benchmark::kMillisecond);

} // namespace benchbridgenutrition

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
