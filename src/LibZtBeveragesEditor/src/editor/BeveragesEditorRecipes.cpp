// Selecting, creating, discarding and deleting the catalogue's recipes, their names, their users, their layout
// check and their test dispensing.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/RecipeCustomization.h"
#include "quickselection/CodesLimitReachedException.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"

#include <memory>

namespace {

// Saves the recipe; the quick selection's refusal is logged and signalled, never thrown further.
[[nodiscard]] bool saveWithinCodesLimit(BeveragesEditor *editor, Recipe *recipe, char const *signature)
{
    try {
        // When the exception arrives, saveRecipe has already rolled back its transaction, so false
        // means unsaved here as for other failures; the signal is what tells the two apart.
        return editor->saveRecipe(recipe);
    } catch (quickselection::CodesLimitReachedException const &) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << signature
            << QStringLiteral("Recipe (id=%1 name=\"%2\") could not be saved. QuickSelection codes limit reached!")
                   .arg(recipe->dbId())
                   .arg(recipe->name());
        emit editor->quickCodeExceededByBeverageChange();
        return false;
    }
}

// Customisations are shared by the recipes that hold them: before the recipe lets its own go, each one another
// recipe still holds is handed to that recipe (and, when asked, taken out of this one's list).
void handOverSharedCustomizations(Recipe *recipe, QList<Recipe *> const &recipes, bool detach)
{
    for (RecipeCustomization *customization : recipe->customizations()) {
        Recipe *holder = nullptr;
        // The first other holder in list order takes over; with none, the customisation stays with
        // this recipe.
        for (Recipe *other : recipes) {
            if (other != recipe && other->customizations().contains(customization)) {
                holder = other;
                break;
            }
        }
        if (!holder)
            continue;
        // Only a customisation owned by this recipe changes parent, since Qt deletes children with
        // their parent. If A and B hold one that A owns, B becomes its owner; if B owns it
        // already, nothing moves.
        if (customization->parent() == recipe)
            customization->setParent(holder);
        if (detach)
            recipe->detachCustomization(customization);
    }
}

} // namespace

// Selection

bool BeveragesEditor::selectRecipe(Recipe *recipe)
{
    // Selecting the same recipe again emits nothing and keeps the selected step; code that changes
    // the recipe in place has to signal by itself.
    if (recipe == m_selectedRecipe)
        return true;
    // Assigned before the name is set below: setCurrentRecipeTranslatedName compares the name with
    // the selected recipe, and would otherwise mark the previous one as modified.
    m_selectedRecipe = recipe;
    if (recipe) {
        // Choices made earlier don't carry over: every customisation starts again from its default
        // value.
        for (RecipeCustomization *customization : recipe->customizations())
            customization->setValue(customization->defaultValuefromIndexToChoice());
        setCurrentRecipeTranslatedName(recipe->translatedName());
    }
    emit selectedRecipeChanged();
    // The step belonged to the previous selection, so it is dropped even when the new recipe is
    // null.
    m_selectedStep = nullptr;
    emit selectedStepChanged();
    return true;
}

bool BeveragesEditor::selectRecipeByIndex(int row)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : " << row;
    // A row out of range also clears the selection, so after false no recipe is selected rather
    // than the earlier one.
    if (row < 0 || row >= m_recipesModel->rowCount()) {
        selectRecipe(nullptr);
        return false;
    }
    auto *recipe = qobject_cast<Recipe *>(m_recipesModel->at(row));
    if (!recipe) {
        selectRecipe(nullptr);
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << recipe->name() << "id :" << recipe->dbId();
    return selectRecipe(recipe);
}

bool BeveragesEditor::selectRecipeById(int id)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : " << id;
    // An unsaved recipe (-1) is never found by id.
    auto *recipe = id < 0 ? nullptr : qobject_cast<Recipe *>(m_recipesModel->find(id, Recipe::IdRole));
    // As with selection by row, a failed search deselects the current recipe.
    if (!recipe) {
        selectRecipe(nullptr);
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << recipe->name() << "id :" << recipe->dbId();
    return selectRecipe(recipe);
}

Recipe *BeveragesEditor::recipeById(int id) const
{
    // Ids are compared as they are, so -1 gives the first unsaved recipe in the list, if there is
    // one. Null means no match.
    for (Recipe *recipe : recipesList()) {
        if (recipe->dbId() == id)
            return recipe;
    }
    return nullptr;
}

// The selected recipe's translated name

