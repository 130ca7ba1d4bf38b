/*
 * Walks a recipe from the top down and writes it as nested sections: the recipe, its steps with
 * their ingredients, then its customisations. Each level stores ids, which are resolved through
 * the recipes or customisations object passed along. Every section is closed in the method that
 * opened it, which brings the formatter back to the depth the caller had.
 */
#include "RecipesHelper.h"

#include "CustomizationsHelper.h"
#include "testconsole/resources/priv/ResponseFormatter.h"

namespace testconsole {
namespace resources {
namespace products {
namespace priv {

void RecipesHelper::printRecipe(resources::priv::ResponseFormatter &formatter, kio::RecipeDbId id,
    kio::products::Recipes::Recipe const &recipe, kio::products::Recipes const &recipes,
    kio::products::Customizations const &customizations)
{
    formatter.beginSection(QStringLiteral("Recipe"), QString());
    formatter.appendAttribute(QStringLiteral("id"), QString::number(id.get()));
    formatter.appendAttribute(QStringLiteral("name"), recipe.name);
    for (kio::RecipeStepDbId const &stepId : recipe.steps) {
        if (auto const step = recipes.step(stepId))
            printStep(formatter, stepId, *step, recipes);
    }
    // Customisations follow the last step as its siblings: printStep has closed its section, so
    // they are indented one level below the recipe title.
    for (kio::CustomizationDbId const &customizationId : recipe.customizations) {
        if (auto const customization = customizations.customization(customizationId))
            CustomizationsHelper::printCustomization(formatter, customizationId, *customization, customizations);
    }
    formatter.endSection();
}

void RecipesHelper::printStep(resources::priv::ResponseFormatter &formatter, kio::RecipeStepDbId id,
    kio::products::Recipes::Step const &step, kio::products::Recipes const &recipes)
{
    // The volumes are not part of the step object; they are asked for by step id, the first of the
    // pair being the volume and the second the maximum.
    QPair<std::int32_t, std::int32_t> const water = recipes.waterVolumeInfo_ml(id);
    formatter.beginSection(QStringLiteral("Step"), QString());
    formatter.appendAttribute(QStringLiteral("id"), QString::number(id.get()));
    formatter.appendAttribute(QStringLiteral("desc"), step.description);
    // The two casts print the value as unsigned: -1 would appear as 4294967295, unlike the signed
    // types in the customisations' listing.
    formatter.appendAttribute(
        QStringLiteral("type"), QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(step.type))));
    formatter.appendAttribute(QStringLiteral("water volume"), QString::number(water.first));
    formatter.appendAttribute(QStringLiteral("water max volume"), QString::number(water.second));
    // With the recipe at depth 0, the step's title is at depth 1 and an ingredient's title at
    // depth 2, next to the step's own attributes.
    for (kio::RecipeStepIngredientDbId const &ingredientId : step.ingredients) {
        if (auto const ingredient = recipes.ingredient(ingredientId))
            printIngredient(formatter, ingredientId, *ingredient);
    }
    formatter.endSection();
}

void RecipesHelper::printIngredient(resources::priv::ResponseFormatter &formatter, kio::RecipeStepIngredientDbId id,
    kio::products::Recipes::Ingredient const &ingredient)
{
    // Reinterprets a signed 32-bit value as unsigned before printing; values from 0 upwards are
    // unchanged. The weights are printed as stored, without conversion to another unit.
    auto const asUnsigned = [](std::int32_t value) { return QString::number(static_cast<std::uint32_t>(value)); };
    formatter.beginSection(QStringLiteral("Ingredient"), QString());
    formatter.appendAttribute(QStringLiteral("id"), QString::number(id.get()));
    formatter.appendAttribute(QStringLiteral("name"), ingredient.name);
    formatter.appendAttribute(QStringLiteral("type"), asUnsigned(static_cast<std::int32_t>(ingredient.type)));
    formatter.appendAttribute(
        QStringLiteral("ingredient"), asUnsigned(static_cast<std::int32_t>(ingredient.ingredient)));
    formatter.appendAttribute(QStringLiteral("weight (dg)"), asUnsigned(ingredient.weight));
    formatter.appendAttribute(QStringLiteral("max weight (dg)"), asUnsigned(ingredient.maxWeight));
    formatter.endSection();
}

} // namespace priv
} // namespace products
} // namespace resources
} // namespace testconsole
