#include "product/ProductFactory.h"

#include "product/Beverage.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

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
