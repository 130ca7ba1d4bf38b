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
};
