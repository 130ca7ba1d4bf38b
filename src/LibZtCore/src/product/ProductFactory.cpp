#include "product/ProductFactory.h"

#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"

#include <QQmlEngine>

namespace {

// A product without a parent must never be collected by the QML engine that shows it.
Product *nativelyOwned(Product *product)
{
    QQmlEngine::setObjectOwnership(product, QQmlEngine::CppOwnership);
    return product;
}

} // namespace

Product *BeverageFactory::createProduct(int) const { return nativelyOwned(new Beverage()); }

Product *SnackFactory::createProduct(int) const { return nativelyOwned(new Snack()); }

Product *SpecialProductFactory::createProduct(int) const { return nativelyOwned(new SpecialProduct()); }

Product *PromotionFactory::createProduct(int) const { return nativelyOwned(new Promotion()); }

Product *CoffeeToGoFactory::createProduct(int) const { return nativelyOwned(new CoffeeToGoProduct()); }

Product *AbstractUpsellingItemFactory::createProduct(int subtype) const
{
    switch (subtype) {
    case AbstractUpsellingItem::CTG:
        return nativelyOwned(new CTGUpsellingItem());
    case AbstractUpsellingItem::Syrup:
        return nativelyOwned(new SyrupUpsellingItem());
    default:
        return nativelyOwned(new AbstractUpsellingItem());
    }
}
