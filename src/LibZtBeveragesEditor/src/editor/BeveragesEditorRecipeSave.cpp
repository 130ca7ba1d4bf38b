// Saving a recipe with everything that hangs on it in the loader's shared transaction.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "product/RecipeCustomization.h"
#include "quickselection/CodesLimitReachedException.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"

namespace {

// The first other recipe of the list that holds the customisation; null when none does.
Recipe *otherHolder(RecipeCustomization const *customization, Recipe const *recipe, QList<Recipe *> const &recipes)
{
    for (Recipe *holder : recipes) {
        if (holder != recipe && holder->customizations().contains(const_cast<RecipeCustomization *>(customization)))
            return holder;
    }
    return nullptr;
}

} // namespace

bool BeveragesEditor::saveRecipe(Recipe *recipe)
{
    if (!recipe) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL Recipe";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << "Is going to saving  : " << recipe->translatedName();
    switch (recipe->status()) {
    case DatabaseObject::NotModified:
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "nothing to be saved for" << recipe->name() << "satus =" << recipe->readableStatus();
        return true;
    case DatabaseObject::Modified:
        if (!m_loader.hasRecipe(recipe->dbId())) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor).noquote()
                << Q_FUNC_INFO << "no Recipe found for id" << recipe->dbId() << "(" + recipe->name() + ")";
            return false;
        }
        break;
    case DatabaseObject::New:
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Prepare to save a new recipe";
        break;
    }

    bool const wasNew = recipe->status() == DatabaseObject::New;
    m_loader.startSharedTransaction();
    if (!m_loader.saveRecipe(recipe)) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << recipe->name();
        m_loader.finishSharedTransaction(false);
        return false;
    }
    // The translations go in the same transaction: a refused one leaves the recipe unsaved.
    bool written = writeRecipeParts(recipe) && saveTranslations();
    // The quick-selection offsets last, once the recipe's rows are written: a rollback takes them back from the
    // file and from memory.
    Configuration *running = configuration();
    quickselection::QuickSelectionManager *manager
        = running ? running->generalSettings()->quickSelectionManager() : nullptr;
    quickselection::QuickSelectionManager::Change codes(manager);
    if (written && manager) {
        bool stored = false;
        try {
            stored = manager->processModifiedRecipe(recipe);
        } catch (quickselection::CodesLimitReachedException const &) {
            // Thrown before any offset changed: the recipe's rows go back, and the caller reports the limit.
            m_loader.finishSharedTransaction(false);
            throw;
        }
        if (!stored) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << ": refused to store the quick-selection offsets of" << recipe->name();
            written = false;
        }
    }
    // A rollback gives back the ids its inserts handed out; the recipe keeps its edits for a retry.
    bool const committed = m_loader.finishSharedTransaction(written);
    codes.finish(committed);
    DatabaseObject::Status const status = recipe->status();
    if (committed) {
        finishRecipeSave(recipe, wasNew);
        if (!isRecipeDosageValid(recipe, 100)) {
            LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
                << Q_FUNC_INFO << "dosage can exceed maximum quantity (" + recipe->name() + ")";
        }
    } else {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << recipe->name();
    }
    updateBeveragesAvailable();
    // The availability pass marks every recipe stored; an unsaved one stays as it was.
    if (!committed)
        recipe->setStatus(status);
    m_recipesModel->invalidateProxies();
    return committed;
}

bool BeveragesEditor::writeRecipeParts(Recipe *recipe)
{
    int const recipeId = recipe->dbId();
    bool ok = true;
    for (int stepId : recipe->deletedStepIds()) {
        if (stepId >= 0)
            ok = m_loader.deletePreparatationStep(stepId) && ok;
    }
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        for (int ingredientId : step->ingredientsIdsToRemove()) {
            if (ingredientId >= 0)
                ok = m_loader.deleteIngredient(ingredientId) && ok;
        }
    }
    for (RecipeCustomization *customization : recipe->customizations())
        ok = m_loader.saveCustomization(customization, recipeId) && ok;
    for (AbstractCustomizationAdjustment *adjustment : recipe->adjustments())
        ok = m_loader.saveCustomizationAdjustment(adjustment, recipeId) && ok;
    for (AbstractCustomizationAdjustment const *adjustment : recipe->removedAdjustments()) {
        if (adjustment->dbId() >= 0)
            ok = m_loader.deleteAdjustment(adjustment->dbId()) && ok;
    }
    for (RecipeCustomization const *customization : recipe->removedCustomizations()) {
        if (customization->dbId() >= 0)
            ok = m_loader.removeCustomizationFromRecipe(recipeId, customization->dbId()) && ok;
    }
    return ok;
}

void BeveragesEditor::finishRecipeSave(Recipe *recipe, bool wasNew)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << recipe->name() << "saved";
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << tr("Recipe Saved ") + recipe->name();
    if (wasNew)
        recipe->setForceStatusToNew(false);

    for (AbstractCustomizationAdjustment *adjustment : recipe->removedAdjustments())
        adjustment->deleteLater();
    QList<Recipe *> const recipes = recipesList();
    for (RecipeCustomization *customization : recipe->removedCustomizations()) {
        Recipe *holder = otherHolder(customization, recipe, recipes);
        if (!holder) {
            customization->deleteLater();
            continue;
        }
        // Kept alive by the recipe that still holds it, also once this one is gone.
        if (customization->parent() == recipe)
            customization->setParent(holder);
    }
    recipe->clearRemovals();
    recipe->setStatus(DatabaseObject::NotModified);
}
