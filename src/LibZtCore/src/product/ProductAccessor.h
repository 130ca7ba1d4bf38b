#pragma once

#include "product/Product.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

class Beverage;
class Category;
class CoffeeToGoProduct;
class ProductFilter;
class Snack;

// Lookups over the configuration's products, categories and product filters, for the product pages.
class ZTCORE_EXPORT ProductAccessor : public QObject
{
    Q_OBJECT

public:
    enum UpsellingFilter
    {
        allProducts = 0,
        BeverageAndCTG = 1
    };
    Q_ENUM(UpsellingFilter)

    // The lists are not owned and are read as they are at each call.
    ProductAccessor(QList<Product *> const *products, QList<Category *> const *categories,
        QList<ProductFilter *> const *productFilters, QObject *parent = nullptr);
    // An accessor without lists finds nothing.
    explicit ProductAccessor(QObject *parent = nullptr);

    Q_INVOKABLE QList<QObject *> getUpsellingsFromBeverage(Product *product) const;
    Q_INVOKABLE QList<QObject *> getCTGProductFromBeverageUpselling(Product *product) const;
    Q_INVOKABLE QList<QObject *> filterProductsFromUpsellingPromotion(Product *product, UpsellingFilter filter) const;
    Q_INVOKABLE Beverage *beverageFromProduct(Product *product) const;
    Q_INVOKABLE ProductFilter *productFilterByPosition(int position) const;

public slots:
    Beverage *beverageById(int id) const;
    Snack *snackById(int id) const;
    CoffeeToGoProduct *coffeeToGoById(int id) const;
    Product *productById(int id) const;
    Category *categoryFromProductId(int id) const;

private:
    // The first product with the id and, unless AnyType, of that kind.
    Product *findProduct(int id, Product::ProductType type) const;

    QList<Product *> const *m_pProducts = nullptr;
    QList<Category *> const *m_pCategories = nullptr;
    QList<ProductFilter *> const *m_pProductFilters = nullptr;
};
