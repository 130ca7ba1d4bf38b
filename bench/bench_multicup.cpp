// links: ZtCore1 ZtCore1TestCommon
#include "BeverageFixture.h"
#include "QtBenchmarkMain.h"

#include "configuration/Configuration.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>
#include <vector>

namespace {

// A catalogue of 300 valid recipes with two customisations each; only the last recipe uses a column (5), so
// the other four columns walk the whole catalogue.
class MulticupCatalogue
{
public:
    MulticupCatalogue()
    {
        for (int i = 0; i < 300; ++i) {
            auto *recipe = new Recipe;
            ready = recipe->copy(&fixture.recipe, true) && ready;
            recipe->setDbId(1000 + i);
            recipe->setMulticupColumn(i == 299 ? 5 : -1);
            for (int c = 0; c < 2; ++c)
                recipe->addCustomization(
                    new RecipeCustomization(RecipeCustomization::CupSize, QStringLiteral("Cup size"), 2, 0, 0, 0, 0,
                        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconLevel, 0, 0));
            fixture.configuration()->appendLoadedRecipe(recipe);
        }
        for (int number = 1; number <= 5; ++number)
            columns.push_back(std::make_unique<multicup::Column>(number, number, nullptr, QString(), true));
    }

    BeverageFixture fixture;
    std::vector<std::unique_ptr<multicup::Column>> columns;
    bool ready = true; // every recipe copied from the fixture's
};

} // namespace

// Column::isUsed of the five columns, each answer computed again (the customisations changed before each round).
static void BM_ColumnIsUsedFirstCall(benchmark::State &state)
{
    MulticupCatalogue catalogue;
    if (!catalogue.ready) {
        state.SkipWithError("the catalogue could not be prepared");
        return;
    }
    Configuration *configuration = catalogue.fixture.configuration();
    for (auto _ : state) {
        emit configuration->customizationsChanged();
        int used = 0;
        for (auto const &column : catalogue.columns)
            used += column->isUsed();
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(BM_ColumnIsUsedFirstCall)->Unit(benchmark::kMicrosecond);

// Column::isUsed of the five columns once their answers are kept.
static void BM_ColumnIsUsedCached(benchmark::State &state)
{
    MulticupCatalogue catalogue;
    if (!catalogue.ready) {
        state.SkipWithError("the catalogue could not be prepared");
        return;
    }
    for (auto const &column : catalogue.columns)
        column->isUsed();
    for (auto _ : state) {
        int used = 0;
        for (auto const &column : catalogue.columns)
            used += column->isUsed();
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(BM_ColumnIsUsedCached)->Unit(benchmark::kMicrosecond);

// nextColumnToUse for each column of a turret where every column is connected to every other, all
// available and holding a cup type.
static void BM_NextColumnFullyConnected(benchmark::State &state)
{
    multicup::MulticupManager manager;
    QList<multicup::Column *> columns;
    for (int number = 1; number <= 5; ++number) {
        auto *column = new multicup::Column(
            number, number, nullptr, QStringLiteral(R"([{"1":2},{"2":3},{"3":4},{"4":5},{"5":2}])"), true);
        column->setMulticupCup(new multicup::MulticupCup(QStringLiteral("Cup"), 100, false, number, column));
        columns.append(column);
    }
    manager.setColumns(columns);
    for (auto _ : state) {
        for (multicup::Column const *column : qAsConst(columns))
            benchmark::DoNotOptimize(manager.nextColumnToUse(column));
    }
}
BENCHMARK(BM_NextColumnFullyConnected);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
