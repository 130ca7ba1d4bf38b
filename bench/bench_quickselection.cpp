// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"

#include "configuration/GeneralSettings.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"

#include <QObject>

// selectAllProducts over 300 beverages of 24 combinations each (two customisations and an upselling slot),
// switching them all on and off again in turn; no stored block makes every selection count its combinations.
static void BM_SelectAllProducts(benchmark::State &state)
{
    // Parent of the recipes, beverages and upselling items. It is declared before the settings and
    // so outlives the manager that is given the products.
    QObject owner;
    QList<Product *> products;
    for (int i = 0; i < 300; ++i) {
        auto *recipe = new Recipe(&owner);
        recipe->setDbId(i);
        for (auto type : { RecipeCustomization::Sugar, RecipeCustomization::CoffeeStrength }) {
            // Four values of sugar times three of strength make 12, and the upselling slot doubles
            // that to 24, so the 300 beverages have 7200 combinations.
            recipe->addCustomization(
                new RecipeCustomization(type, QStringLiteral("c"), type == RecipeCustomization::Sugar ? 4 : 3, 0, 0,
                    0.f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1));
        }
        auto *beverage = new Beverage(&owner);
        // The ids keep apart: recipes use 0 to 299, beverages 1000 to 1299 and upselling items
        // 5000 to 5299.
        beverage->setDbId(1000 + i);
        beverage->setRecipe(recipe);
        auto *item = new AbstractUpsellingItem(&owner);
        item->setDbId(5000 + i);
        beverage->addUpsellingItem(item, 1);
        products.append(beverage);
    }
    GeneralSettings settings;
    quickselection::QuickSelectionManager *manager = settings.quickSelectionManager();
    manager->load({}, products);
    bool select = true;
    for (auto _ : state) {
        manager->selectAllProducts(select);
        // Flipped each turn, since repeating the same call would ask for a state already reached.
        // Odd iterations switch on and even ones off, and the reported time averages the two.
        select = !select;
        benchmark::DoNotOptimize(manager->usedCodes());
    }
}
BENCHMARK(BM_SelectAllProducts)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
