// The products shown in the selected category: placing, removing and moving them, saving them into the
// category, and the category's grid among the layouts offered for it.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLayout.h"
#include "guimodule/GuiManager.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/PromotionManager.h"

namespace {

// The id a position of the model stands for; -1 for an empty position.
int idAt(ListModel const *model, int row)
{
    auto const *product = qobject_cast<Product const *>(model->at(row));
    return product ? product->dbId() : -1;
}

} // namespace

// Despite its name, beverageId is a position in the source list picked by categoryType, not a
// database id, and toBeverageId is the row of the shown products to insert at.
void BeveragesEditor::displayBeverage(int beverageId, int toBeverageId, int categoryType)
{
    ListModel *source = nullptr;
    switch (categoryType) {
    case Category::ColdProductType:
        source = snackAndPromotions();
        break;
    case Category::CoffeeToGoType:
        source = coffeeToGoProductAndPromotions();
        break;
    case Category::PromotionType:
        source = m_promotionManager->promotionsModel();
        break;
    default:
        source = availableForDisplay();
        break;
    }
    Product *product = qobject_cast<Product *>(source->at(beverageId));
    int const count = m_productsForCategoryModel->rowCount();
    // With 3 products shown, -1 and 7 both become row 3, which appends, while -2 becomes row 0.
    int row = toBeverageId;
    if (row == -1 || row > count)
        row = count;
    else if (row < 0)
        row = 0;
    // The source may have no product at that position; the placeholder then takes its place, as
    // the lines below need an object.
    if (!product)
        product = m_placeholderBeverage;
    product->setIsDisplayed(true);
    m_productsForCategoryModel->insertRow(row, product);
    emit m_productsForCategoryModel->invalidateProxies();
    emit isDisplayNotEditedChanged();
}

void BeveragesEditor::hideBeverage(int index)
{
    // The flag is cleared before the row goes, because the row is the way to reach the product.
    if (auto *product = qobject_cast<Product *>(m_productsForCategoryModel->at(index)))
        product->setIsDisplayed(false);
    m_productsForCategoryModel->removeRow(index);
    emit m_productsForCategoryModel->invalidateProxies();
    emit isDisplayNotEditedChanged();
}

void BeveragesEditor::moveDisplayedBeverage(int from, int to)
{
    // Either position being -1 means there is nothing to move, and no signal goes out for a move
    // that changes nothing.
    if (from == -1 || to == -1 || from == to)
        return;
    m_productsForCategoryModel->moveRow(from, to);
    emit m_productsForCategoryModel->invalidateProxies();
    emit isDisplayNotEditedChanged();
}

// Rewrites the category's ids from the model, row by row with -1 for the gaps, and then stores the
// categories. Without a category the categories are stored as they stand.
bool BeveragesEditor::saveBeveragesDisplay(Category *category)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!category)
        return saveCategoriesDisplay();
    // Refused, the category keeps its stored products, so that a discard rebuilds the stored layout.
    QList<int> const previous = category->productsId();
    category->clearIds();
    for (int row = 0; row < m_productsForCategoryModel->rowCount(); ++row)
        category->addProductId(idAt(m_productsForCategoryModel, row));
    if (saveCategoriesDisplay())
        return true;
    category->clearIds();
    for (int id : previous)
        category->addProductId(id);
    // With the old ids back, an edited layout differs from the category again, so the pages have
    // to ask anew.
    emit isDisplayNotEditedChanged();
    return false;
}

bool BeveragesEditor::saveBeveragesDisplay() { return saveCategoriesDisplay(); }

// Visibility is refreshed even without a category; only the reload of the stored display needs
// one.
bool BeveragesEditor::discardBeveragesDisplay(Category *category)
{
    updateBeveragesVisibility();
    if (category)
        m_loader.loadCategoryDisplay(m_loader.configurationId(), category);
    emit isDisplayNotEditedChanged();
    return true;
}

// Changes the grid in memory only; storing it is left to saveBeveragesDisplay.
void BeveragesEditor::setBeveragesLayout(int row, int column)
{
    if (!m_selectedCategory)
        return;
    m_selectedCategory->setRows(row);
    m_selectedCategory->setColumns(column);
    emit isDisplayNotEditedChanged();
}

// Answers an empty list without a category or a GUI manager, which updateLayout4Category takes as
// nothing to fit.
QList<GuiLayout *> BeveragesEditor::productsLayouts(Category *category) const
{
    GuiManager const *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    if (!category || !manager)
        return {};
    switch (category->categoryType()) {
    case Category::DirectSelection:
        return manager->directSelectionLayouts();
    case Category::BestSeller:
        return manager->bestSellerLayouts();
    default:
        return manager->productsLayouts();
    }
}

void BeveragesEditor::updateLayout4Category(Category *category)
{
    QList<GuiLayout *> const layouts = productsLayouts(category);
    if (layouts.isEmpty())
        return;
    // A category of 3 by 4 that is offered 2 by 3 and 4 by 4 matches neither and ends up as 2 by
    // 3. Null entries are passed over.
    for (GuiLayout const *layout : layouts) {
        if (layout && layout->rows() == category->rows() && layout->columns() == category->columns())
            return;
    }
    if (GuiLayout const *first = layouts.first()) {
        category->setRows(first->rows());
        category->setColumns(first->columns());
    }
}

bool BeveragesEditor::areBeveragesModifiedInSelectedCategory(Category *category) const
{
    if (!category)
        return false;
    QList<int> const ids = category->productsId();
    // The sizes are compared first, so that each row read in the loop exists on both sides.
    if (ids.size() != m_productsForCategoryModel->rowCount())
        return true;
    for (int row = 0; row < ids.size(); ++row) {
        // The order counts: the same products in swapped positions are a modification.
        if (idAt(m_productsForCategoryModel, row) != ids.at(row))
            return true;
    }
    return false;
}
