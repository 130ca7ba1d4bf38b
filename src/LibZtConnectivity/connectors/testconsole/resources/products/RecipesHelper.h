#pragma once

#include "kio/products/Customizations.h"
#include "kio/products/Recipes.h"
#include "ztconnectivity_export.h"

namespace testconsole {
namespace resources {
namespace priv {
class ResponseFormatter;
} // namespace priv
namespace products {
namespace priv {

// The listings of recipes, steps and ingredients; ids that name nothing are skipped.
class ZTCONNECTIVITY_EXPORT RecipesHelper
{
public:
    static void printRecipe(resources::priv::ResponseFormatter &formatter, kio::RecipeDbId id,
        kio::products::Recipes::Recipe const &recipe, kio::products::Recipes const &recipes,
        kio::products::Customizations const &customizations);
    static void printStep(resources::priv::ResponseFormatter &formatter, kio::RecipeStepDbId id,
        kio::products::Recipes::Step const &step, kio::products::Recipes const &recipes);
    static void printIngredient(resources::priv::ResponseFormatter &formatter, kio::RecipeStepIngredientDbId id,
        kio::products::Recipes::Ingredient const &ingredient);
};

} // namespace priv
} // namespace products
} // namespace resources
} // namespace testconsole
