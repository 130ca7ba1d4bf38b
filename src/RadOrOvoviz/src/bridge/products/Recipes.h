#pragma once

#include "kio/products/Recipes.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "ztbridge_export.h"

#include <QPair>

#include <memory>
#include <vector>

class ConfigurationLoader;
class Recipe;

namespace bridge {
namespace products {

// The loaded configuration's recipes, steps and ingredients through the API. Every change is written to the
// active group's database; recipe creation, deletion and step reordering also change the loaded recipes.
class ZTBRIDGE_EXPORT Recipes : public kio::products::Recipes
{
    Q_OBJECT

public:
    explicit Recipes(QObject *parent);
    ~Recipes() override;

    nonstd::optional_lite::optional<Recipe> recipe(kio::RecipeDbId id) const override;
    std::map<kio::RecipeDbId, Recipe> recipes() const override;
    nonstd::optional_lite::optional<kio::RecipeDbId> createRecipe(Recipe const &recipe) override;
    void updateRecipe(kio::RecipeDbId id, Recipe const &recipe) override;
    void deleteRecipe(kio::RecipeDbId id) override;
    void reorderRecipeSteps(kio::RecipeDbId id, Recipe const &recipe) override;
    Recipe defaultRecipe() const override;
    bool reload() override;
    nonstd::optional_lite::optional<Step> step(kio::RecipeStepDbId id) const override;
    nonstd::optional_lite::optional<kio::RecipeStepDbId> createStep(Step const &step) override;
    void updateStep(kio::RecipeStepDbId id, Step const &step) override;
    void deleteStep(kio::RecipeStepDbId id, kio::RecipeDbId recipe) override;
    bool isNovaMilkStep(kio::RecipeStepDbId id) const override;
    bool canAdjustWaterDose(kio::RecipeStepDbId id) const override;
    QPair<std::int32_t, std::int32_t> waterVolumeInfo_ml(kio::RecipeStepDbId id) const override;
    nonstd::optional_lite::optional<Ingredient> ingredient(kio::RecipeStepIngredientDbId id) const override;
    nonstd::optional_lite::optional<kio::RecipeStepIngredientDbId> createIngredient(
        Ingredient const &ingredient, kio::RecipeStepDbId step) override;
    void updateIngredient(
        kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step, Ingredient const &ingredient) override;
    void deleteIngredient(kio::RecipeStepIngredientDbId id, kio::RecipeStepDbId step) override;
    std::vector<Ingredient> beverageIngredients(kio::ProductDbId id) const override;
    bool canAdjustPowderDose(kio::RecipeStepIngredientDbId id) const override;

    // Lookups in the loaded configuration, null when absent (and without configuration, with its warning).
    ::Recipe *coreRecipeFromId(int id) const;
    nonstd::optional_lite::optional<Recipe> kioRecipeFromId(kio::RecipeDbId id) const;
    AbstractIngredient *coreIngredientFromId(int id) const;
    // The first step with that id, loaded recipe by recipe.
    AbstractPreparationStep *coreStepFromId(int id) const;
    QPair<AbstractPreparationStep *, AbstractIngredient *> coreStepAndIngredientFromIngredientId(int id) const;
    // The loaded recipe that holds the step object, or null.
    ::Recipe *coreRecipeHoldingStep(AbstractPreparationStep const *step) const;

    // New parentless core objects owned by the caller; null, with a warning, for a kind that has none.
    static std::unique_ptr<AbstractIngredient> newCoreIngredientFromType(AbstractIngredient::IngredientType type);
    static std::unique_ptr<AbstractPreparationStep> newCoreStepFromType(
        AbstractPreparationStep::PreparationStepType type);
    static std::unique_ptr<::Recipe> newCoreRecipe();

    // Removes the old step links of the recipe, then writes the new list as a chain of (recipe, step,
    // previous step) links, -1 before the first, all in one transaction (the caller's when it has one). False
    // at the first link refused: alone it then keeps nothing, inside a caller's transaction the caller rolls back.
    [[nodiscard]] static bool replaceCoreRecipeStepsInDb(ConfigurationLoader &loader, kio::RecipeDbId recipe,
        std::vector<kio::RecipeStepDbId> const &newSteps, std::vector<kio::RecipeStepDbId> const &oldSteps);
};

} // namespace products
} // namespace bridge
