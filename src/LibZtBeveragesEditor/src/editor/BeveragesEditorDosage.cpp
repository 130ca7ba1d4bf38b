// Whether a recipe's customisations can drive an ingredient dose beyond what its step accepts.
#include "BeveragesEditor.h"

#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Recipe.h"

namespace {

// The recipe's own customisations back at their default choices, as the pages show them.
void resetToDefaults(Recipe *recipe)
{
    for (RecipeCustomization *customization : recipe->customizations())
        customization->setValue(customization->defaultValuefromIndexToChoice());
}

} // namespace

bool BeveragesEditor::prepareWorkRecipe(Recipe *recipe, bool allCustomizations, int customizationId)
{
    // The copy works on its own customisations and doses; the recipe's doses stay untouched.
    bool const copied = m_workRecipe.copy(recipe, true);
    if (copied) {
        for (RecipeCustomization *customization : m_workRecipe.customizations()) {
            if (allCustomizations || customization->dbId() == customizationId)
                customization->setValue(1.0f);
        }
        m_workRecipe.applyCustomizations(recipe);
    }
    resetToDefaults(recipe);
    return copied;
}

bool BeveragesEditor::isRecipeDosageValid(Recipe *recipe, int thresholdPercentage)
{
    if (!recipe || recipe->customizations().isEmpty())
        return true;
    // A recipe that cannot be copied (no steps) has no dose to exceed.
    if (!prepareWorkRecipe(recipe, true))
        return recipe->preparationStepsConst().isEmpty();
    return m_workRecipe.isDosageValid(thresholdPercentage);
}

bool BeveragesEditor::isCurrentRecipeDosageValid(int thresholdPercentage)
{
    return isRecipeDosageValid(m_selectedRecipe, thresholdPercentage);
}

bool BeveragesEditor::isCurrentIngredientDosageValid(AbstractIngredient *ingredient, int thresholdPercentage)
{
    Recipe *recipe = m_selectedRecipe;
    if (!recipe || recipe->customizations().isEmpty())
        return true;
    // No ingredient shares a canister with none.
    if (!ingredient)
        return true;
    if (!prepareWorkRecipe(recipe, true))
        return recipe->preparationStepsConst().isEmpty();
    Canister const *canister = ingredient->canister();
    bool valid = true;
    for (AbstractIngredient const *own : m_workRecipe.ingredients()) {
        if (canister && own->canister() == canister)
            valid = m_workRecipe.isIngredientDosageValid(own, thresholdPercentage) && valid;
    }
    return valid;
}

bool BeveragesEditor::isCustomizationDosageValid(
    Recipe *recipe, AbstractCustomizationAdjustment *adjustment, int thresholdPercentage)
{
    if (!adjustment)
        return false;
    if (!recipe || recipe->customizations().isEmpty())
        return true;
    RecipeCustomization const *customization = adjustment->customization();
    if (!prepareWorkRecipe(recipe, false, customization ? customization->dbId() : -1))
        return recipe->preparationStepsConst().isEmpty();
    return m_workRecipe.isDosageValid(thresholdPercentage);
}
