/*
 * Supplies the price variation of a customisation through the common cost interface.
 */
#include "product/PriceVariation.h"

#include "product/RecipeCustomization.h"

namespace core::product {

int PriceVariation::costVariation(RecipeCustomization const &customization) const
{
    return customization.costVariationInt();
}

} // namespace core::product
