/*
 * Builds beverages, snacks and promotions for tests and puts them into an already loaded
 * configuration. beverage(), snack() and promotion() each make a product and end in add(), which
 * hands it to the configuration, prices it and makes it available. customize(), nutrition() and
 * syrup() then extend the recipe that beverage() has set, and the last two also look up the pump
 * that it left among the beverage's children, so beverage() comes first. Upselling items do not go
 * through add(): they hang on their beverage.
 */
#include "ProductShapes.h"

#include "RecipeFixture.h"

#include "configuration/Configuration.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/NutritionalInformation.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "recipes/Canister.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/WaterDosageAdjustment.h"

#include <QQmlEngine>

// The configuration is neither copied nor owned here, so it must live as long as products are
// added. The products belong to it and may outlast this object.
ProductShapes::ProductShapes(Configuration *configuration)
    : m_configuration(configuration)
{
}

// One price for each pair of a band (0 to 3) and a price type. upselling() calls this directly, as
// its items bypass add().
void ProductShapes::setPrice(Product &product, int price)
{
    for (int band = 0; band < 4; ++band) {
        // Both ends are included and the types are walked as consecutive numbers: a type placed
        // between Coin and Executive is priced too, one placed after Executive is not.
        for (int type = BeveragePrice::Price::Coin; type <= BeveragePrice::Price::Executive; ++type)
            product.setOrAddPrice(type, 0, 0, band, price, 1);
    }
}

void ProductShapes::add(Product *product, int price)
{
    // As the loader's products: QML that receives one from an accessor never takes it over.
    product->setParent(m_configuration);
    QQmlEngine::setObjectOwnership(product, QQmlEngine::CppOwnership);
    setPrice(*product, price);
    product->setIsAvailable(true);
    // Last, so that the product enters the list with its parent, price and availability already
    // set.
    m_configuration->addProduct(product);
}

Beverage *ProductShapes::beverage(int dbId, QString const &name, int price, int volume)
{
    auto *made = new Beverage(name, QUrl(), QUrl());
    made->setDbId(dbId);
    // The last two digits of the id: 1234 gives item number 34, and ids a hundred apart share a
    // number.
    made->setItemNumber(dbId % 100);
    made->setDrinkQuantityDisplayMode(Beverage::ShownAutomatically);
    auto *recipe = new Recipe(made);
    recipe->setDbId(dbId);
    recipe->setName(name);
    recipe->setHasCup(true);
    Pump *pump = makeTestPump(InputsOutputs::Instant1Pump).release();
    // release() gave up the pump, so the beverage takes it over here. nutrition() and syrup() find
    // it again as the beverage's child.
    pump->setParent(made);
    auto *step = new InstantPreparationStep(static_cast<Pump const *>(pump));
    step->setDescription(QStringLiteral("instant"));
    step->setWater(volume, 10);
    // This stays the recipe's first step, which nutrition() relies on when it casts the first step
    // to an instant one.
    recipe->addPreparationStep(step);
    made->setRecipe(recipe);
    add(made, price);
    return made;
}

Recipe *ProductShapes::recipe(Beverage *beverage) { return beverage->recipe(); }

// With more than two steps the constructor gets 1 after the default index, otherwise 0. The
// beverage must already have its recipe.
RecipeCustomization *ProductShapes::customize(Beverage *beverage, RecipeCustomization::CustomizationType type,
    int steps, int defaultIndex, int sliderType, float costVariation)
{
    auto *customization
        = new RecipeCustomization(type, RecipeCustomization::typeToString(type), steps, defaultIndex, steps > 2 ? 1 : 0,
            costVariation, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconLevel, sliderType, 0);
    // Counted before the customisation is added: the first on a recipe gets 500, the next 501. The
    // count starts again for each beverage, so these ids are distinct within one recipe only.
    customization->setDbId(500 + beverage->recipe()->customizations().count());
    beverage->recipe()->addCustomization(customization);
    // The selection offers a customisation that adjusts something: here the instant step's water.
    beverage->recipe()->addCustomizationAdjustment(
        new WaterDosageAdjustment(customization, AbstractPreparationStep::InstantPreparation, -10, 10));
    return customization;
}

