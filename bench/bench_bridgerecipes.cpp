// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"
#include "SqliteShell.h"

#include "bridge/products/Customizations.h"
#include "bridge/products/Recipes.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Beverage.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace benchbridgerecipes {

// The bridge over the real core with a group of 200 products, 200 recipes and 50 categories current.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built
        = keptUntilExit(makeLargeGroupEnvironment("bench_bridgerecipes", [](ConfigurationGroupFixture &group) {
              group.recipes = 200;
              // The customisations get real kinds and icons, so that they convert.
              group.statements.append(QStringLiteral(
                  "UPDATE Customization SET value_type = CASE (SELECT COUNT(*) FROM Customization c WHERE "
                  "c.id_customization <= Customization.id_customization) WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 THEN 4 "
                  "ELSE 22 END, icon_type = 0, step_count = 3, default_value = 1, hundred_percent_index = 1"));
              // The espresso steps' pressure current gets a real value, so that their ingredients convert.
              group.statements.append(QStringLiteral("UPDATE Espresso_Preparation_Step SET current_press = 1"));
          }));
    return built;
}

// Every recipe of the large catalogue through the recipes accessor, keyed by id (target: under 50 ms).
void BM_Recipes(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::products::Recipes const recipes(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(recipes.recipes());
    state.counters["recipes"] = double(recipes.recipes().size());
    state.counters["typedStrings"] = sqliteshell::run(environment()->currentGroupFile(),
        QStringLiteral(
            "SELECT (SELECT count(*) FROM Typed_Strings) + (SELECT count(*) FROM Typed_Strings_Translations)"))
                                         .trimmed()
                                         .toDouble();
}
BENCHMARK(BM_Recipes)->Unit(benchmark::kMillisecond);

// The customisations of the selected beverage's custom recipe.
void BM_CurrentCustomizations(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    for (Product *product : gCoreEnv->configuration()->products()) {
        auto *const beverage = qobject_cast<Beverage *>(product);
        if (beverage && beverage->recipe() && !beverage->recipe()->customizations().isEmpty()) {
            selection->setSelectedProduct(beverage);
            // The group's beverages do not pass the validity check: the custom recipe is taken over as a
            // selection would.
            if (selection->selectedCustomRecipe()->customizations().isEmpty()
                && !selection->selectedCustomRecipe()->copy(beverage->recipe(), true)) {
                state.SkipWithError("the custom recipe was not taken over");
                return;
            }
            break;
        }
    }
    bridge::products::Customizations const customizations(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(customizations.currentCustomizations());
    state.counters["customizations"] = double(customizations.currentCustomizations()->size());
    selection->resetSelectedProduct();
}
BENCHMARK(BM_CurrentCustomizations)->Unit(benchmark::kMicrosecond);

// A beverage's ingredients summed per logical ingredient while another beverage is selected: a custom recipe
// is built and deleted on each call.
void BM_BeverageIngredientsNotSelected(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    gCoreEnv->userSelectionManager()->resetSelectedProduct();
    Beverage const *beverage = nullptr;
    for (Beverage const *candidate : gCoreEnv->configuration()->beverages()) {
        if (candidate->recipe() && !candidate->recipe()->preparationStepsConst().isEmpty()) {
            beverage = candidate;
            break;
        }
    }
    if (!beverage) {
        state.SkipWithError("no beverage with steps");
        return;
    }
    bridge::products::Recipes const recipes(nullptr);
    kio::ProductDbId const id(static_cast<std::uint32_t>(beverage->dbId()));
    for (auto _ : state)
        benchmark::DoNotOptimize(recipes.beverageIngredients(id));
    state.counters["ingredients"] = double(recipes.beverageIngredients(id).size());
}
BENCHMARK(BM_BeverageIngredientsNotSelected)->Unit(benchmark::kMicrosecond);

} // namespace benchbridgerecipes

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