void BeveragesEditor::setCurrentRecipeTranslatedName(QString const &name)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : " << name;
    // The signal is sent on a real change only, while the check below runs on every call.
    if (name != m_currentRecipeTranslatedName) {
        m_currentRecipeTranslatedName = name;
        emit currentRecipeTranslatedNameChanged();
    }
    // Marks the recipe so that a later save doesn't skip it; the text itself reaches the
    // translations in saveCurrentRecipeTranslatedName.
    if (m_selectedRecipe && m_selectedRecipe->translatedName() != m_currentRecipeTranslatedName)
        m_selectedRecipe->setStatus(DatabaseObject::Modified);
}

// Creation

bool BeveragesEditor::addNewRecipe()
{
    auto *recipe = new Recipe(this);
    // The forced status lasts until the first successful save, where finishRecipeSave lifts it.
    recipe->setForceStatusToNew(true);
    recipe->setName(tr("New recipe"));
    // The recipe goes in at row 0, so rows noted earlier move down by one. It is neither selected
    // nor stored yet.
    m_recipesModel->prependRow(recipe);
    return true;
}

Recipe *BeveragesEditor::duplicateRecipe(Recipe *recipe)
{
    if (!recipe)
        return nullptr;
    // The unique_ptr frees the new recipe if copying fails; on success release() leaves it to the
    // editor, its parent.
    auto copy = std::make_unique<Recipe>(this);
    if (!copy->copy(recipe, false))
        return nullptr;
    copy->setForceStatusToNew(true);
    // The beverages go on using the source, so the duplicate starts without users.
    copy->setIsUsed(false);
    m_recipesModel->prependRow(copy.get());
    m_recipesModel->invalidateProxies();
    return copy.release();
}

bool BeveragesEditor::duplicateSelectedRecipe()
{
    if (!m_selectedRecipe)
        return false;
    Recipe *source = m_selectedRecipe;
    Recipe *copy = duplicateRecipe(source);
    if (!copy)
        return false;
    // Built from the displayed name, so \"Latte\" becomes \"Latte copy\" in English. It is set
    // before the selection, which takes the current name from the recipe.
    copy->setName(source->translatedName() + QLatin1Char(' ') + tr("copy"));
    return selectRecipe(copy);
}

// Saving and discarding

bool BeveragesEditor::saveCurrentRecipe()
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : ";
    // saveRecipe logs the missing recipe and returns false.
    if (!m_selectedRecipe)
        return saveRecipe(nullptr);
    // Has to come before the save: it may add a translation and mark the recipe modified, and
    // saveRecipe returns early for an unmodified recipe without writing translations.
    saveCurrentRecipeTranslatedName();
    return saveWithinCodesLimit(this, m_selectedRecipe, Q_FUNC_INFO);
}

bool BeveragesEditor::saveAsCurrentRecipe(QString const &newName)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : " << newName;
    if (!m_selectedRecipe)
        return false;
    // A recipe that was never stored has no original to preserve, so it is renamed and saved in
    // place instead of being duplicated.
    if (m_selectedRecipe->dbId() == -1) {
        m_selectedRecipe->setName(newName);
        return saveWithinCodesLimit(this, m_selectedRecipe, Q_FUNC_INFO);
    }
    // Taken while the selected recipe still has its unsaved edits; after the discard there would
    // be only the stored state left to copy.
    Recipe *copy = duplicateRecipe(m_selectedRecipe);
    if (!copy)
        return false;
    // The source returns to its stored state; the unsaved edits live on in the copy.
    discardCurrentRecipe();
    // Name first, then selection, then save: selecting loads the current name from the copy, and
    // saveCurrentRecipe works on whatever is selected. If the save fails, the copy stays in the
    // list, selected.
    copy->setName(newName);
    selectRecipe(copy);
    return saveCurrentRecipe();
}

bool BeveragesEditor::discardCurrentRecipe()
{
    Recipe *recipe = m_selectedRecipe;
    if (!recipe)
        return false;
    // There is no stored state to return to, so the recipe is just deselected; it stays in the
    // list.
    if (recipe->dbId() == -1) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "dbId of recipe is invalid";
        selectRecipe(nullptr);
        return false;
    }
    // Reads the stored recipe into a temporary object. The edited object is then refilled in
    // place, so pointers to it held by the model and the beverages stay valid.
    std::unique_ptr<Recipe> fresh(m_loader.loadAndFillRecipe(recipe->dbId(), physicalMachine()));
    if (!fresh) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Recipe is NULL";
        selectRecipe(nullptr);
        return false;
    }
    // The copy releases the recipe's customisations: those other recipes hold stay with them.
    handOverSharedCustomizations(recipe, recipesList(), true);
    if (!recipe->copy(fresh.get(), true)) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Failed to copy recipe";
        selectRecipe(nullptr);
        return false;
    }
    // The pending translations must be gone before the name is read back below, or the discarded
    // text could be shown again.
    discardTranslations();
    recipe->setStatus(DatabaseObject::NotModified);
    // Both names agree after this call, so it doesn't turn the status just set back to modified.
    setCurrentRecipeTranslatedName(recipe->translatedName());
    m_selectedStep = nullptr;
    emit selectedStepChanged();
    // The pointer hasn't changed, so selectRecipe would return early without a signal; views learn
    // of the restored content from here.
    emit selectedRecipeChanged();
    fresh.reset();
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << "Discard of recipe" << recipe->name() << "succesfully done";
    return true;
}

