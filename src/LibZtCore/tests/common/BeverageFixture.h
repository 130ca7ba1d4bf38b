#pragma once

#include "ExecutiveLinePrices.h"
#include "RecipeFixture.h"

#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <memory>

class InstantPreparationStep;

// A stored beverage on a stored, valid recipe (one instant step of 100 ml) in a loaded configuration, with the
// machine hub and the payment facade (2 decimals, "EUR" after the amount, no protocol).
class BeverageFixture
{
    // First, so that it is built before and destroyed after the objects below.
    RecipeFixture m_recipes;

public:
    explicit BeverageFixture(std::unique_ptr<TestCoreSettings> settings = {},
        int coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule,
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo);
    ~BeverageFixture();

    RecipeFixture &recipes() { return m_recipes; }
    Payment *payment() const { return m_recipes.environment()->payment(); }
    Machine *machine() const { return m_recipes.machine(); }
    Configuration *configuration() const { return m_recipes.configuration(); }

    // A customisation of the recipe; the recipe owns it.
    RecipeCustomization *addCustomization(RecipeCustomization::CustomizationType type, int stepsCount,
        int hundredPercentIndex, int costVariation, int lineCostVariation, int defaultIndex = -1);
    // The coin price and Executive line of every time band of the first user group and price list.
    void setPrice(Product &product, int price, int line = 1);
    // The Executive protocol of that type, with the price lines 0 to 250 at 10 per line.
    void useExecutive(Payment::ExecutiveType type);
    // The peripheral's line prices once useExecutive ran.
    ExecutiveLinePrices *executive = nullptr;

    std::unique_ptr<Pump> pump = makeTestPump(InputsOutputs::Instant1Pump);
    Recipe recipe;
    InstantPreparationStep *step = nullptr;
    Beverage beverage;
};
