#pragma once

#include "kio/products/Recipes.h"
#include "ztbridge_export.h"

#include <memory>

class AbstractIngredient;
class AbstractPreparationStep;

namespace bridge {
namespace products {

// Core ingredients and the API's ingredient values; values without counterpart throw std::invalid_argument.
namespace IngredientConverter {

ZTBRIDGE_EXPORT kio::products::Recipes::Ingredient coreIngredientToKioIngredient(
    AbstractIngredient const &ingredient, AbstractPreparationStep const &step);
// Type, canister, dose, universal identifier and powder speed; nothing without a loaded configuration.
ZTBRIDGE_EXPORT void updateCoreIngredientFromKioIngredient(
    AbstractIngredient &ingredient, kio::products::Recipes::Ingredient const &value);
// Adds the ingredient's dose to the value's weight.
ZTBRIDGE_EXPORT void addCoreIngredientToKioIngredient(
    AbstractIngredient const &ingredient, kio::products::Recipes::Ingredient &value);
ZTBRIDGE_EXPORT std::unique_ptr<AbstractIngredient> kioIngredientToCoreIngredient(
    kio::products::Recipes::Ingredient const &value);

} // namespace IngredientConverter
} // namespace products
} // namespace bridge