// Deletion

bool BeveragesEditor::writeRecipeDeletion(Recipe *recipe, QList<Beverage *> const &users)
{
    // Runs inside the transaction opened by deleteRecipe. The first refused write returns false at
    // once, and the caller rolls back what was written before it.
    int const recipeId = recipe->dbId();
    // The adjustments go first: their rows name the customisations.
    QList<AbstractCustomizationAdjustment *> const adjustments = recipe->adjustments() + recipe->removedAdjustments();
    // The removed adjustments are included because removing one in the editor leaves its row in
    // place until the recipe is saved.
    for (AbstractCustomizationAdjustment const *adjustment : adjustments) {
        if (adjustment->dbId() >= 0 && !m_loader.deleteAdjustment(adjustment->dbId()))
            return false;
    }
    QList<Recipe *> const recipes = recipesList();
    QList<RecipeCustomization *> const customizations = recipe->customizations() + recipe->removedCustomizations();
    for (RecipeCustomization *customization : customizations) {
        // A negative id means the customisation was never stored, so there is neither a link nor a
        // row to delete.
        if (customization->dbId() < 0)
            continue;
        if (!m_loader.removeCustomizationFromRecipe(recipeId, customization->dbId()))
            return false;
        // A row that another recipe still holds stays for that recipe.
        bool shared = false;
        // If recipes A and B both hold customisation 7, deleting A removes the link from A to 7
        // but keeps row 7; the row goes with its last holder.
        for (Recipe const *other : recipes)
            shared = shared || (other != recipe && other->customizations().contains(customization));
        if (!shared && !m_loader.deleteCustomization(customization->dbId()))
            return false;
    }
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        if (!m_loader.deletePreparatationStep(step->dbId()) || !m_loader.removeStepFromRecipe(recipeId, step->dbId()))
            return false;
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            if (!m_loader.deleteIngredient(ingredient->dbId()))
                return false;
        }
    }
    if (!m_loader.deleteRecipe(recipe))
        return false;
    QList<Beverage *> accepted;
    for (Beverage *beverage : users) {
        // The beverage gets an empty recipe of its own as a placeholder. Being its parent matters:
        // deleteRecipe recognises the placeholder by that when it has to undo the swap.
        beverage->setRecipe(new Recipe(beverage));
        // The list grows with each beverage that passes, so later ones are checked with the
        // earlier ones of this batch at hand.
        if (!canSaveBeverage(beverage, accepted))
            return false;
        accepted.append(beverage);
    }
    if (!users.isEmpty() && !m_loader.saveBeverages(users))
        return false;
    // The other configurations of the group share the recipe rows: none of their beverages keeps naming it.
    if (recipeId >= 0 && !m_loader.clearRecipeInOtherConfigurations(recipeId))
        return false;
    // The quick-selection offsets last, once every row is written.
    return updateQuickSelection(users);
}

