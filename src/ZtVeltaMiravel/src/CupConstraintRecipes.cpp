/*
 * Counts or changes the recipes of the loaded configuration that conflict with a cup constraint.
 * One private test decides for both, so the number reported beforehand and the recipes changed
 * afterwards follow the same rule. The configuration is looked up afresh on each call and may be
 * absent: the count is then 0 and the change is refused with false.
 */
#include "CupConstraintRecipes.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

#include <QtQml>

namespace {

Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

CupConstraintRecipes::CupConstraintRecipes(QObject *parent)
    : QObject(parent)
{
}

void CupConstraintRecipes::registerQmlType()
{
    static int const type = qmlRegisterType<CupConstraintRecipes>("com.zt", 1, 0, "CupConstraintRecipes");
    Q_UNUSED(type)
}

// MachineCup picks recipes that carry a NoCup customisation, OwnCup those not yet marked for an
// own cup. Another value matches nothing: with a configuration loaded, apply then returns true
// without touching a recipe.
bool CupConstraintRecipes::affected(Recipe const &recipe, int constraint)
{
    switch (constraint) {
    case CupDispenserSettings::MachineCup:
        return recipe.customizationByType(RecipeCustomization::NoCup) != nullptr;
    case CupDispenserSettings::OwnCup:
        return !recipe.ownCup();
    default:
        return false;
    }
}

int CupConstraintRecipes::affectedRecipes(int constraint) const
{
    Configuration *configuration = activeConfiguration();
    if (!configuration)
        return 0;
    int count = 0;
    for (Recipe const *recipe : configuration->recipes()) {
        if (recipe && affected(*recipe, constraint))
            ++count;
    }
    return count;
}

bool CupConstraintRecipes::apply(int constraint)
{
    Configuration *configuration = activeConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << "No configuration loaded";
        return false;
    }
    ConfigurationLoader *loader = configuration->loader();
    for (Recipe *recipe : configuration->recipes()) {
        if (!recipe || !affected(*recipe, constraint))
            continue;
        if (constraint == CupDispenserSettings::OwnCup) {
            // Only recipes whose flag was false get past affected, so setting it back to false
            // after a failed save restores the earlier state. Recipes stored earlier in the loop
            // stay changed.
            recipe->setOwnCup(true);
            if (!loader->saveRecipe(recipe)) {
                recipe->setOwnCup(false);
                LogFormatter(LogLevel::Error).log(Log::Beverage)
                    << Q_FUNC_INFO << "Failed to store own cup for recipe" << recipe->name();
                return false;
            }
            continue;
        }
        // The link goes first: a customisation the database still links stays in the recipe.
        while (RecipeCustomization *noCup = recipe->customizationByType(RecipeCustomization::NoCup)) {
            // The || stops at a failed database removal, before the recipe in memory is touched.
            // Each pass takes out one NoCup entry, so a recipe with two goes round twice.
            if (!loader->removeCustomizationFromRecipe(recipe->dbId(), noCup->dbId())
                || !recipe->removeCustomization(noCup)) {
                LogFormatter(LogLevel::Error).log(Log::Beverage)
                    << Q_FUNC_INFO << "Failed to remove the no cup choice of recipe" << recipe->name();
                return false;
            }
        }
    }
    return true;
}
