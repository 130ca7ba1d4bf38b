/*
 * Builds one beverage with a recipe and an instant step on top of RecipeFixture, and offers
 * helpers that add customisations, prices and the Executive protocol to it. The constructor fills
 * the public objects in place, so tests may change them directly; setPrice() and useExecutive()
 * are independent and can be called in either order.
 */
#include "BeverageFixture.h"

#include "configuration/Configuration.h"
#include "recipes/InstantPreparationStep.h"

namespace {

CoreEnvironmentOptions withModel(HardwareEnvironment::MachineModel model)
{
    CoreEnvironmentOptions options;
    options.model = model;
    return options;
}

} // namespace

BeverageFixture::BeverageFixture(
    std::unique_ptr<TestCoreSettings> settings, int coreModules, HardwareEnvironment::MachineModel model)
    : m_recipes(coreModules, withModel(model), std::move(settings))
{
    m_recipes.configuration()->setLoaded(true);
    payment()->setDecimals(2, false);
    payment()->setCurrency(QStringLiteral("EUR"));
    recipe.setDbId(3);
    recipe.setName(QStringLiteral("Espresso"));
    step = new InstantPreparationStep(static_cast<Pump const *>(pump.get()));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(100, 10);
    recipe.addPreparationStep(step);
    beverage.setDbId(1);
    beverage.setName(QStringLiteral("Mocha"));
    beverage.setRecipe(&recipe);
}

BeverageFixture::~BeverageFixture() { beverage.deleteRecipe(); }

RecipeCustomization *BeverageFixture::addCustomization(RecipeCustomization::CustomizationType type, int stepsCount,
    int hundredPercentIndex, int costVariation, int lineCostVariation, int defaultIndex)
{
    // A negative defaultIndex means that the default is the 100 % step.
    auto *customization = new RecipeCustomization(type, RecipeCustomization::typeToString(type), stepsCount,
        defaultIndex < 0 ? hundredPercentIndex : defaultIndex, hundredPercentIndex, float(costVariation),
        lineCostVariation, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconLevel, 0, 1);
    // Counted before the new one is added, so the first customisation gets id 100 and the next
    // 101.
    customization->setDbId(100 + recipe.customizations().count());
    recipe.addCustomization(customization);
    return customization;
}

void BeverageFixture::setPrice(Product &product, int price, int line)
{
    // Gives all price types from Coin to Executive the same price and line in bands 0 to 3.
    for (int band = 0; band < 4; ++band) {
        for (int type = BeveragePrice::Price::Coin; type <= BeveragePrice::Price::Executive; ++type)
            product.setOrAddPrice(type, 0, 0, band, price, line);
    }
}

void BeverageFixture::useExecutive(Payment::ExecutiveType type)
{
    payment()->setGeneralProtocol(Payment::GeneralProtocolExe);
    payment()->setExecutiveType(type);
    if (!executive)
        executive = ExecutiveLinePrices::install(payment());
    for (int line = 0; line <= 250; ++line)
        executive->setPrice(line, line * 10);
}
