// The catalogue's load and refresh points that the product, recipe and category operations fill in.
#include "BeveragesEditor.h"

#include "datamodels/ListModel.h"

bool BeveragesEditor::loadProductsAndRecipes() { return m_productsAndRecipesLoaded; }

void BeveragesEditor::unloadProductsAndRecipes()
{
    m_beveragesModel->clear();
    m_snacksModel->clear();
    m_coffeeToGoModel->clear();
    m_upsellingModel->clear();
    m_specialProductsModel->clear();
    m_recipesModel->clear();
    m_beverageAndPromotionModel->clear();
    m_snackAndPromotionModel->clear();
    m_coffeeToGoAndPromotionModel->clear();
    m_availableForDisplayModel->clear();
    if (m_productsAndRecipesLoaded) {
        m_productsAndRecipesLoaded = false;
        emit productsAndRecipesLoadedChanged();
    }
}

void BeveragesEditor::updateRecipesStates() { }

void BeveragesEditor::updateBeveragesAvailable() { }

void BeveragesEditor::updateDirectSelection() { }

void BeveragesEditor::updateCupUnits() { }
