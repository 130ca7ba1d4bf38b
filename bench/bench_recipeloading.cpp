// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "LoaderFixture.h"
#include "LoaderRows.h"
#include "LogTestHelpers.h"
#include "QtBenchmarkMain.h"

#include "configuration/PhysicalMachine.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"

#include <QTemporaryDir>

#include <memory>

namespace {

int const Recipes = 300;
int const StepsPerRecipe = 5;
int const IngredientsPerStep = 2;
int const AdjustmentsPerRecipe = 2;

QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

// A configuration group holding 300 recipes of five linked steps, two ingredients per step and two
// adjustments per recipe, written once per run.
LoaderFixture *catalogue()
{
    static std::unique_ptr<LoaderFixture> fixture = [] {
        initTestPaths(root());
        auto created = std::make_unique<LoaderFixture>();
        LoaderRows rows(*created);
        if (!created->isReady() || !rows.clearRecipes() || !created->run({ QStringLiteral("BEGIN") }))
            return std::unique_ptr<LoaderFixture>();
        QList<int> customizations;
        for (int c = 0; c < 2; ++c)
            customizations << rows.insert(QStringLiteral("Customization"),
                { { QStringLiteral("label"), QStringLiteral("Customisation %1").arg(c) },
                    { QStringLiteral("value_type"), 1 }, { QStringLiteral("step_count"), 5 } });
        for (int r = 0; r < Recipes; ++r) {
            int const recipe = rows.insert(
                QStringLiteral("Recipe"), { { QStringLiteral("name"), QStringLiteral("Recipe %1").arg(r) } });
            int previous = 0;
            for (int s = 0; s < StepsPerRecipe; ++s) {
                previous = rows.step(QStringLiteral("Instant_Preparation_Step"), 3, {}, recipe, previous);
                for (int i = 0; i < IngredientsPerStep; ++i)
                    rows.ingredient(QStringLiteral("Instant_Ingredient"), previous, 2 + i, 40 + i);
            }
            for (int a = 0; a < AdjustmentsPerRecipe; ++a) {
                rows.insert(QStringLiteral("Customization_link_Recipe"),
                    { { QStringLiteral("id_recipe"), recipe },
                        { QStringLiteral("id_customization"), customizations.at(a) } });
                int const adjustment = rows.insert(QStringLiteral("Customization_Adjustment"),
                    { { QStringLiteral("id_customization"), customizations.at(a) },
                        { QStringLiteral("id_recipe"), recipe } });
                rows.insert(QStringLiteral("Total_Quantity_Adjustment"),
                    { { QStringLiteral("id_customization_adjustment"), adjustment },
                        { QStringLiteral("quantity_variation"), 1 }, { QStringLiteral("extreme"), 20 } });
            }
        }
        if (!created->run({ QStringLiteral("COMMIT") }))
            return std::unique_ptr<LoaderFixture>();
        return created;
    }();
    return fixture.get();
}

} // namespace

// The configuration's load of every recipe: all steps and ingredients, each recipe filled from its links, its
// customisations and adjustments, the unclaimed steps deleted.
static void BM_LoadAllRecipes(benchmark::State &state)
{
    LoaderFixture *fixture = catalogue();
    if (!fixture) {
        state.SkipWithError("no catalogue");
        return;
    }
    ConfigurationLoader *loader = fixture->loader();
    for (auto _ : state) {
        PhysicalMachine machine;
        QList<AbstractPreparationStep *> pool = loader->loadPreparationSteps(&machine);
        loader->fillIngredientInSteps(pool, machine);
        QList<AbstractPreparationStep *> unclaimed = pool;
        QList<Recipe *> recipes = loader->loadRecipes();
        for (Recipe *recipe : qAsConst(recipes)) {
            QMap<int, int> links = loader->getRecipeStepIds(recipe->dbId());
            ConfigurationLoader::fillRecipe(recipe, links, pool, unclaimed);
        }
        for (Recipe *recipe : qAsConst(recipes))
            loader->fillCustomizationInRecipe(recipe, pool, unclaimed);
        qDeleteAll(unclaimed);
        if (recipes.size() != Recipes || recipes.last()->stepCount() != StepsPerRecipe)
            state.SkipWithError("recipes not loaded whole");
        qDeleteAll(recipes);
    }
}
BENCHMARK(BM_LoadAllRecipes)->Unit(benchmark::kMillisecond);

// One recipe built from the database, which reads every step and ingredient of it.
static void BM_LoadAndFillRecipe(benchmark::State &state)
{
    LoaderFixture *fixture = catalogue();
    if (!fixture) {
        state.SkipWithError("no catalogue");
        return;
    }
    int const id = fixture->value(QStringLiteral("SELECT MAX(id_recipe) FROM Recipe")).toInt();
    for (auto _ : state) {
        PhysicalMachine machine;
        std::unique_ptr<Recipe> recipe(fixture->loader()->loadAndFillRecipe(id, &machine));
        if (!recipe || recipe->stepCount() != StepsPerRecipe)
            state.SkipWithError("recipe not loaded");
    }
}
BENCHMARK(BM_LoadAndFillRecipe)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
