#pragma once

#include "kio/products/FlatRecipes.h"
#include "kio/products/Recipes.h"
#include "ztbridge_export.h"

#include <memory>

class Recipe;

namespace bridge {
namespace products {

// Core recipes and the API's recipe values; values without counterpart throw std::invalid_argument.
namespace RecipeConverter {

ZTBRIDGE_EXPORT kio::products::Recipes::Recipe coreRecipeToKioRecipe(Recipe const &recipe);
// Name, translations, flags, drip time and universal identifier, through the recipe's setters. False, with the
// recipe as it was, when the translations are not stored.
ZTBRIDGE_EXPORT bool updateCoreRecipeFromKioRecipe(Recipe &recipe, kio::products::Recipes::Recipe value);
// A new recipe with its steps and their ingredients (temporary ids -1, -2, ...), dropping its cup from turret
// 1; null, with nothing left behind, when a step cannot be built.
ZTBRIDGE_EXPORT std::unique_ptr<Recipe> kioRecipeToCoreRecipe(kio::products::FlatRecipes::Recipe const &value);

} // namespace RecipeConverter
} // namespace products
} // namespace bridge
