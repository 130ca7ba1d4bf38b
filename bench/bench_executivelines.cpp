// links: ZtCore1 ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "RecipeFixture.h"
#include "configuration/CupDispenserSettings.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>
#include <vector>

// updatePaymentExecutiveLines for 200 displayed beverages, each with two customisations of four steps that move
// Executive lines (16 combinations), distinct lines per time band and own-cup lines allowed.
static void BM_UpdatePaymentExecutiveLines(benchmark::State &state)
{
    using RC = RecipeCustomization;
    // Declared first, so that they outlive the environment and the configuration that points at them.
    std::vector<std::unique_ptr<Recipe>> recipes;
    std::vector<std::unique_ptr<Beverage>> beverages;
    std::unique_ptr<Category> category;
    // The settings are filled in before the move into the fixture, which leaves this pointer null.
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasOwnCupDiscount = true;
    RecipeFixture fixture(
        CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule, CoreEnvironmentOptions(), std::move(settings));
    Configuration *configuration = fixture.configuration();
    configuration->paymentSettings()->setOwnCupLineDiscount(100);
    configuration->machineSettings()->cupDispenserSettings()->setChooseWhereDelivery(true);
    category = std::make_unique<Category>();
    // The loop index is the database id of both recipe and beverage, and the category refers to
    // the beverage by that same number.
    for (int i = 0; i < 200; ++i) {
        auto recipe = std::make_unique<Recipe>();
        recipe->setDbId(i);
        // Two types of four steps each give 4 * 4 = 16 combinations. The 1 + i % 3 argument cycles
        // through 1, 2 and 3 from one beverage to the next.
        for (RC::CustomizationType type : { RC::CoffeeStrength, RC::Milk }) {
            recipe->addCustomization(new RC(
                type, QStringLiteral("custom"), 4, 1, 1, 10.f, 1 + i % 3, RC::DosageAdjustment, RC::IconLevel, 0, 1));
        }
        auto beverage = std::make_unique<Beverage>();
        beverage->setDbId(i);
        beverage->setRecipe(recipe.get());
        // The last argument is the base line: beverage 0 gets 10 to 13 over the four bands,
        // beverage 49 gets 59 to 62, and beverage 50 starts again at 10. Four beverages therefore
        // share each set of base lines.
        for (int band = 0; band < 4; ++band)
            beverage->setOrAddPrice(BeveragePrice::Price::Executive, 0, 0, band, 100, 10 + i % 50 + band);
        configuration->addProduct(beverage.get());
        category->addProductId(i);
        // Moving the owners into the vectors leaves the objects where they are, so the raw
        // pointers given to the beverage and the configuration stay valid.
        recipes.push_back(std::move(recipe));
        beverages.push_back(std::move(beverage));
    }
    configuration->setCategories({ category.get() });
    Payment *payment = fixture.environment()->payment();
    for (auto _ : state) {
        // The update goes through the global environment, and its result is read back from the
        // fixture's payment object.
        gCoreEnv->updatePaymentExecutiveLines();
        benchmark::DoNotOptimize(payment->displayedExecutiveLines().count());
    }
    state.counters["lines"] = double(payment->displayedExecutiveLines().count());
    // Takes the raw category pointer out of the configuration before the locals are destroyed.
    configuration->setCategories({});
}
BENCHMARK(BM_UpdatePaymentExecutiveLines)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