Canister *ProductShapes::nutrition(
    Beverage *beverage, QString const &ingredient, QString const &allergen, QList<Nutrient> const &values)
{
    Canister *canister = makeTestCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble1Output).release();
    canister->setParent(beverage);
    canister->setName(QStringLiteral("Cocoa"));
    canister->setIngredient(ingredient);
    canister->setAllergenic(allergen);
    // The id and the display index run together from 1, in the order of the list: the second
    // nutrient has 2 for both.
    int id = 1;
    for (Nutrient const &value : values) {
        auto *information = new NutritionalInformation(id, value.value, value.unit, value.name);
        information->setDisplayIndex(id++);
        canister->addNutritionalInformation(information);
    }
    Recipe *recipe = beverage->recipe();
    auto *step = static_cast<InstantPreparationStep *>(recipe->preparationStepsConst().first());
    // An ingredient gives its step the canister's pump.
    canister->setPump(beverage->findChild<Pump *>());
    auto *powder = new InstantIngredient(canister->logicalId(), 100);
    powder->setCanister(canister);
    step->addIngredient(powder);
    // Called once the canister, with its values, is tied to the step through the ingredient; run
    // earlier, it would not find this powder in the recipe.
    recipe->updateNutritionalInformation();
    return canister;
}

void ProductShapes::syrup(Beverage *beverage, Canister::LogicalCanisterId canister)
{
    // The syrup step shares the instant step's pump, the one child pump that beverage() made.
    auto *step = new SyrupPreparationStep(static_cast<Pump const *>(beverage->findChild<Pump *>()));
    step->setDescription(QStringLiteral("syrup"));
    // Steps of a recipe have distinct ids: the selection copies the recipe by them.
    step->setDbId(beverage->dbId() * 10 + beverage->recipe()->stepCount());
    step->addIngredient(new SyrupIngredient(canister, 10));
    beverage->recipe()->addPreparationStep(step);
}

CTGUpsellingItem *ProductShapes::upselling(
    Beverage *beverage, int position, int productId, QString const &name, int price, bool lid)
{
    // The item belongs to the beverage and goes with it; it never enters the configuration's
    // product list.
    auto *item = new CTGUpsellingItem(beverage);
    item->setName(name);
    item->setDbId(productId);
    item->setProductId(productId);
    item->setIsCTGLid(lid);
    setPrice(*item, price);
    item->setIsAvailable(true);
    beverage->addUpsellingItem(item, position);
    beverage->setUpsellingEnabled(true);
    return item;
}

// The values are passed on unchecked, so the caller keeps current between min and max.
void ProductShapes::jug(Beverage *beverage, int min, int max, int current)
{
    beverage->setMaxNumberOfCycles(max);
    beverage->setMinNumberOfCycles(min);
    beverage->setCurrentNumberOfCycles(current);
    beverage->setJugDefaultValue(false);
    beverage->setJugEnabled(true);
}

Snack *ProductShapes::snack(int dbId, QString const &name, int price, QUrl const &nutritionalImage)
{
    auto *made = new Snack(name, QUrl(), QUrl());
    made->setDbId(dbId);
    made->setNutritionalImage(nutritionalImage);
    add(made, price);
    return made;
}

// Needs at least two products, with their database ids set, since the promotion refers to them by
// id and type. A third is optional, and further ones are ignored.
Promotion *ProductShapes::promotion(int dbId, QString const &name, int price, QList<Product *> const &products)
{
    auto *made = new Promotion(name, QUrl(), QUrl());
    made->setDbId(dbId);
    // The types first: a type change forgets the product ids that follow it.
    made->setFirstProductType(products.value(0)->productType());
    made->setSecondProductType(products.value(1)->productType());
    if (products.size() > 2)
        made->setThirdProductType(products.at(2)->productType());
    made->setFirstProductId(products.value(0)->dbId());
    made->setSecondProductId(products.value(1)->dbId());
    if (products.size() > 2)
        made->setThirdProductId(products.at(2)->dbId());
    add(made, price);
    return made;
}
