// links: ZtCore1 ZtCore1TestCommon
#include "ExportFixture.h"
#include "QtBenchmarkMain.h"

#include "filesystemutility/FileSystemUtility.h"
#include "product/Beverage.h"
#include "product/BeveragesTableExporter.h"
#include "product/SelectionNumberAdapter.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"

#include <QObject>

#include <memory>

namespace {

// A beverage the configuration lists as available without a machine behind its recipe.
class AvailableBeverage : public Beverage
{
public:
    using Beverage::Beverage;
    bool isValid() const override { return true; }
};

// 300 products, each an available beverage with a recipe of two instant steps of one powder each.
void addProducts(ExportFixture &fixture, QObject *owner, Pump const *pump)
{
    for (int i = 0; i < 300; ++i) {
        auto *recipe = new Recipe(owner);
        recipe->setName(QStringLiteral("Recipe %1").arg(i));
        for (int s = 0; s < 2; ++s) {
            auto *step = new InstantPreparationStep(pump);
            step->setDescription(QStringLiteral("Step %1").arg(s));
            step->addIngredient(new InstantIngredient(Canister::ChocolateCanister, 60 + s));
            recipe->addPreparationStep(step);
        }
        auto *beverage = new AvailableBeverage(owner);
        beverage->setDbId(i);
        beverage->setName(QStringLiteral("Beverage %1").arg(i));
        beverage->setSelectionNumber(i % 256);
        beverage->setIsDisplayed(i % 2 == 0);
        beverage->setRecipe(recipe);
        fixture.configuration()->addProduct(beverage);
    }
    fixture.configuration()->loadAvailableBeverages();
}

} // namespace

// The selection-number file of 300 products, written whole into the stick's folder.
static void BM_SelectionNumberExport(benchmark::State &state)
{
    ExportFixture fixture;
    QObject owner;
    auto pump = makeTestPump(InputsOutputs::Instant1Pump);
    addProducts(fixture, &owner, pump.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectionNumberAdapter::exportFile(fixture.stick()));
}
BENCHMARK(BM_SelectionNumberExport)->Unit(benchmark::kMillisecond);

// The doses table of 300 available beverages, both sections.
static void BM_DosesTableExport(benchmark::State &state)
{
    ExportFixture fixture;
    QObject owner;
    auto pump = makeTestPump(InputsOutputs::Instant1Pump);
    addProducts(fixture, &owner, pump.get());
    BeveragesTableExporter *exporter = fixture.recipes().environment()->fileSystemUtility()->beveragesTableExporter();
    for (auto _ : state)
        benchmark::DoNotOptimize(exporter->exportBeveragesToCSV(fixture.stick()));
}
BENCHMARK(BM_DosesTableExport)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