bool BeveragesEditor::deleteRecipe(int row)
{
    int const count = m_recipesModel->rowCount();
    if (row < 0 || row >= count) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO << "index '" << row << "' out of range. Must be" << QStringLiteral(">=0 AND <%1").arg(count);
        return false;
    }
    auto *recipe = qobject_cast<Recipe *>(m_recipesModel->at(row));
    if (!recipe)
        return false;

    // What a beverage looked like before the deletion. The transaction restores rows only, so the
    // objects in memory are put back from these entries.
    struct User
    {
        Beverage *beverage;
        Recipe *recipe;
        DatabaseObject::Status status;
        bool available;
    };
    QList<User> users;
    QList<Beverage *> beverages;
    // No beverage is collected for a recipe that was never stored, so nothing is saved again for
    // it.
    if (recipe->dbId() >= 0) {
        for (Beverage *beverage : beveragesList()) {
            if (beverage->usesRecipe(recipe)) {
                users.append({ beverage, beverage->recipe(), beverage->status(), beverage->isAvailable() });
                beverages.append(beverage);
            }
        }
    }

    // Every write or none: the customisations, steps, ingredients, the row and the beverages' re-saves.
    m_loader.startSharedTransaction();
    // The users' quick-selection offsets are given back from memory with the rows.
    Configuration *running = configuration();
    quickselection::QuickSelectionManager::Change codes(
        running ? running->generalSettings()->quickSelectionManager() : nullptr);
    bool const written = writeRecipeDeletion(recipe, beverages);
    // The commit itself can fail after successful writes, so what follows depends on committed and
    // not on written.
    bool const committed = m_loader.finishSharedTransaction(written);
    codes.finish(committed);
    if (!committed) {
        for (User const &user : qAsConst(users)) {
            Recipe *replacement = user.beverage->recipe();
            // The writes may have stopped before this beverage got its placeholder; then it still
            // has its old recipe, which must not be deleted.
            if (replacement != user.recipe) {
                user.beverage->setRecipe(user.recipe);
                // Deleted after the old recipe is back in place, so the beverage doesn't point to
                // a freed object, and only when the beverage owns it.
                if (replacement && replacement->parent() == user.beverage)
                    delete replacement;
            }
            // Availability and status come after the recipe, which undoes whatever the swap or the
            // attempted save did to them.
            user.beverage->setIsAvailable(user.available);
            user.beverage->setStatus(user.status);
        }
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to delete recipe" << recipe->name();
        return false;
    }

    for (Beverage *beverage : qAsConst(beverages)) {
        // A beverage that was still new has now been stored along with the others, so its forced
        // status is lifted before it is marked unmodified.
        if (beverage->status() == DatabaseObject::New)
            beverage->setForceNewStatus(false);
        beverage->setStatus(DatabaseObject::NotModified);
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
            << tr("Beverage saved") + beverage->name();
    }
    // Has to happen before the row is removed, so that shared customisations don't go with this
    // recipe. They needn't be detached, as its list is of no further use.
    handOverSharedCustomizations(recipe, recipesList(), false);
    // Cleared before the removal so that the selection doesn't point to a recipe that is gone. No
    // signal is sent here.
    if (m_selectedRecipe == recipe)
        m_selectedRecipe = nullptr;
    m_recipesModel->removeRow(row);
    m_recipesModel->invalidateProxies();
    // The beverages' proxies are refreshed too, because the users of the recipe have just changed.
    m_beveragesModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::deleteSelectedRecipe()
{
    Recipe *recipe = m_selectedRecipe;
    if (!recipe) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't delete a NULL Recipe";
        return false;
    }
    // Copied up front so that the messages below don't have to touch the recipe after the deletion
    // was tried.
    QString const name = recipe->name();
    int row = -1;
    // For a recipe without a stored id the row stays -1, and the request is refused like that for
    // a recipe missing from the list.
    if (recipe->dbId() >= 0) {
        auto const *found
            = qobject_cast<AbstractListItem const *>(m_recipesModel->find(recipe->dbId(), Recipe::IdRole));
        // deleteRecipe expects a row of the recipes model itself, so the item found is turned back
        // into its index there.
        row = found ? m_recipesModel->indexFromItem(found).row() : -1;
    }
    if (row < 0) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to delete" << name << "(NOT FOUND in m_recipes list)";
        return false;
    }
    if (!deleteRecipe(row)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to delete" << name;
        return false;
    }
    m_selectedRecipe = nullptr;
    return true;
}

// Names

bool BeveragesEditor::checkRecipeDuplicateName(QString const &name, bool filterSelected)
{
    int const selectedId = m_selectedRecipe ? m_selectedRecipe->dbId() : -1;
    for (Recipe const *recipe : recipesList()) {
        // Skips the recipe being edited, by id, so that keeping its own name isn't reported as a
        // duplicate.
        if (filterSelected && recipe->dbId() == selectedId)
            continue;
        // Compares the recipe's own name, which is also the key of its translations, and not the
        // displayed text; upper and lower case count as different.
        if (recipe->name() == name)
            return true;
    }
    return false;
}

