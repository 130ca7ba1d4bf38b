/*
 * Deletes customisations together with their adjustments and their links to recipes. One entry
 * point looks up the recipes of the loaded configuration that hold the customisation, runs its own
 * shared transaction and changes the recipes in memory only after the rows are stored; the other
 * writes rows alone, inside a transaction that its caller has opened. Both use the same row
 * helpers, which stop at the first failing statement and pass false upwards, so the owner of the
 * transaction knows the outcome.
 */
#include "bridge/products/CustomizationsHelper.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <QPair>

#include <tuple>

namespace bridge {
namespace products {

namespace {

[[nodiscard]] bool deleteAdjustmentRows(ConfigurationLoader &loader, QList<int> const &adjustments)
{
    for (int const adjustment : adjustments) {
        if (!loader.deleteAdjustment(adjustment))
            return false;
    }
    return true;
}

// The customisation's row and every adjustment of it.
[[nodiscard]] bool deleteCustomizationRows(ConfigurationLoader &loader, int customizationId)
{
    // The chain fixes the order: the ids are read while the customisation still exists, the
    // adjustments go next and its own row goes last. A failed link skips the rest.
    QList<int> adjustments;
    return loader.getCustomizationAdjustmentIds(customizationId, &adjustments)
        && deleteAdjustmentRows(loader, adjustments) && loader.deleteCustomization(customizationId);
}

} // namespace

void CustomizationsHelper::deleteCustomizationImp(kio::CustomizationDbId id)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    // Keeps each recipe with the object found in its own list, as the removal in memory after the
    // transaction needs both.
    QList<QPair<Recipe *, RecipeCustomization *>> holders;
    for (Recipe *recipe : configuration->recipes()) {
        for (RecipeCustomization *customization : recipe->customizations()) {
            if (static_cast<std::uint32_t>(customization->dbId()) == id.get())
                holders.append({ recipe, customization });
        }
    }
    if (holders.isEmpty())
        return;
    int const customizationId = holders.first().second->dbId();
    // The rows go together before any recipe lets the customisation go.
    ConfigurationLoader loader;
    loader.setDatabase(gCoreEnv->configurationGroup());
    loader.setConfigurationId(configuration->id());
    loader.startSharedTransaction();
    // After a failure no further statement runs, yet finishSharedTransaction is still reached and
    // gets false: if the second of three links fails, the third is not tried.
    bool stored = true;
    for (auto const &holder : qAsConst(holders))
        stored = stored && loader.removeCustomizationFromRecipe(holder.first->dbId(), customizationId);
    stored = stored && deleteCustomizationRows(loader, customizationId);
    if (!loader.finishSharedTransaction(stored)) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Failed deleting customization" << customizationId << ", nothing changed";
        return;
    }
    // In memory only: each customisation was found in its recipe's own list.
    for (auto const &holder : qAsConst(holders))
        std::ignore = holder.first->removeCustomization(holder.second);
}

bool CustomizationsHelper::deleteRecipeCustomizationRows(
    ConfigurationLoader &loader, int recipeId, QList<int> const &customizationIds)
{
    QList<int> adjustments;
    if (!loader.getRecipeAdjustmentIds(recipeId, &adjustments) || !deleteAdjustmentRows(loader, adjustments))
        return false;
    // The link goes before the remaining holders are read, so this recipe no longer counts among
    // them. If recipes 4 and 7 share a customisation and 4 goes, the list holds 7 and the
    // customisation stays; when 7 goes later, the list is empty and its rows go too.
    for (int const customization : customizationIds) {
        QList<int> holders;
        if (!loader.removeCustomizationFromRecipe(recipeId, customization)
            || !loader.getCustomizationRecipeIds(customization, &holders))
            return false;
        if (holders.isEmpty() && !deleteCustomizationRows(loader, customization))
            return false;
    }
    return true;
}

} // namespace products
} // namespace bridge
