// The category grid fitted to its offered layouts and the comparison of the products shown with a category.
#include "BeveragesEditor.h"

#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLayout.h"
#include "guimodule/GuiManager.h"
#include "product/Category.h"
#include "product/Product.h"

// Keeps a category's grid on one of the layouts the GUI manager offers for its type, and tells
// whether the product model on show differs from the ids stored in a category. The grid stays as
// it is when some layout has the same rows and columns; otherwise it takes those of the first
// layout. Both functions accept a null category: the first then does nothing and the second
// answers false.
void BeveragesEditor::updateLayout4Category(Category *category)
{
    GuiManager *gui = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    if (!category || !gui)
        return;
    QList<GuiLayout *> layouts;
    if (category->categoryType() == Category::DirectSelection)
        layouts = gui->directSelectionLayouts();
    else if (category->categoryType() == Category::BestSeller)
        layouts = gui->bestSellerLayouts();
    else
        layouts = gui->productsLayouts();
    if (layouts.isEmpty())
        return;
    for (GuiLayout const *layout : qAsConst(layouts)) {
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
    if (ids.size() != m_productsForCategoryModel->rowCount())
        return true;
    for (int row = 0; row < ids.size(); ++row) {
        auto const *product = qobject_cast<Product const *>(m_productsForCategoryModel->at(row));
        // An empty position reads as -1, so the ids 4, -1, 7 match a model holding product 4,
        // nothing and product 7.
        if ((product ? product->dbId() : -1) != ids.at(row))
            return true;
    }
    return false;
}
