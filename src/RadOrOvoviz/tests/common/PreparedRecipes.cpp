/*
 * Builds a recipe of at most one step by walking the configuration's canisters and taking the
 * first that has both an instant main pump and a counterpart among the bridge's logical
 * ingredients.
 */
#include "PreparedRecipes.h"

#include "bridge/products/Canisters.h"
#include "configuration/Configuration.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

namespace preparedrecipes {

kio::products::FlatRecipes::Recipe instantRecipe(Configuration const &configuration, QString const &name)
{
    using Recipes = kio::products::Recipes;
    kio::products::FlatRecipes::Recipe recipe;
    recipe.name = name;
    for (Canister const *canister : configuration.canisters()) {
        // An instant step runs on an instant pump.
        Pump const *pump = canister->pumpOfType(Canister::MainPump);
        // The range includes both ends and relies on the ids of the instant pumps following one
        // another. A canister without a main pump is passed over as well.
        if (!pump || pump->logicalId() < InputsOutputs::Instant1Pump || pump->logicalId() > InputsOutputs::Instant6Pump)
            continue;
        // A canister whose ingredient has no external value is skipped, and the search goes on
        // with the next one.
        auto const logical = bridge::products::LogicalIngredientConverter::toExternalOpt(canister->logicalId());
        if (!logical)
            continue;
        kio::products::FlatRecipes::Step step;
        step.type = Recipes::StepType::Instant;
        step.description = QStringLiteral("instant");
        step.waterVolume = 40;
        Recipes::Ingredient ingredient;
        ingredient.type = Recipes::IngredientType::InstantPowder;
        ingredient.ingredient = *logical;
        ingredient.weight = 50;
        step.flatIngredients.push_back(ingredient);
        recipe.flatSteps.push_back(step);
        // Without this, each further matching canister would add a step of its own.
        break;
    }
    return recipe;
}

} // namespace preparedrecipes
