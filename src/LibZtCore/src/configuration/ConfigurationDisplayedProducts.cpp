// The beverages of a configuration and the products its categories show.
#include "configuration/Configuration.h"

#include "product/Beverage.h"
#include "product/Category.h"
#include "product/SpecialProduct.h"
#include "userselection/UserSelectionManager.h"

namespace {

// The first product of the kind with the database id; null when none.
template <typename Kind> Kind *productOfKind(QList<Product *> const &products, int dbId)
{
    // The kind is tested together with the id, so a product of another kind with the same id is
    // passed over. A null entry fails the cast and is skipped too.
    for (Product *product : products) {
        auto *kind = qobject_cast<Kind *>(product);
        if (kind && kind->dbId() == dbId)
            return kind;
    }
    return nullptr;
}

// The result follows the order of the categories, then of the ids inside each. A product shown in
// two categories keeps its first place: ids 3, 5 and then 5, 7 give 3, 5, 7. Ids without a product
// of the kind are left out.
template <typename Kind>
QList<Kind *> displayedOfKind(
    QList<Category *> const &categories, QList<Product *> const &products, void (*prepare)(Kind *))
{
    QList<Kind *> displayed;
    for (Category const *category : categories) {
        if (!category)
            continue;
        for (int id : category->productsId()) {
            Kind *product = productOfKind<Kind>(products, id);
            if (!product || displayed.contains(product))
                continue;
            if (prepare)
                prepare(product);
            displayed.append(product);
        }
    }
    return displayed;
}

void keepStoredRecipe(Beverage *beverage) { beverage->setRecipe(UserSelectionManager::findRecipe(beverage)); }

} // namespace

QList<Beverage *> Configuration::beverages() const
{
    QList<Beverage *> found;
    for (Product *product : m_products) {
        if (auto *beverage = qobject_cast<Beverage *>(product))
            found.append(beverage);
    }
    return found;
}

QList<Beverage *> Configuration::displayedBeverages() const
{
    // The method is const, yet preparing a beverage sets the recipe found for it on the shared
    // object.
    return displayedOfKind<Beverage>(m_categories, m_products, &keepStoredRecipe);
}

QList<SpecialProduct *> Configuration::displayedSpecialProducts() const
{
    return displayedOfKind<SpecialProduct>(m_categories, m_products, nullptr);
}
