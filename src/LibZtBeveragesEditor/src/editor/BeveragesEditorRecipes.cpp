// Selecting the catalogue's recipes and the selected recipe's translated name.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "datamodels/ListModel.h"
#include "product/RecipeCustomization.h"
#include "recipes/Recipe.h"

// Selection

bool BeveragesEditor::selectRecipe(Recipe *recipe)
{
    if (recipe == m_selectedRecipe)
        return true;
    m_selectedRecipe = recipe;
    if (recipe) {
        for (RecipeCustomization *customization : recipe->customizations())
            customization->setValue(customization->defaultValuefromIndexToChoice());
        setCurrentRecipeTranslatedName(recipe->translatedName());
    }
    emit selectedRecipeChanged();
    m_selectedStep = nullptr;
    emit selectedStepChanged();
    return true;
}

bool BeveragesEditor::selectRecipeByIndex(int row)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Enter : " << row;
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
    if (name != m_currentRecipeTranslatedName) {
        m_currentRecipeTranslatedName = name;
        emit currentRecipeTranslatedNameChanged();
    }
    if (m_selectedRecipe && m_selectedRecipe->translatedName() != m_currentRecipeTranslatedName)
        m_selectedRecipe->setStatus(DatabaseObject::Modified);
}
