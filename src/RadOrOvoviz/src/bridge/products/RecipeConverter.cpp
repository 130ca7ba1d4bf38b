/*
 * Copies recipes between the core's objects and the API's values. Reading refers to steps and
 * customisations by id only, while building a new core recipe from a flat value goes through
 * StepConverter for each step.
 */
#include "bridge/products/RecipeConverter.h"

#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/StepConverter.h"
#include "bridge/products/UuidCopy.h"
#include "bridge/utils/Utils.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

namespace bridge {
namespace products {
namespace RecipeConverter {

kio::products::Recipes::Recipe coreRecipeToKioRecipe(Recipe const &recipe)
{
    kio::products::Recipes::Recipe result;
    for (AbstractPreparationStep const *step : recipe.preparationStepsConst())
        result.steps.push_back(utils::idFromCore<kio::RecipeStepDbId>(step->dbId()));
    for (RecipeCustomization const *customization : recipe.customizations())
        result.customizations.push_back(utils::idFromCore<kio::CustomizationDbId>(customization->dbId()));
    result.name = recipe.name();
    result.translations = utils::translations(recipe.name(), TypedString::RecipesNames);
    result.hasStirrer = recipe.hasStirrer();
    result.hasCup = recipe.hasCup();
    result.dripTime = recipe.dripTimeCS();
    result.erogationTime = recipe.erogationTime();
    result.cupType = CupTypeConverter::toExternalOrThrow(recipe.cupType());
    // The mask keeps the low eight bits, which is all the API field holds: 2 stays 2, and 258
    // would also give 2.
    result.cupTurret = static_cast<std::uint8_t>(recipe.cupDropFromTurret() & 0xff);
    result.isValidForLayout = recipe.isValidForLayout();
    result.isValid = recipe.isValid();
    result.uuid = kioUuid(recipe.uuid());
    return result;
}

// The translations go first because they alone can be refused; until they are stored only the name
// has changed, so only the name needs undoing. Steps, customisations and cup type in the value are
// not applied.
[[nodiscard]] bool updateCoreRecipeFromKioRecipe(Recipe &recipe, kio::products::Recipes::Recipe value)
{
    QString const previousName = recipe.name();
    recipe.setName(value.name);
    if (!utils::updateTranslations(value.name, TypedString::RecipesNames, value.translations)) {
        recipe.setName(previousName);
        return false;
    }
    recipe.setHasStirrer(value.hasStirrer);
    recipe.setHasCup(value.hasCup);
    recipe.setDripTimeCS(static_cast<int>(value.dripTime));
    updateCoreUuid(recipe, recipe.uuid(), value.uuid);
    return true;
}

std::unique_ptr<Recipe> kioRecipeToCoreRecipe(kio::products::FlatRecipes::Recipe const &value)
{
    // Converted before the recipe is built, so an unknown cup type throws with nothing created
    // yet.
    Recipe::CupTypeEnum const cupType = CupTypeConverter::toInternalOrThrow(value.cupType);
    auto recipe = std::make_unique<Recipe>(value.name, value.hasCup, value.hasStirrer, static_cast<int>(value.dripTime),
        cupType, Product::CupFromTurret1, false, nullptr);
    updateCoreUuid(*recipe, recipe->uuid(), value.uuid);
    int temporaryId = -1;
    for (kio::products::FlatRecipes::Step const &flatStep : value.flatSteps) {
        std::unique_ptr<AbstractPreparationStep> step = StepConverter::kioStepToCoreStep(flatStep);
        // Leaving here destroys the recipe together with the steps it has taken over.
        if (!step)
            return nullptr;
        step->setDbId(temporaryId);
        // The recipe owns a step only once it has accepted it, hence the release afterwards. A
        // refused step is destroyed at the end of its round and its id is used again: if the
        // second of three is refused, the others get -1 and -2.
        if (recipe->addPreparationStep(step.get(), nullptr, true)) {
            step.release();
            --temporaryId;
        }
    }
    return recipe;
}

} // namespace RecipeConverter
} // namespace products
} // namespace bridge