void BeveragesEditor::saveCurrentRecipeTranslatedName()
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : ";
    ConfigurationGroup *group = configurationGroup();
    // Without a group, a selected recipe or a current language the entered name is not recorded,
    // and the caller goes on to save regardless.
    if (!group || !m_selectedRecipe)
        return;
    GuiManager *gui = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    GuiLanguage const *language = gui ? gui->currentLanguage() : nullptr;
    if (!language)
        return;
    TranslationsManager *translations = group->translationsManager();
    QString const name = m_selectedRecipe->name();
    // Looks up the text for the current interface language only; other languages keep theirs. If
    // \"Latte\" is stored and \"Latte\" entered, nothing happens; entering \"Milk coffee\" adds
    // that as the translation.
    QString const stored = translations->translate(name, language->language(), TypedString::RecipesNames);
    if (stored == m_currentRecipeTranslatedName)
        return;
    // Without a stored translation the recipe shows its own text: that text again is no translation.
    if (stored.isEmpty() && m_currentRecipeTranslatedName == m_selectedRecipe->translatedName())
        return;
    translations->addTranslation(
        name, TypedString::RecipesNames, language->language(), m_currentRecipeTranslatedName, false);
    // Without this a change of name alone would leave the recipe unmodified, and saveRecipe would
    // return before writing the translations.
    m_selectedRecipe->setStatus(DatabaseObject::Modified);
}

// Users of a recipe

QVariantList BeveragesEditor::beveragesUsingRecipe(Recipe *recipe) const
{
    QVariantList users;
    Configuration const *running = configuration();
    if (!recipe || !running)
        return users;
    // Goes through the beverages of the running configuration, whereas deleteRecipe takes its
    // users from the editor's own list. The result holds plain pointers and doesn't own them.
    for (Beverage *beverage : running->beverages()) {
        if (beverage->usesRecipe(recipe))
            users.append(QVariant::fromValue(beverage));
    }
    return users;
}

QString BeveragesEditor::beveragesWhichUseRecipe(Recipe *recipe)
{
    QString const bullet = QStringLiteral("- ");
    QString const end = QStringLiteral("\n");
    Configuration const *running = configuration();
    QString text = QStringLiteral("Current Configuration :\n") + (running ? running->label() : QString()) + end;
    // The first section comes from the editor's list, so it reflects recipe changes that aren't
    // saved yet.
    for (Beverage const *beverage : beveragesList()) {
        if (beverage->usesRecipe(recipe))
            text += bullet + beverage->translatedName() + end;
    }
    text += QStringLiteral("\nOther Configuration :\n");
    ConfigurationGroup const *group = configurationGroup();
    if (!group)
        return text;
    for (Configuration const *other : group->configurations()) {
        // The loader's own configuration was covered by the first section.
        if (!other || other->id() == m_loader.configurationId())
            continue;
        QList<Category *> const categories = m_loader.loadDisplayedBeverageCategories(other->id(), this);
        // The label is written just before the first hit, so a configuration without users of the
        // recipe adds no heading.
        bool labelled = false;
        for (Category const *category : categories) {
            for (int id : category->productsId()) {
                // Ids unknown to the editor give null and are passed over.
                Beverage const *beverage = beverageById(id);
                if (!beverage || !beverage->usesRecipe(recipe))
                    continue;
                if (!labelled) {
                    text += other->label() + end;
                    labelled = true;
                }
                text += bullet + beverage->translatedName() + end;
            }
        }
        // The categories were loaded for this report alone, so they are freed before the next
        // configuration's are read.
        qDeleteAll(categories);
    }
    return text;
}

// Layout check

bool BeveragesEditor::isRecipeValidForLayout(Recipe *recipe) const
{
    if (!recipe)
        return false;
    // The groups whose canisters count as present in the layout; an entry may be null and is then
    // skipped in the search.
    QList<CanisterGroup *> const groups { m_espressoGroup, m_powderGroup, m_otherGroup, m_syrupGroup,
        m_teaBrewerGroup };
    // One ingredient without a match is enough to refuse the recipe, and the search ends there. A
    // recipe without steps or ingredients passes.
    for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
        for (AbstractIngredient const *ingredient : step->ingredients()) {
            Canister const *canister = ingredient->canister();
            bool found = false;
            for (CanisterGroup const *group : groups) {
                // An ingredient with no canister assigned matches no group and so makes the recipe
                // invalid.
                if (canister && group && group->hasCanister(canister->logicalId())) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                    << Q_FUNC_INFO << "Recipe" << recipe->name() << "(#" << recipe->dbId() << ")"
                    << "invalid because no canister was found for ingredient" << ingredient->name();
                return false;
            }
        }
    }
    return true;
}

// An unknown id gives a null recipe, which the overload above reports as invalid.
bool BeveragesEditor::isRecipeValidForLayout(int id) const { return isRecipeValidForLayout(recipeById(id)); }

// Test dispensing

bool BeveragesEditor::erogateTestRecipeOfType(int testType, Recipe *recipe) const
{
    // Without a core environment nothing is dispensed and the result is false.
    return gCoreEnv && gCoreEnv->erogateTestRecipeOfType(testType, recipe);
}

bool BeveragesEditor::erogateTestRecipe(Recipe *recipe) { return erogateTestRecipeOfType(0, recipe); }
