// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "QtBenchmarkMain.h"
#include "RecipeLoadingCatalogue.h"

#include "configuration/PhysicalMachine.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"

#include <memory>

using namespace recipeloadingbench;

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
        // Made anew each round and declared ahead of the steps and recipes, so it outlives them:
        // they were loaded against its address and are deleted before the round ends.
        PhysicalMachine machine;
        QList<AbstractPreparationStep *> pool = loader->loadPreparationSteps(&machine);
        loader->fillIngredientInSteps(pool, machine);
        // Starts as a second list of the same pointers. Both filling passes below receive it next
        // to the pool, and what is left in it afterwards belongs to no recipe.
        QList<AbstractPreparationStep *> unclaimed = pool;
        QList<Recipe *> recipes = loader->loadRecipes();
        for (Recipe *recipe : qAsConst(recipes)) {
            QMap<int, int> links = loader->getRecipeStepIds(recipe->dbId());
            ConfigurationLoader::fillRecipe(recipe, links, pool, unclaimed);
        }
        for (Recipe *recipe : qAsConst(recipes))
            loader->fillCustomizationInRecipe(recipe, pool, unclaimed);
        // Has to wait for both passes, since the second may still claim steps. From here on the
        // pool holds dangling pointers and must not be read.
        qDeleteAll(unclaimed);
        // The size is compared first, so last() is not called on a list of the wrong length. An
        // error here doesn't leave the loop, so the recipes are still deleted.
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
    // Queried once ahead of the loop, so that the lookup isn't timed.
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
