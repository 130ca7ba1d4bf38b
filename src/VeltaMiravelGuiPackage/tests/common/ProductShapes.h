#pragma once

#include "product/RecipeCustomization.h"
#include "recipes/Canister.h"

#include <QList>
#include <QString>
#include <QUrl>

class Beverage;
class Configuration;
class CTGUpsellingItem;
class Product;
class Promotion;
class Recipe;
class Snack;

// Products the product page and slider tests shape on the loaded configuration: beverages on a recipe of one
// instant step with customisations, upselling slots, a jug and nutritional values, snacks and promotions. Each
// product is appended to the configuration's products, which owns it from then on (its recipe, pump, canister
// and upselling items are its children).
class ProductShapes
{
public:
    struct Nutrient
    {
        QString name;
        float value = 0;
        QString unit;
    };

    explicit ProductShapes(Configuration *configuration);

    // An available beverage at that price in every band, on a recipe of one instant step of that many ml.
    Beverage *beverage(int dbId, QString const &name, int price, int volume = 100);
    static Recipe *recipe(Beverage *beverage);
    // A customisation of the beverage's recipe, with the choices its type and step count give.
    static RecipeCustomization *customize(Beverage *beverage, RecipeCustomization::CustomizationType type, int steps,
        int defaultIndex = 0, int sliderType = RecipeCustomization::PaperPlastic, float costVariation = 0);
    // The instant step's ingredient from a canister with that ingredient text, allergen and nutritional values
    // per 1000 dg.
    static Canister *nutrition(
        Beverage *beverage, QString const &ingredient, QString const &allergen, QList<Nutrient> const &values);
    // A syrup from that canister in a step of its own after the recipe's steps.
    static void syrup(Beverage *beverage, Canister::LogicalCanisterId canister);
    // A coffee-to-go product offered in that upselling slot (0 to 5) of the beverage, which offers upsellings.
    CTGUpsellingItem *upselling(
        Beverage *beverage, int position, int productId, QString const &name, int price, bool lid = false);
    // Several cups in a row between min and max.
    static void jug(Beverage *beverage, int min, int max, int current);
    Snack *snack(int dbId, QString const &name, int price, QUrl const &nutritionalImage = QUrl());
    // A promotion of two or three products, the first one's type as its first product type.
    Promotion *promotion(int dbId, QString const &name, int price, QList<Product *> const &products);

    static void setPrice(Product &product, int price);

private:
    void add(Product *product, int price);

    Configuration *m_configuration = nullptr;
};
