#pragma once

#include "product/CostVariationAdapter.h"

namespace core::product {

// The price of one step in the smallest currency unit.
class ZTCORE_EXPORT PriceVariation : public CostVariationAdapter
{
public:
    int costVariation(RecipeCustomization const &customization) const override;
};

} // namespace core::product
