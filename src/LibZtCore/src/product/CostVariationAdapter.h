#pragma once

#include "ztcore_export.h"

class RecipeCustomization;

namespace core::product {

// What one step of a customisation costs, in the unit of the implementation.
class ZTCORE_EXPORT CostVariationAdapter
{
public:
    virtual ~CostVariationAdapter() = default;
    virtual int costVariation(RecipeCustomization const &customization) const = 0;
};

} // namespace core::product
