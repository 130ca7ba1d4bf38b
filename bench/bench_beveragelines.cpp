// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "RecipeFixture.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>
#include <vector>

// checkExecutiveLinesWithCustomizations for 100 displayed beverages, each with six customisations that move
// Executive lines (5 x 5 x 5 x 3 x 3 x 2 = 2250 combinations) and the lines of the four time bands.
static void BM_ExecutiveLinesWithCustomizations(benchmark::State &state)
{
    using RC = RecipeCustomization;
    RecipeFixture fixture;
    struct Shape
    {
        RC::CustomizationType type;
        int steps;
    };
    std::vector<Shape> const shapes { { RC::CoffeeStrength, 5 }, { RC::Sugar, 5 }, { RC::Milk, 5 }, { RC::CupSize, 3 },
        { RC::Chocolate, 3 }, { RC::CupType, 2 } };
    std::vector<std::unique_ptr<Recipe>> recipes;
    std::vector<std::unique_ptr<Beverage>> beverages;
    for (int i = 0; i < 100; ++i) {
        auto recipe = std::make_unique<Recipe>();
        recipe->setDbId(i);
        for (Shape const &shape : shapes) {
            auto *customization = new RC(shape.type, QStringLiteral("custom"), shape.steps, 1, 1, 10.f, 1 + i % 3,
                RC::DosageAdjustment, RC::IconLevel, 0, 1);
            recipe->addCustomization(customization);
        }
        auto beverage = std::make_unique<Beverage>();
        beverage->setDbId(i);
        beverage->setRecipe(recipe.get());
        recipes.push_back(std::move(recipe));
        beverages.push_back(std::move(beverage));
    }
    QList<int> const lines { 5, 6, 7, 8 };
    for (auto _ : state) {
        long count = 0;
        for (auto const &beverage : beverages)
            count += beverage->checkExecutiveLinesWithCustomizations(lines).count();
        benchmark::DoNotOptimize(count);
    }
    for (auto const &beverage : beverages)
        beverage->deleteRecipe();
}
BENCHMARK(BM_ExecutiveLinesWithCustomizations)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
