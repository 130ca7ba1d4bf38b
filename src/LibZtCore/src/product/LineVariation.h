#pragma once

#include "product/CostVariationAdapter.h"

namespace core::product {

// The Executive price lines of one step.
class ZTCORE_EXPORT LineVariation : public CostVariationAdapter
{
public:
    int costVariation(RecipeCustomization const &customization) const override;
};

} // namespace core::product
