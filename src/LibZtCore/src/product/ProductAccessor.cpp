#include "product/ProductAccessor.h"

#include "LogFormatter.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductFilter.h"
#include "product/Promotion.h"
#include "product/Snack.h"

ProductAccessor::ProductAccessor(QList<Product *> const *products, QList<Category *> const *categories,
    QList<ProductFilter *> const *productFilters, QObject *parent)
    : QObject(parent)
    , m_pProducts(products)
    , m_pCategories(categories)
    , m_pProductFilters(productFilters)
{
}

ProductAccessor::ProductAccessor(QObject *parent)
    : QObject(parent)
{
}

Product *ProductAccessor::findProduct(int id, Product::ProductType type) const
{
    if (!m_pProducts)
        return nullptr;
    for (Product *product : *m_pProducts) {
        if (product && product->dbId() == id && (type == Product::AnyType || product->productType() == type))
            return product;
    }
    return nullptr;
}

Product *ProductAccessor::productById(int id) const { return findProduct(id, Product::AnyType); }

Beverage *ProductAccessor::beverageById(int id) const
{
    return qobject_cast<Beverage *>(findProduct(id, Product::BeverageType));
}

Snack *ProductAccessor::snackById(int id) const { return qobject_cast<Snack *>(findProduct(id, Product::SnackType)); }

CoffeeToGoProduct *ProductAccessor::coffeeToGoById(int id) const
{
    return qobject_cast<CoffeeToGoProduct *>(findProduct(id, Product::CoffeeToGoType));
}

Category *ProductAccessor::categoryFromProductId(int id) const
{
    if (!m_pCategories)
        return nullptr;
    for (Category *category : *m_pCategories) {
        if (category && category->productsId().contains(id))
            return category;
    }
    return nullptr;
}

ProductFilter *ProductAccessor::productFilterByPosition(int position) const
{
    if (!m_pProductFilters)
        return nullptr;
    for (ProductFilter *filter : *m_pProductFilters) {
        if (filter && filter->filterPosition() == position)
            return filter;
    }
    return nullptr;
}

Beverage *ProductAccessor::beverageFromProduct(Product *product) const
{
    if (!product)
        return nullptr;
    if (auto *beverage = qobject_cast<Beverage *>(product))
        return beverage;
    auto const *promotion = qobject_cast<Promotion const *>(product);
    if (promotion && promotion->firstProductType() == Product::BeverageType)
        return beverageById(promotion->firstProductId());
    return nullptr;
}

QList<QObject *> ProductAccessor::getUpsellingsFromBeverage(Product *product) const
{
    auto *beverage = qobject_cast<Beverage *>(product);
    if (!beverage) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << " product is not a beverage!";
        return {};
    }
    // Every slot keeps its position; an empty or refused one is null.
    QList<QObject *> items;
    for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout())
        items.append(slot.item && beverage->isValidUpselling(slot.item) ? slot.item.data() : nullptr);
    return items;
}

QList<QObject *> ProductAccessor::getCTGProductFromBeverageUpselling(Product *product) const
{
    auto *beverage = qobject_cast<Beverage *>(product);
    if (!beverage) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << " product is not a beverage!";
        return {};
    }
    QList<QObject *> products { beverage };
    for (int id : beverage->menuIds(true))
        products.append(productById(id));
    return products;
}

QList<QObject *> ProductAccessor::filterProductsFromUpsellingPromotion(Product *product, UpsellingFilter filter) const
{
    auto *promotion = qobject_cast<Promotion *>(product);
    if (!promotion) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << " product is not a promotion!";
        return {};
    }
    QList<QObject *> products;
    switch (filter) {
    case allProducts:
        for (int id : promotion->menuIds(true)) {
            if (id < 0)
                continue;
            if (Product *found = productById(id)) {
                products.append(found);
            } else {
                LogFormatter(LogLevel::Error).log(Log::Recipe)
                    << Q_FUNC_INFO << " No product found with this Id : " << id;
            }
        }
        return products;
    case BeverageAndCTG: {
        if (promotion->firstProductType() != Product::BeverageType) {
            LogFormatter(LogLevel::Error).log(Log::Recipe)
                << Q_FUNC_INFO << "first product of promotion is not a beverage";
            return {};
        }
        Beverage *beverage = beverageById(promotion->menuIds(true).value(0, -1));
        if (!beverage) {
            LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "pBeverage into promotion is NULL!";
            return {};
        }
        products.append(beverage);
        for (int id : beverage->menuIds(true))
            products.append(productById(id));
        return products;
    }
    default:
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "no valid filter of upselling product";
        return {};
    }
}
