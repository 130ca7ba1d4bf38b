#pragma once

#include "product/Product.h"
#include "ztcore_export.h"

// A product dispensed from a recipe.
class ZTCORE_EXPORT Beverage : public Product
{
    Q_OBJECT

public:
    using Product::Product;

    ProductType productType() const override { return BeverageType; }
    enum PriceCustomizationMode
    {
        CurrentChoiceMode = 0,
        DefaultChoiceMode = 1
    };
    void resetRecipeCustomizations() { }
    void applyPriceCustomizations(int &, PriceCustomizationMode) const { }
    void applyPriceLineCustomization(int &, PriceCustomizationMode) const { }
    void applyPriceOwnCupDiscount(int &) const { }
    void applyPriceLineOwnCupDiscount(int &) const { }
    void applyPriceUpsellingCustomizations(int &) const { }
    void applyNormalVendPriceUpsellingCustomizations(int &) const { }
    void applyCashlessBasePriceUpsellingCustomizations(int &, BeveragePrice::Price::PaymentType) const { }
    void applyLineUpsellingCustomizations(int &) const { }
};
