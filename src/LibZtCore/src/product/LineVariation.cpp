/*
 * Supplies the executive line variation of a customisation through the common cost interface.
 */
#include "product/LineVariation.h"

#include "product/RecipeCustomization.h"

namespace core::product {

int LineVariation::costVariation(RecipeCustomization const &customization) const
{
    return customization.lineCostVariationInt();
}

} // namespace core::product
