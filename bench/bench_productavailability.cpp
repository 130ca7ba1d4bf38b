// links: ZtCore1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "QtBenchmarkMain.h"
#include "SelectionFixture.h"

#include "machine/Machine.h"
#include "recipes/InstantPreparationStep.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

// updateProductsAvailability over 300 displayed beverages, each on its own valid recipe with ten possible
// failures, while 20 failures are active (half of them among some recipes' possible failures). Reports how
// many batch pairs one update announced.
static void BM_UpdateProductsAvailability(benchmark::State &state)
{
    SelectionFixture fixture;
    UserSelectionManager *manager = fixture.manager();
    Machine *machine = fixture.machine();
    int const firstFailure = FailureCommonList::FailureVuotoBic2;
    for (int i = 0; i < 20; ++i) {
        // Every third id from the first one, so the offsets are 0, 3, ... 57.
        auto const id = static_cast<FailureCommonList::FailureID>(firstFailure + i * 3);
        if (!machine->failure(id))
            machine->addFailure(id, QStringLiteral("failure %1").arg(i));
        machine->setFailureState(id, 1, false);
    }
    // Called once after all the states are set, before any recipe or beverage exists, so this work
    // stays out of the timing.
    machine->updateActiveFailures();
    std::vector<std::unique_ptr<Recipe>> recipes;
    std::vector<std::unique_ptr<Beverage>> beverages;
    for (int i = 0; i < 300; ++i) {
        auto recipe = std::make_unique<Recipe>();
        recipe->setDbId(100 + i);
        auto *step = new InstantPreparationStep(static_cast<Pump const *>(fixture.beverages().pump.get()));
        step->setWater(100, 10);
        recipe->addPreparationStep(step);
        // The offsets run from 1000 to 1024 (i % 7 is at most 6, f * 2 at most 18), well above the
        // 57 of the last failure set above, so none of these ten matches one of them.
        for (int f = 0; f < 10; ++f)
            recipe->appendPossibleFailures(
                static_cast<FailureCommonList::FailureID>(firstFailure + 1000 + i % 7 + f * 2));
        // Every tenth recipe gets one more failure that does match. For these, i % 20 is 0 or 10,
        // so the offset is 0 or 30: 30 of the 300 recipes share two of the ids set above.
        if (i % 10 == 0)
            recipe->appendPossibleFailures(static_cast<FailureCommonList::FailureID>(firstFailure + (i % 20) * 3));
        auto beverage = std::make_unique<Beverage>();
        beverage->setDbId(100 + i);
        beverage->setRecipe(recipe.get());
        beverage->setIsDisplayed(true);
        fixture.configuration()->addProduct(beverage.get());
        // Moving the pointer does not move the object, so the addresses already given to the
        // beverage and the configuration stay valid. The two vectors keep the objects alive
        // through the timed loop.
        recipes.push_back(std::move(recipe));
        beverages.push_back(std::move(beverage));
    }
    // Attached after the setup, so it counts only signals sent by the timed updates; 500 signals
    // in 500 iterations give 1.
    QSignalSpy started(manager, &UserSelectionManager::batchAvailabilityUpdateStarted);
    for (auto _ : state)
        manager->updateProductsAvailability(true);
    state.counters["batchPairsPerUpdate"] = double(started.count()) / double(state.iterations());
    for (auto const &beverage : beverages)
        beverage->deleteRecipe();
}
BENCHMARK(BM_UpdateProductsAvailability)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
