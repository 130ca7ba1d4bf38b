// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "QtBenchmarkMain.h"
#include "RecipeLoadingCatalogue.h"

#include "loader/EditorConfigurationLoader.h"

#include "configuration/PhysicalMachine.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>

using namespace recipeloadingbench;

namespace {

// Sets both how many rows the fixture inserts and how many matches the benchmark expects, so the
// two stay in step.
int const Promotions = 500;

// A copy of the fixture group with 500 promotions, each naming three products; one in ten names product 5.
LoaderFixture *promotionGroup()
{
    // The lambda runs on the first call only. Its result is kept even when it is null, so a failed
    // set-up is not tried again. The static keeps ownership and callers get a plain pointer they
    // must not delete.
    static std::unique_ptr<LoaderFixture> fixture = [] {
        initTestPaths(root());
        auto created = std::make_unique<LoaderFixture>();
        LoaderRows rows(*created);
        // One transaction around all the inserts spares a commit for each row.
        if (!created->isReady() || !created->run({ QStringLiteral("BEGIN") }))
            return std::unique_ptr<LoaderFixture>();
        for (int p = 0; p < Promotions; ++p) {
            // p = 0, 10, ... 490 name product 5, which makes 50 promotions. The other ids start at
            // 101, 1000 and 2000, so no other row can match by accident.
            int const first = p % 10 == 0 ? 5 : 100 + p;
            QString const data = QStringLiteral(
                R"({"product":{"name":"Promotion %1"},"promotion":{"first_product_id":%2,"second_product_id":%3,)"
                R"("third_product_id":%4}})")
                                     .arg(p)
                                     .arg(first)
                                     .arg(1000 + p)
                                     .arg(2000 + p);
            if (rows.insert(
                    QStringLiteral("Product"), { { QStringLiteral("type"), 4 }, { QStringLiteral("data"), data } })
                < 0)
                return std::unique_ptr<LoaderFixture>();
        }
        if (!created->run({ QStringLiteral("COMMIT") }))
            return std::unique_ptr<LoaderFixture>();
        return created;
    }();
    return fixture.get();
}

} // namespace

// The promotions that name a product, among 500 stored ones.
static void BM_DependentPromotionIds(benchmark::State &state)
{
    LoaderFixture *fixture = promotionGroup();
    if (!fixture) {
        state.SkipWithError("no promotions");
        return;
    }
    EditorConfigurationLoader loader;
    loader.setDatabase(fixture->database());
    loader.setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
    for (auto _ : state) {
        QSet<int> const found = loader.dependentPromotionIds(5);
        // A lower bound, 500 / 10 = 50, so promotions the group already held do not fail the
        // check.
        if (found.size() < Promotions / 10)
            state.SkipWithError("promotions not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_DependentPromotionIds)->Unit(benchmark::kMillisecond);

// The editor's load of every recipe of the 300-recipe group, against bench_recipeloading's BM_LoadAllRecipes.
static void BM_EditorLoadRecipes(benchmark::State &state)
{
    LoaderFixture *fixture = catalogue();
    if (!fixture) {
        state.SkipWithError("no catalogue");
        return;
    }
    EditorConfigurationLoader loader;
    loader.setDatabase(fixture->database());
    loader.setConfigurationId(ConfigurationGroupFixture::FirstConfigurationId);
    QObject owner;
    // Loaded once ahead of the loop, so the measured time leaves the customizations out.
    QList<RecipeCustomization *> const customizations = loader.loadCustomizations(&owner);
    for (auto _ : state) {
        // A new machine for each pass, so no load finds what an earlier one left in it. Making and
        // destroying it is timed.
        PhysicalMachine machine;
        QList<Recipe *> recipes = loader.loadRecipes(customizations, &machine);
        // The size is compared first, so last() is not reached on an empty list.
        if (recipes.size() != Recipes || recipes.last()->stepCount() != StepsPerRecipe)
            state.SkipWithError("recipes not loaded whole");
        // The loaded recipes are deleted here, while the machine they were loaded with still
        // exists; this too is timed.
        qDeleteAll(recipes);
    }
}
BENCHMARK(BM_EditorLoadRecipes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
