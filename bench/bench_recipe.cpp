// links: ZtCore1 ZtCore1TestCommon
#include "LogFormatter.h"
#include "QtBenchmarkMain.h"
#include "RecipeFixture.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <memory>
#include <vector>

// isValid, erogationTime and volume of the recipes of 200 beverages (four steps each, two running in
// parallel), with Debug lines switched off.
static void BM_RecipeQuestions(benchmark::State &state)
{
    RecipeFixture fixture;
    fixture.configuration()->setLoaded(true);
    // The steps and ingredients below get plain pointers to the pumps and the canister, which stay
    // owned here. They are declared before the recipes and so outlive them.
    auto pump1 = makeTestPump(InputsOutputs::Instant1Pump);
    auto pump2 = makeTestPump(InputsOutputs::Instant2Pump);
    auto canister = makeTestCanister(Canister::InstantCoffeeCanister, InputsOutputs::IOSoluble1Output);
    std::vector<std::unique_ptr<Recipe>> recipes;
    for (int i = 0; i < 200; ++i) {
        auto recipe = std::make_unique<Recipe>();
        recipe->setDbId(i);
        AbstractPreparationStep *previous = nullptr;
        for (int s = 0; s < 4; ++s) {
            // Steps 0 and 2 use the first pump, steps 1 and 3 the second.
            auto *step = new InstantPreparationStep(s % 2 ? pump2.get() : pump1.get());
            auto *ingredient = new InstantIngredient(canister->logicalId(), 60);
            ingredient->setCanister(canister.get());
            step->addIngredient(ingredient);
            step->setWater(80 + s, 10);
            // Unique across recipes as long as a recipe has at most ten steps: step 2 of recipe 7
            // gets 72.
            step->setDbId(i * 10 + s);
            // Step 2 is added with no predecessor and false, which sets it apart from the chain.
            // Step 0 also passes null, since previous is not set yet, and step 3 follows step 2.
            recipe->addPreparationStep(step, s == 2 ? nullptr : previous, s != 2);
            previous = step;
        }
        recipes.push_back(std::move(recipe));
    }
    for (auto _ : state) {
        long sum = 0;
        for (auto const &recipe : recipes)
            sum += recipe->isValid() + recipe->erogationTime() + recipe->volume();
        // Uses the sum, so that the compiler cannot drop the three calls as having no effect.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RecipeQuestions)->Unit(benchmark::kMillisecond);

// One Debug line of a module whose debugging is off, with the values erogationTime streams.
static void BM_SwitchedOffDebugLine(benchmark::State &state)
{
    QString const description = QStringLiteral("Instant step");
    int value = 0;
    for (auto _ : state) {
        // The arguments are evaluated and each << is called even though the line is switched off;
        // that remaining cost is what is measured.
        LogFormatter(LogLevel::Debug).log(Log::Beverage)
            << "step " << description << " + " << value << " total " << value * 2;
        // Changes the streamed number in each iteration, so the line does not work on a constant.
        ++value;
    }
}
BENCHMARK(BM_SwitchedOffDebugLine);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
