// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"

#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/products/NutritionalInformation.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "product/NutritionalInformation.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>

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

// Each call starts as the event loop leaves it: nothing posted is still waiting.
void drainPostedEvents(benchmark::State &state)
{
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

// The nutritional values, images and allergens of every product (goal: no stall over 50 ms for 100 beverages).
void BM_AllProducts(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    gCoreEnv->userSelectionManager()->resetSelectedProduct();
    bridge::products::NutritionalInformation const nutrition(nullptr);
    for (auto _ : state) {
        drainPostedEvents(state);
        benchmark::DoNotOptimize(nutrition.allProducts());
    }
    double bits = 0;
    for (auto const &entry : nutrition.allProducts())
        bits += double(entry.second.bits.size());
    state.counters["beverages"] = double(gCoreEnv->configuration()->beverages().size());
    state.counters["bits"] = bits;
}
BENCHMARK(BM_AllProducts)->Unit(benchmark::kMillisecond);

// Anchor: the core's part alone, a custom recipe and its values for each beverage.
void BM_CustomRecipesAlone(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    selection->resetSelectedProduct();
    QList<Beverage *> const beverages = gCoreEnv->configuration()->beverages();
    for (auto _ : state) {
        drainPostedEvents(state);
        for (Beverage *beverage : beverages) {
            if (!beverage->recipe())
                continue;
            std::unique_ptr<Recipe> const recipe = selection->createCustomRecipe(beverage);
            QList<::NutritionalInformation *> const entries = recipe->computeNutritionalInformation(false);
            benchmark::DoNotOptimize(entries.size());
            qDeleteAll(entries);
        }
    }
}
BENCHMARK(BM_CustomRecipesAlone)->Unit(benchmark::kMillisecond);

// Anchor: the image store's part alone, each product's nutritional image.
void BM_NutritionalImagesAlone(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QList<Product *> const products = gCoreEnv->configuration()->products();
    for (auto _ : state) {
        drainPostedEvents(state);
        for (Product const *product : products)
            benchmark::DoNotOptimize(bridge::LocalImageStore::instance().getNutritionalImage(
                QStringLiteral("source_nutritional"), product->dbId()));
    }
}
BENCHMARK(BM_NutritionalImagesAlone)->Unit(benchmark::kMillisecond);

// Every slider at the most steps a stored customisation loads (255): temporary recipes of many choices each.
void BM_AllProductsLongSliders(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    gCoreEnv->userSelectionManager()->resetSelectedProduct();
    // The loaded values, put back afterwards: a shorter slider clamps its default and hundred-percent steps.
    struct Loaded
    {
        int steps;
        int defaultValue;
        int hundredPercentIndex;
    };
    QHash<RecipeCustomization *, Loaded> loaded;
    for (Beverage const *beverage : gCoreEnv->configuration()->beverages()) {
        if (Recipe const *const recipe = beverage->recipe()) {
            for (RecipeCustomization *customization : recipe->customizations())
                loaded.insert(customization,
                    { customization->stepsCount(), customization->defaultValue(),
                        customization->hundredPercentIndex() });
        }
    }
    for (auto entry = loaded.cbegin(); entry != loaded.cend(); ++entry)
        entry.key()->setStepsCount(255);
    bridge::products::NutritionalInformation const nutrition(nullptr);
    for (auto _ : state) {
        drainPostedEvents(state);
        benchmark::DoNotOptimize(nutrition.allProducts());
    }
    for (auto entry = loaded.cbegin(); entry != loaded.cend(); ++entry) {
        entry.key()->setStepsCount(entry->steps);
        entry.key()->setDefaultValue(entry->defaultValue);
        entry.key()->setHundredPercentIndex(entry->hundredPercentIndex);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["customizations"] = double(loaded.size());
}
BENCHMARK(BM_AllProductsLongSliders)->Unit(benchmark::kMillisecond);

} // namespace benchbridgenutrition

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
